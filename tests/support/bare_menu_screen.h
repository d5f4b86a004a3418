#pragma once
// A meta screen that later features fill, here only its canvas ("ScreenCanvas") and the menu bar the game
// gives every screen (with the onboarding overlay).
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/menu_interface.h"

namespace testing_support {

inline void BuildBareMenuScreen(engine::Scene&) {
  engine::GameObject* canvas = engine::GameObject::Create("ScreenCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  spire::MenuInterface::Build(canvas);
}

}  // namespace testing_support
