/*
 * Answers in a fixed order: the late slowdown first, then the catch-up rule, then the noisy height
 * comparison. The two noise channels use separate seeds and time scales, so the catch-up threshold
 * drifts independently of the main one.
 */
#include "opponents_and_results/bots/ai_control_v3.h"

#include <algorithm>
#include <cmath>

#include "foundation/math_utility.h"
#include "platform/core/random.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "race/ball/ball.h"
#include "race/knives/knife.h"
#include "race/lane/zone.h"

namespace spire {

int AIControlV3::RandomNoise(float maxDiff, float timeScale, float seed) {
  float n = MathUtility::PerlinNoise(engine::Time::time * timeScale, seed);
  return MathUtility::RoundHalfToEven((2.0f * n - 1.0f) * maxDiff);
}

void AIControlV3::AwakeKept() {
  // The base step draws _seed and the phase bounds and reads the level index, which
  // HasDecidedToMove needs.
  BalancedBotControl::AwakeKept();
  _seed2 = engine::Random::Range(1.0f, 100.0f);
}

bool AIControlV3::CanEscapeFromBall() const {
  Knife* knife = CurrentKnife();
  Ball* ball = LaneBall();
  if (!knife || !IsBallUsable(ball)) return false;
  return LaneInFever() || std::fabs(ball->transform().position().y - knife->transform().position().y) >= 1.0f;
}

bool AIControlV3::HasDecidedToMove(bool isInFrontOfBall) {
  const float progress = LaneProgress();
  if (!_shouldTryToWinThePlayer && progress > _endPercent) {
    // With _endPercent 0.8 and progress 0.9, u is 0.5 and the chance 0.025. The test for 1.0
    // avoids dividing by zero.
    float u = _endPercent == 1.0f ? 0.0f : std::clamp((progress - _endPercent) / (1.0f - _endPercent), 0.0f, 1.0f);
    return engine::Random::value() < 0.035f - 0.02f * u;
  }
  Knife* player = PlayerCurrentKnife();
  Knife* own = CurrentKnife();
  if (!player || !own) return true;
  const float a = player->transform().position().y;
  const float b = own->transform().position().y;
  const int c = RandomNoise(30.0f, 8.0f, _seed);
  const int d = RandomNoise(10.0f, 4.0f, _seed2);
  // Catch-up: far behind the player, hold almost always (never fooled into the ball).
  if (!isInFrontOfBall && b < a + (d - 5)) return LaneInFever() || engine::Random::value() >= 0.1f;
  // With c at 6 and a handicap of 5, the bot moves while less than 1 above the player.
  if (b < a + c - LevelHandicap(_currentLevelIndex, MaxHandicap)) return true;
  // Inside the band the handicap cut off, only a bot playing to win and past _endPercent still
  // moves.
  return b < a + c && _shouldTryToWinThePlayer && progress > _endPercent;
}

}  // namespace spire
