#pragma once
// The rubber-band bot of cohort BalanceBot: tracks the player's knife height with noise and a level
// handicap; a quarter of its races it tries to beat the player.
#include "opponents_and_results/bots/balanced_bot_control.h"

namespace spire {

class AIControlV2 : public BalancedBotControl {
 public:
  static constexpr float MaxHandicap = 7.0f;

  bool CanEscapeFromBall() const override;
  bool HasDecidedToMove(bool isInFrontOfBall) override;

 protected:
  Kind GetKind() const override { return Kind::AIControlV2; }
};

}  // namespace spire
