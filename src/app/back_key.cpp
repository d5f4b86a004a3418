#include "app/back_key.h"

#include "meta/menu/back_button.h"
#include "meta/menu/info_popup.h"
#include "platform/input/input.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/rewarded_video_overlay.h"
#include "platform/ui/ui.h"

namespace spire {

namespace {
// Topmost first. A popup's close button only takes the click while nothing covers it, so the first one
// that takes it is the popup on top.
constexpr const char* kCloseButtons[] = {
    engine::RewardedVideoOverlay::CloseButtonPath,
    "SettingsCanvas/Popup/Panel/CloseButton",
    InfoPopup::CloseButtonPath,
};

void OnFrame() {
  if (!engine::Input::BackKeyDown()) return;
  for (const char* path : kCloseButtons)
    if (engine::UI::Click(path)) return;
  // With no popup open, a meta screen's back arrow takes the key.
  if (BackButton* back = engine::FindObjectOfType<BackButton>(); back && back->IsShown()) back->OnClick();
}
}  // namespace

void BackKey::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::PlayerLoop::AddSystem(engine::LoopPhase::PreUpdate, OnFrame);
}

}  // namespace spire
