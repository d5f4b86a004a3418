/*
 * Passes clicks on a UI button to the camera switch, which is looked up at each click and so need
 * not exist yet when Start subscribes.
 */
#include "race/camera/camera_switch_button.h"

#include "platform/ui/button.h"
#include "race/camera/camera_switch.h"

namespace spire {

// Belongs before Start, which subscribes only to the button held then.
void CameraSwitchButton::Configure(bool isNext, engine::Button* button) {
  _isNext = isNext;
  _button = button;
}

void CameraSwitchButton::Start() {
  engine::Button* button = _button.Get();
  if (!button) return;
  button->onClick.Subscribe(this, [this] {
    CameraSwitch* cameraSwitch = CameraSwitch::Instance();
    if (!cameraSwitch) return;
    if (_isNext)
      cameraSwitch->MoveToNext();
    else
      cameraSwitch->MovePrev();
  });
}

}  // namespace spire
