#pragma once
// Bends the mesh of this object's MeshRenderer along one axis by an angle (the knife wobble).
// While enabled the renderer shows a bent copy; disabling or destroying it shows the original again.
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace engine {

class MeshRenderer;

enum class MeshAxis { X = 0, Y = 1, Z = 2 };

class MeshBender : public Component {
 public:
  MeshAxis LengthAxis = MeshAxis::Z;  // the axis that curls
  MeshAxis BendAxis = MeshAxis::Y;    // positive angles curl the length towards +BendAxis
  float Anchor = 0.0f;                // local coordinate along LengthAxis that stays in place

  float angle() const { return _angle; }
  // Degrees over the mesh's length from the anchor to its far end.
  void SetAngle(float degrees);
  // Back to the undeformed mesh with angle 0.
  void ResetMesh();

  // Bends `source` into `out` (same topology); the length is the farthest extent from `anchor`.
  static void Bend(const Mesh& source, Mesh& out, float degrees, MeshAxis lengthAxis, MeshAxis bendAxis, float anchor);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Attach();
  void Apply();
  Ref<MeshRenderer> _renderer;
  MeshPtr _original;
  MeshPtr _bent;
  float _angle = 0.0f;
};

}  // namespace engine
