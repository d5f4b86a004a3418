#pragma once
// Breaks a crashed knife's mesh into a falling piece on the "CrashedKnife" layer that is gone after 3 s.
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

  void StartCrash();

  void Start() override;

 private:
  engine::Ref<engine::GameObject> _target;
};

}  // namespace spire
