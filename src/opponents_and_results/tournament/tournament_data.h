#pragma once
// The stored state of the running tournament: five levels (four races and a bonus level) against one
// opponent, the results won so far and the level at which it began.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/finish/level_win_type.h"

namespace spire {

class TournamentData {
 public:
  static constexpr int SameOpponenetLevelsCount = 5;
  static constexpr const char* OppenentNameKey = "OppenentName";
  // The stored level index at which the current tournament began; its presence means results are shown.
  static constexpr const char* OppenentChangedLevelKey = "OppenentChangedLevel";
  static constexpr const char* YourTournamentResultsKey = "YourTournamentResults";

  // The first level (two in the hold-tutorial test) is played before any tournament.
  static int WithoutTournamentLevelsCount();
  static bool IsWithoutTournoment();
  // No tournament is running, or the running one has all its results.
  static bool ShouldStartNewMatch();
  static bool IsTimeForMatchmaking();
  static bool IsTimeToChangeOpponenet();
  // Whether the level end shows the tournament results: a tournament has ever begun.
  static bool IsTimeToShowTournamentResults();
  static int OppenentChangedLevelIndex();
  static std::optional<std::string> OldOpponenetName();

  static void ChangeName(const std::string& name);
  static void ResetOpponenetDataAndSetOppenentChangedLevelIndex();
  static std::vector<LevelWinType> GetResults();
  // Called on every won level; the string keeps at most five results.
  static void SaveYourNextResult(LevelWinType type);

  // The stored results text read as results: at most five leading decimal digits that name a win type;
  // reading stops at the first character that does not.
  static std::vector<LevelWinType> ParseResults(std::string_view stored);
};

}  // namespace spire
