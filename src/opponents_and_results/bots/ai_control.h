#pragma once
// The classic bot: throws once its ball is a randomised margin above its knife, a margin that widens
// while the bot is ahead of the player.
#include <limits>

#include "opponents_and_results/bots/bot_control.h"
#include "opponents_and_results/bots/bot_tuning.h"
#include "platform/scene/routine.h"

namespace spire {

class AIControl : public BotControl {
 public:
  // Scale of the stupidity tuning, in height units.
  static constexpr float FullyStupidFactor = 40.0f;
  // Period of the margin update.
  static constexpr float EnemyDeltaTime = 0.25f;

  // Set by the level template before the control awakes.
  void SetTuning(const BotTuning& tuning);

  // Draws a new margin from the lead over the player; unchanged when either lane has no knife in hand.
  void ChangeMinDistanceFromBall();
  // The ball is above the knife in hand by more than the margin (and not damaged).
  bool GetInputByDistanceFromBall() const;
  float DistanceFromBall() const { return _distanceFromBall; }

  void Start() override;

 protected:
  Kind GetKind() const override { return Kind::AIControl; }
  void AwakeKept() override;
  bool Decide() override;

 private:
  engine::Routine MarginRoutine();

  float _safeDistanceFromBall = 1.0f;
  FloatRange _startDelayRange{0.5f, 1.0f};
  float _stupidity = 0.05f;
  float _distanceFromBall = std::numeric_limits<float>::infinity();
};

}  // namespace spire
