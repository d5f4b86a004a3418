/*
 * Settles on one popup at start and keeps a reference to it, which each later press uses to open
 * it.
 */
#include "services/settings/settings_button.h"

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "port/ads/rodiz_ht_panel.h"
#include "services/settings/settings_popup.h"

namespace spire {

void SettingsButton::Start() {
  // A hidden popup is inactive and not found: the button remembers the one it made.
  const std::vector<SettingsPopup*> loaded = engine::FindObjectsOfType<SettingsPopup>();
  SettingsPopup* popup = loaded.empty() ? nullptr : loaded.front();
  if (!popup && m_SettingsCanvasTemplate) {
    popup = m_SettingsCanvasTemplate();
    // Leaves the new popup inactive at alpha 0, so the first Show fades it in from nothing.
    if (popup) popup->HideImmediately();
  }
  m_PopUpSettings = popup;
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void SettingsButton::OnClick() {
  SettingsPopup* popup = m_PopUpSettings.Get();
  // Empty when neither the search nor the template gave a popup; the panel is then left alone.
  if (!popup) return;
  popup->Show();
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetHTState(false);
}

}  // namespace spire
