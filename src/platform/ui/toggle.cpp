/*
 * Keeps an on/off state and mirrors it onto the graphic; a click or Press flips it through
 * SetIsOn, which raises the event only when the value really changes.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"

namespace engine {

void Toggle::Start() {
  Selectable::Start();
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) { Press(); }

void Toggle::Press() {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine
