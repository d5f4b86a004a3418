#include "meta/menu/menu_btn_view_controller.h"

#include "platform/prefs/player_prefs.h"

namespace spire {

using engine::PlayerPrefs;

std::string MenuBtnViewController::UnlockKey(MenuButtonType type) {
  return std::string(UnlockKeyPrefix) + MenuButtonTypeName(type);
}

void MenuBtnViewController::UnlockMenuButton(MenuButtonType type) {
  if (type == MenuButtonType::MainGame) return;
  PlayerPrefs::SetInt(UnlockKey(type), 1);
  PlayerPrefs::Save();
}

bool MenuBtnViewController::IsMenuButtonLocked(MenuButtonType type) {
  return type != MenuButtonType::MainGame && !PlayerPrefs::HasKey(UnlockKey(type));
}

}  // namespace spire
