/*
 * Creation draws the noise seed and phase bounds once, while every level start redraws the delay
 * and the wish to win. Decide then chains the derived class's escape test, its decision and the
 * base input check, and falls back to the fever auto-move when one of them fails.
 */
#include "opponents_and_results/bots/balanced_bot_control.h"

#include "platform/core/random.h"
#include "platform/scene/transform.h"
#include "race/knives/knife.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"

namespace spire {

void BalancedBotControl::AwakeKept() {
  _levelCompleteDetector = LevelCompleteDetector::Instance();
  _seed = engine::Random::Range(1.0f, 100.0f);
  _startPercent = engine::Random::Range(0.1f, 0.2f);
  _endPercent = engine::Random::Range(0.8f, 0.9f);
  _currentLevelIndex = LevelManager::CurrentLevelIndexFromStore();
}

void BalancedBotControl::OnLevelStartedSpecific() {
  _startDelay = _startDelayRange.RandomValueInRange();
  _shouldTryToWinThePlayer = engine::Random::Chance(0.25f);
}

void BalancedBotControl::SetDraws(float startPercent, float endPercent, bool shouldTryToWinThePlayer) {
  _startPercent = startPercent;
  _endPercent = endPercent;
  _shouldTryToWinThePlayer = shouldTryToWinThePlayer;
}

bool BalancedBotControl::Decide() {
  if (CanEscapeFromBall()) {
    Knife* knife = CurrentKnife();
    // The decision may draw random numbers, so it is made only after the escape test has passed.
    if (HasDecidedToMove(knife && knife->IsInFrontOfBall()) && Control::CheckInput()) return true;
  }
  return IsAutoMoveInFeverMode();
}

float BalancedBotControl::LaneProgress() const {
  LevelCompleteDetector* detector = _levelCompleteDetector.Get();
  // Progress 0 lies below the drawn _startPercent, which keeps an AIControlV2 in its opening
  // phase.
  return detector ? detector->GetZoneProgress(GetZone()) : 0.0f;
}

}  // namespace spire
