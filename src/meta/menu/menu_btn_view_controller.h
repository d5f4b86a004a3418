#pragma once
// A bottom-menu button's lock: "MenuButtonIsUnlocked_" + the button's name, present once unlocked and
// never removed; the main game is always open. The button's view comes with the menu screens.
#include <string>

#include "meta/menu/menu_button_type.h"

namespace spire {

class MenuBtnViewController {
 public:
  static constexpr const char* UnlockKeyPrefix = "MenuButtonIsUnlocked_";

  static std::string UnlockKey(MenuButtonType type);
  static void UnlockMenuButton(MenuButtonType type);
  static bool IsMenuButtonLocked(MenuButtonType type);
};

}  // namespace spire
