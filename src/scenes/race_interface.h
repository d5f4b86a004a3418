#pragma once
// The race's interface canvas "HUDCanvas": level caption, race progress, tap-to-start hint, coin counter,
// in-race replay button, the settings button and haptic toggle before the race, and the result panels.
// Element paths the autoplayer and scripts click: "HUDCanvas/ReplyBtn", "HUDCanvas/SettingsButton",
// "HUDCanvas/HapticBtn"; the result panels' own are listed in scenes/result_panels_interface.h.
#include "platform/math/vector.h"

namespace engine {
class GameObject;
}

namespace spire {

class UIController;

namespace RaceInterface {

inline constexpr const char* CanvasName = "HUDCanvas";

// Builds the canvas and the UIController that drives it.
UIController* Build();
// The wallet's coin counter ("<canvas>/CoinsCounter"): a gold icon (the target of coin flights) and the
// rounded balance, `offset` from the canvas's top right corner; the canvas gets the wallet.
void BuildCoinCounter(engine::GameObject* canvasObject, engine::Vector2 offset);

}  // namespace RaceInterface
}  // namespace spire
