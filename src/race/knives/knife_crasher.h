#pragma once
// Breaks a crashed knife's mesh into falling pieces on the "CrashedKnife" layer, gone after 3 s.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
}

namespace spire {

class KnifeCrasher : public engine::Component {
 public:
  static constexpr const char* CrashedKnifeLayer = "CrashedKnife";
  static constexpr float PieceLifetime = 3.0f;
  static constexpr int Cuts = 5;
  static constexpr int GenerationLimit = 2;

  // Detaches the mesh, gives it a body and shatters it two frames later.
  void StartCrash();

  void Start() override;

 private:
  engine::Routine ShatterLater(engine::Ref<engine::GameObject> target);

  engine::Ref<engine::GameObject> _target;
};

}  // namespace spire
