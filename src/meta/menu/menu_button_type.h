#pragma once
// The bottom menu's buttons; the names are part of their stored unlock keys.
namespace spire {

enum class MenuButtonType { Knives = 0, MainGame = 1, Workshop = 2, Expo = 3 };

const char* MenuButtonTypeName(MenuButtonType type);

}  // namespace spire
