#pragma once
// The race progress at the top of the race screen, under "HUDCanvas/Progress": the single bar of a level
// without opponent ("SinglePlayerProgress") and the group of the player's and the opponent's bars with the
// leader's mark ("OpponentsProgress").
#include "opponents_and_results/panels/ui_controller.h"

namespace spire::ProgressInterface {

// Canvas units from the top of the screen that the caption and the progress take.
inline constexpr float TopBand = 364.0f;

// Builds the progress under `canvasObject` and fills its entries in `parts`.
void Build(engine::GameObject* canvasObject, UIController::Parts& parts);

}  // namespace spire::ProgressInterface
