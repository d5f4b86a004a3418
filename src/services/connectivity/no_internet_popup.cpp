#include "services/connectivity/no_internet_popup.h"

#include "platform/core/trace.h"
#include "platform/scene/game_object.h"

namespace spire {

namespace {
void SetShown(engine::GameObject& popup, bool shown) {
  popup.SetActive(shown);
  // A canvas of its own: its path would be empty, so the trace names it.
  engine::Trace::Emit(shown ? "panel.show" : "panel.hide", {{"name", popup.name()}});
}
}  // namespace

void NoInternetPopup::OnShow() { SetShown(gameObject(), true); }
void NoInternetPopup::OnHide() { SetShown(gameObject(), false); }

}  // namespace spire
