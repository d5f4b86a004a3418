#include "opponents_and_results/hud/leaderboard_activator.h"

#include "opponents_and_results/hud/leaderboard_view.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

void LeaderboardActivator::SetLeaderboard(LeaderboardView* leaderboard) { _leaderboard = leaderboard; }

void LeaderboardActivator::OnEnable() {
  // A rank below 1 or past the first showing's cannot come from play; read as the first showing.
  const int previous = engine::PlayerPrefs::GetInt(LeaderboardRankKey, InitialRank, {1, InitialRank});
  int rank = previous - engine::Random::Range(4, 10);
  if (rank < 2) rank = 1;
  engine::PlayerPrefs::SetInt(LeaderboardRankKey, rank);
  engine::PlayerPrefs::Save();
  if (LeaderboardView* leaderboard = _leaderboard.Get()) leaderboard->DisplayLeaderboard(0, rank, previous);
}

}  // namespace spire
