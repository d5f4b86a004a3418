/*
 * Maps each menu button type to its fixed text, with an empty string for a value outside the enum.
 */
#include "meta/menu/menu_button_type.h"

namespace spire {

const char* MenuButtonTypeName(MenuButtonType type) {
  switch (type) {
    case MenuButtonType::Knives:
      return "Knives";
    case MenuButtonType::MainGame:
      return "MainGame";
    case MenuButtonType::Workshop:
      return "Workshop";
    case MenuButtonType::Expo:
      return "Expo";
  }
  return "";
}

}  // namespace spire
