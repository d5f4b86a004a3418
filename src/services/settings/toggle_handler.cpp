/*
 * Routes the toggle's changes to OnClick and sets its shown state silently.
 */
#include "services/settings/toggle_handler.h"

#include "platform/ui/toggle.h"

namespace spire {

void ToggleHandler::SetToggle(engine::Toggle* toggle) { m_Toggle = toggle; }

void ToggleHandler::Initialize() {
  // The subscription is made only here, so SetToggle has to come first.
  if (engine::Toggle* toggle = m_Toggle.Get()) toggle->onValueChanged.Subscribe(this, [this](bool on) { OnClick(on); });
}

void ToggleHandler::ShowState(bool isOn) {
  if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOnWithoutNotify(isOn);
}

}  // namespace spire
