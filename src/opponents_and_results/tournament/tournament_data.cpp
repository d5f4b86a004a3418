#include "opponents_and_results/tournament/tournament_data.h"

#include <algorithm>

#include "foundation/ab_testing.h"
#include "opponents_and_results/tournament/opponent_names.h"
#include "platform/prefs/player_prefs.h"
#include "race/flow/level_manager.h"

namespace spire {

using engine::PlayerPrefs;

namespace {
bool IsHoldTutorialInAB() { return ABTesting::HasCohorts(ABCohort::HoldTutorial) || ABTesting::IsInCombinedAb(); }

// The opponent is drawn again before every race under these two cohorts.
bool RedrawsOpponentEveryRace() {
  return ABTesting::HasCohorts(ABCohort::BalanceBot) || ABTesting::HasCohorts(ABCohort::HarderFeverMode);
}

// The level running now: the manager's in-memory index (a replay after a win keeps it), else the stored one.
int RunningLevelIndex() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->CurrentLevelIndex() : LevelManager::CurrentLevelIndexFromStore();
}

bool IsCurrentLevelBonus() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->IsCurrentLevelBonus() : PlayerPrefs::HasKey(LevelManager::IsNextLevelBonusKey);
}
}  // namespace

int TournamentData::WithoutTournamentLevelsCount() { return IsHoldTutorialInAB() ? 2 : 1; }

bool TournamentData::IsWithoutTournoment() { return RunningLevelIndex() < WithoutTournamentLevelsCount(); }

bool TournamentData::ShouldStartNewMatch() {
  if (!PlayerPrefs::HasKey(YourTournamentResultsKey)) return true;
  return PlayerPrefs::GetString(YourTournamentResultsKey).size() > SameOpponenetLevelsCount - 1;
}

bool TournamentData::IsTimeForMatchmaking() {
  if (IsWithoutTournoment() || IsCurrentLevelBonus()) return false;
  return RedrawsOpponentEveryRace() || ShouldStartNewMatch();
}

bool TournamentData::IsTimeToChangeOpponenet() { return !IsWithoutTournoment() && ShouldStartNewMatch(); }

bool TournamentData::IsTimeToShowTournamentResults() { return PlayerPrefs::HasKey(OppenentChangedLevelKey); }

int TournamentData::OppenentChangedLevelIndex() { return PlayerPrefs::GetInt(OppenentChangedLevelKey, -1); }

// Only names from the list are stored; an edited value that is no name reads as none (an empty text).
std::optional<std::string> TournamentData::OldOpponenetName() {
  if (!PlayerPrefs::HasKey(OppenentNameKey)) return std::nullopt;
  std::string name = PlayerPrefs::GetString(OppenentNameKey);
  if (!OpponentNames::IsName(name)) return std::nullopt;
  return name;
}

void TournamentData::ChangeName(const std::string& name) {
  PlayerPrefs::SetString(OppenentNameKey, name);
  PlayerPrefs::Save();
}

void TournamentData::ResetOpponenetDataAndSetOppenentChangedLevelIndex() {
  if (IsWithoutTournoment()) return;
  PlayerPrefs::SetInt(OppenentChangedLevelKey, LevelManager::CurrentLevelIndexFromStore());
  PlayerPrefs::DeleteKey(YourTournamentResultsKey);
  PlayerPrefs::Save();
}

std::vector<LevelWinType> TournamentData::ParseResults(std::string_view stored) {
  std::vector<LevelWinType> results;
  for (char c : stored.substr(0, std::min<size_t>(stored.size(), SameOpponenetLevelsCount))) {
    // Only the three win types are digits the game writes; anything else ends the readable part.
    if (c < '0' || c > '2') break;
    results.push_back(static_cast<LevelWinType>(c - '0'));
  }
  return results;
}

std::vector<LevelWinType> TournamentData::GetResults() {
  return ParseResults(PlayerPrefs::GetString(YourTournamentResultsKey));
}

void TournamentData::SaveYourNextResult(LevelWinType type) {
  if (IsWithoutTournoment()) return;
  std::string results = PlayerPrefs::GetString(YourTournamentResultsKey);
  results.push_back(static_cast<char>('0' + static_cast<int>(type)));
  PlayerPrefs::SetString(YourTournamentResultsKey, results.substr(0, SameOpponenetLevelsCount));
  PlayerPrefs::Save();
}

}  // namespace spire
