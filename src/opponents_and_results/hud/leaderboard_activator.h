#pragma once
// Each time the leaderboard shows, the player climbs 4 to 9 ranks (never above the first) and the new rank
// is stored.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class LeaderboardView;

class LeaderboardActivator : public engine::Component {
 public:
  static constexpr const char* LeaderboardRankKey = "LeaderboardRank";
  static constexpr int InitialRank = 11576;

  void SetLeaderboard(LeaderboardView* leaderboard);

  void OnEnable() override;

 private:
  engine::Ref<LeaderboardView> _leaderboard;
};

}  // namespace spire
