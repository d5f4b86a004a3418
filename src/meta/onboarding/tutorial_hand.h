#pragma once
// A pointing hand over a workshop upgrade button; its animator taps once on the "Tap" trigger.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Animator;
}

namespace spire {

class TutorialHand : public engine::Component {
 public:
  static constexpr const char* TapTrigger = "Tap";

  engine::Ref<engine::Animator> animator;

  void Tap();
};

}  // namespace spire
