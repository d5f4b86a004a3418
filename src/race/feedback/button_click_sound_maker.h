#pragma once
// Plays the button click whenever the button on its object is pressed.
#include "platform/scene/component.h"

namespace engine {
class GameObject;
}

namespace spire {

class ButtonClickSoundMaker : public engine::Component {
 public:
  // Gives every button under `root` (itself included) a click sound that has none yet.
  static void AddToAllButtons(engine::GameObject& root);

  void Awake() override;
};

}  // namespace spire
