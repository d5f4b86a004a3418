#pragma once
// The bot of the new fever rules: like AIControlV2 with a second noise channel, a catch-up rule, a larger
// handicap and a late slowdown that fades towards the finish.
#include "opponents_and_results/bots/balanced_bot_control.h"

namespace spire {

class AIControlV3 : public BalancedBotControl {
 public:
  static constexpr float MaxHandicap = 10.0f;

  bool CanEscapeFromBall() const override;
  bool HasDecidedToMove(bool isInFrontOfBall) override;
  // Perlin noise at (game clock * timeScale, seed) mapped to [-maxDiff, maxDiff], rounded half to even.
  static int RandomNoise(float maxDiff, float timeScale, float seed);

 protected:
  Kind GetKind() const override { return Kind::AIControlV3; }
  void AwakeKept() override;

 private:
  float _seed2 = 1.0f;
};

}  // namespace spire
