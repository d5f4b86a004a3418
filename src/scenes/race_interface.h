#pragma once
// The race's interface canvas "HUDCanvas": level caption, race progress, tap-to-start hint, coin counter,
// in-race replay button, the settings button and haptic toggle before the race, and the result panels.
// Element paths the autoplayer and scripts click: "HUDCanvas/ReplyBtn", "HUDCanvas/SettingsButton",
// "HUDCanvas/HapticBtn"; the result panels' own are listed in scenes/result_panels_interface.h.
namespace engine {
class GameObject;
}

namespace spire {

class UIController;

namespace RaceInterface {

inline constexpr const char* CanvasName = "HUDCanvas";

// Builds the canvas and the UIController that drives it.
UIController* Build();
// The wallet and its coin counter (the target of coin flights) at the top right of `canvasObject`.
void BuildCoinCounter(engine::GameObject* canvasObject);

}  // namespace RaceInterface
}  // namespace spire
