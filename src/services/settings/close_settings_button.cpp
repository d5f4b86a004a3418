/*
 * Listens to the button on its own object and, on a press, hides the enclosing popup, then turns
 * the panel's HT state back on, skipping whichever is absent.
 */
#include "services/settings/close_settings_button.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "port/ads/rodiz_ht_panel.h"
#include "services/settings/settings_popup.h"

namespace spire {

void CloseSettingsButton::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void CloseSettingsButton::OnClick() {
  if (auto* popup = GetComponentInParent<SettingsPopup>()) popup->Hide();
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetHTState(true);
}

}  // namespace spire
