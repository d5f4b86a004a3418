/*
 * Runs the popup's show and hide cycle. `_isShown` drops repeated calls, and `_fade` holds the
 * current tween, which is killed before another starts so that two do not pull on the same alpha.
 * With a canvas group the object stays active through the fade-out and is switched off when that
 * completes.
 */
#include "services/settings/settings_popup.h"

#include "opponents_and_results/panels/ui_controller.h"
#include "platform/core/trace.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_tweens.h"
#include "port/ads/rodiz_ht_panel.h"
#include "services/settings/settings_handler.h"

namespace spire {

namespace {
void TracePanel(const engine::GameObject& popup, bool shown) {
  engine::Trace::Emit(shown ? "panel.show" : "panel.hide", {{"name", engine::UI::PathOf(popup)}});
}
}  // namespace

void SettingsPopup::Show() {
  if (_isShown) return;
  _isShown = true;
  gameObject().SetActive(true);
  for (SettingsHandler* item : gameObject().GetComponentsInChildren<SettingsHandler>(true)) item->RefreshItem();
  // A fade-out still under way would end by deactivating the object, so it has to go before the
  // fade-in.
  _fade.Kill();
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    group->interactable = true;
    _fade = engine::DOFade(*group, 1.0f, FadeDuration).SetUpdate(true);
  }
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetRodiz(true, YUANSTYPE::DOWN);
  TracePanel(gameObject(), true);
}

void SettingsPopup::Hide() {
  if (!_isShown) return;
  // Cleared before the fade ends, so a Show during the fade-out is accepted and reverses it.
  _isShown = false;
  _fade.Kill();
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    // No second press on a fading popup.
    group->interactable = false;
    _fade = engine::DOFade(*group, 0.0f, FadeDuration).SetUpdate(true).OnComplete([this] { gameObject().SetActive(false); });
  } else {
    gameObject().SetActive(false);
  }
  if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetRodiz(false, YUANSTYPE::DOWN);
  // The in-game screen's own haptic toggle shows what the popup may have switched.
  if (UIController* ui = UIController::Instance()) ui->RefreshHapticToggle();
  TracePanel(gameObject(), false);
}

void SettingsPopup::HideImmediately() {
  // There is no early return here: a new popup already has this flag false and must still be
  // deactivated.
  _isShown = false;
  _fade.Kill();
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 0.0f;
  gameObject().SetActive(false);
}

}  // namespace spire
