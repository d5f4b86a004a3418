#pragma once
// The stored state of the running tournament. Only what the level end reads lives here so far.
namespace spire {

class TournamentData {
 public:
  // The stored level index at which the current tournament began; its presence means results are shown.
  static constexpr const char* OppenentChangedLevelKey = "OppenentChangedLevel";

  // Whether the level end shows the tournament results: a tournament has ever begun.
  static bool IsTimeToShowTournamentResults();
};

}  // namespace spire
