#include "services/connectivity/no_internet_popup.h"

#include "platform/core/trace.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui.h"

namespace spire {

namespace {
void SetShown(engine::GameObject& popup, bool shown) {
  popup.SetActive(shown);
  engine::Trace::Emit(shown ? "panel.show" : "panel.hide", {{"name", engine::UI::PathOf(popup)}});
}
}  // namespace

void NoInternetPopup::OnShow() { SetShown(gameObject(), true); }
void NoInternetPopup::OnHide() { SetShown(gameObject(), false); }

}  // namespace spire
