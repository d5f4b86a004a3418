#pragma once
// Shared state of the rubber-band bots (AIControlV2, AIControlV3): they track the player's knife height
// with noise and a level handicap, rush at the start, and slow down near the finish unless trying to win.
#include "foundation/float_range.h"
#include "opponents_and_results/bots/bot_control.h"
#include "opponents_and_results/bots/bot_tuning.h"
#include "platform/scene/object.h"

namespace spire {

class LevelCompleteDetector;

class BalancedBotControl : public BotControl {
 public:
  // Set by the level template before the control awakes.
  void SetTuning(const BotTuning& tuning) { _startDelayRange = tuning.balancedStartDelayRange; }

  // A knife thrown now would not hit the ball.
  virtual bool CanEscapeFromBall() const = 0;
  virtual bool HasDecidedToMove(bool isInFrontOfBall) = 0;

  float StartPercent() const { return _startPercent; }
  float EndPercent() const { return _endPercent; }
  bool ShouldTryToWinThePlayer() const { return _shouldTryToWinThePlayer; }
  // For tests: fixes the draws a level start and creation make.
  void SetDraws(float startPercent, float endPercent, bool shouldTryToWinThePlayer);

 protected:
  void AwakeKept() override;
  void OnLevelStartedSpecific() override;
  bool Decide() override;

  // The bot lane's climbing progress, 0 without a completion detector.
  float LaneProgress() const;

  FloatRange _startDelayRange{0.1f, 0.3f};
  engine::Ref<LevelCompleteDetector> _levelCompleteDetector;
  float _seed = 1.0f;
  float _startPercent = 0.1f;
  float _endPercent = 0.8f;
  int _currentLevelIndex = 0;
  bool _shouldTryToWinThePlayer = false;
};

}  // namespace spire
