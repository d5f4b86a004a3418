#pragma once
// One of the exhibition's two viewpoint buttons: steps the camera to the next or the previous viewpoint.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Button;
}

namespace spire {

class CameraSwitchButton : public engine::Component {
 public:
  void Configure(bool isNext, engine::Button* button);
  bool IsNext() const { return _isNext; }
  engine::Button* GetButton() const { return _button.Get(); }

  void Start() override;

 private:
  bool _isNext = true;
  engine::Ref<engine::Button> _button;
};

}  // namespace spire
