/*
 * Splits the lane into phases by progress: a 0.9 chance to move before _startPercent, a 0.015
 * chance past _endPercent unless the bot plays to win, and a height comparison with the player in
 * between.
 */
#include "opponents_and_results/bots/ai_control_v2.h"

#include <cmath>

#include "foundation/math_utility.h"
#include "platform/core/random.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "race/ball/ball.h"
#include "race/knives/knife.h"
#include "race/lane/zone.h"

namespace spire {

bool AIControlV2::CanEscapeFromBall() const {
  Knife* knife = CurrentKnife();
  Ball* ball = LaneBall();
  if (!knife || !IsBallUsable(ball)) return false;
  return std::fabs(ball->transform().position().y - knife->transform().position().y) >= 1.0f;
}

bool AIControlV2::HasDecidedToMove(bool isInFrontOfBall) {
  const float noise = MathUtility::PerlinNoise(engine::Time::time * 8.0f, _seed);
  const float progress = LaneProgress();
  if (progress < _startPercent) return engine::Random::value() < 0.9f;
  if (!_shouldTryToWinThePlayer && progress > _endPercent) return engine::Random::value() < 0.015f;
  Knife* player = PlayerCurrentKnife();
  Knife* own = CurrentKnife();
  // Without both knives there are no heights to compare, so the answer is to move.
  if ((LaneInFever() && !isInFrontOfBall && _shouldTryToWinThePlayer) || !player || !own) return true;
  // Noise of 0.75 gives an offset of 15; at level index 8 the handicap 3.5 rounds to 4, so the bot
  // moves while it is less than 11 above the player.
  const int offset = MathUtility::RoundHalfToEven((2.0f * noise - 1.0f) * 30.0f);
  return own->transform().position().y <
         player->transform().position().y + offset - LevelHandicap(_currentLevelIndex, MaxHandicap);
}

}  // namespace spire
