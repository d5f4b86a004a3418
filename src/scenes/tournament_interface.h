#pragma once
// The tournament's interface: the matchmaking panel over the race ("HUDCanvas/MatchmakingPanel"), the
// tournament track inside the result panels' tournament blocks and the reward chest popup.
#include <string>

#include "opponents_and_results/panels/ui_controller.h"

namespace spire {
class ResultPanel;
}

namespace spire::TournamentInterface {

// The matchmaking panel under `canvasObject`, hidden, with the names LoadOpponentNames read.
MatchmakingPanelController* BuildMatchmakingPanel(engine::GameObject* canvasObject);

constexpr const char* OpponentNamesFile = "opponent_names.txt";

// Reads the matchmaking's names from `assetsDir`, once at start; false with "opponent_names.txt: reason".
bool LoadOpponentNames(const std::string& assetsDir, std::string* error);

// Coins paid by the reward chest of a won tournament.
constexpr int TournamentChestCoins = 500;

// The names over the lanes inside `holder` (made early, so they sit under the panels), told the opponent by
// `matchmaking`.
void BuildLaneNames(engine::GameObject* holder, MatchmakingPanelController* matchmaking);

// The reward chest popup under `canvasObject` ("HUDCanvas/ChestPopup"), hidden.
engine::GameObject* BuildChestPopup(engine::GameObject* canvasObject);

// The track on its own backing, its top `offset` from the top of `block`; `isForLose` makes it the
// game-over variant.
void BuildTrack(engine::GameObject* block, ResultPanel* resultPanel, bool isForLose, engine::Vector2 offset);

}  // namespace spire::TournamentInterface
