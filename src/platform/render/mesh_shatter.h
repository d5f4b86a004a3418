#pragma once
// Makes an object breakable: Shatter cuts its mesh with random planes through a point and replaces
// the object with one piece object per part. Pieces are shatterable one generation further.
#include <functional>
#include <vector>

#include "platform/render/mesh_slicer.h"
#include "platform/scene/component.h"

namespace engine {

class MeshShatter : public Component {
 public:
  int Cuts = 2;              // planes per shatter; each plane splits every part it crosses
  bool FillCut = true;       // close the pieces over the cut faces
  int GenerationLimit = 3;   // objects of this generation no longer shatter
  int Generation = 1;        // the original object is generation 1
  bool WorldSpaceUv = false; // texture the cut faces by world position (pieces line up across cuts)
  float CutUvScale = 1.0f;
  // Called for every new piece after its renderer and shatter are set up (add bodies, colliders...).
  // Pieces inherit it.
  std::function<void(GameObject& piece)> OnPieceCreated;

  bool IsLastGeneration() const { return Generation >= GenerationLimit; }

  // Cuts this object's mesh through `worldPoint` and destroys the object (end of frame). Returns the
  // pieces: same parent, pose, layer, tag and materials as this object, each mesh centred on its piece.
  // Returns none and changes nothing on the last generation or without a mesh.
  std::vector<GameObject*> Shatter(Vector3 worldPoint);

  // The parts of `mesh` after cutting with every plane in turn (planes that miss a part leave it whole).
  static std::vector<MeshPtr> Split(const Mesh& mesh, const std::vector<CutPlane>& planes, const SliceOptions& options);
};

}  // namespace engine
