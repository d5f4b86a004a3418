#pragma once
// The race canvas's result panels, each over a dimmed screen: "LevelUpPanel" (won; its leaderboard
// variant "LevelUpPanelWithLeaderboard") with its plain sub-panel and the reward gauge, and
// "GameOverPanel" (lost). Buttons the autoplayer and scripts click:
//   "HUDCanvas/LevelUpPanel/Card/LevelPanel/NextButton"
//   "HUDCanvas/LevelUpPanel/Card/GaugePanel/SelectButton", ".../GaugePanel/NoThanksButton"
//   "HUDCanvas/GameOverPanel/Card/Content/ReplayButton", ".../Content/ContinueButton (1)"
// It also brings up the advertising hub and the port's floating advertising spots the panels use.
#include "opponents_and_results/panels/ui_controller.h"

namespace spire::ResultPanelsInterface {

// Builds both panels under `canvasObject` (hidden) and fills their entries in `parts`.
void Build(engine::GameObject* canvasObject, UIController* ui, UIController::Parts& parts);

}  // namespace spire::ResultPanelsInterface
