#pragma once
// The race's interface canvas "HUDCanvas": level caption, progress bar, tap-to-start hint, coin counter,
// in-race replay button and the result panels. Element paths the autoplayer and scripts click:
//   "HUDCanvas/LevelUpPanel/NextButton", "HUDCanvas/GameOverPanel/ReplayButton", "HUDCanvas/ReplyBtn".
namespace spire {

class UIController;

namespace RaceInterface {

inline constexpr const char* CanvasName = "HUDCanvas";

// Builds the canvas and the UIController that drives it.
UIController* Build();

}  // namespace RaceInterface
}  // namespace spire
