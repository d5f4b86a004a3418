/*
 * A coroutine redraws the margin every EnemyDeltaTime seconds, while Decide compares the ball's
 * height with the knife's height plus that margin on each input query. The margin starts at
 * infinity, so the distance test fails until a first draw succeeds.
 */
#include "opponents_and_results/bots/ai_control.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/scene/transform.h"
#include "race/ball/ball.h"
#include "race/knives/knife.h"
#include "race/lane/zone.h"

namespace spire {

void AIControl::SetTuning(const BotTuning& tuning) {
  _safeDistanceFromBall = tuning.safeDistanceFromBall;
  _startDelayRange = tuning.startDelayRange;
  _stupidity = tuning.stupidity;
}

void AIControl::AwakeKept() {
  _distanceFromBall = std::numeric_limits<float>::infinity();
}

void AIControl::Start() {
  // Awake may already have disabled this control and queued its removal, so the margin routine
  // must not start on it.
  if (!IsKept()) return;
  Control::Start();
  _startDelay = _startDelayRange.RandomValueInRange();
  StartCoroutine(MarginRoutine());
}

engine::Routine AIControl::MarginRoutine() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  while (true) {
    ChangeMinDistanceFromBall();
    co_await engine::WaitForSeconds{EnemyDeltaTime};
  }
}

void AIControl::ChangeMinDistanceFromBall() {
  Knife* player = PlayerCurrentKnife();
  Knife* own = CurrentKnife();
  if (!player || !own) return;
  float lead = own->transform().position().y - player->transform().position().y;
  // With a stupidity of 0.05 the bonus is 2: a lead of 3 gives a slack of 5 and a margin between 1
  // and 6 for a safe distance of 1, while a lead of -5 clamps to 0 and leaves exactly 1.
  float slack = std::max(lead + _stupidity * FullyStupidFactor, 0.0f);
  _distanceFromBall = engine::Random::Range(_safeDistanceFromBall, _safeDistanceFromBall + slack);
}

bool AIControl::GetInputByDistanceFromBall() const {
  Knife* knife = CurrentKnife();
  Ball* ball = LaneBall();
  if (!knife || !IsBallUsable(ball)) return false;
  return ball->transform().position().y > knife->transform().position().y + _distanceFromBall;
}

bool AIControl::Decide() {
  if (GetInputByDistanceFromBall() && Control::CheckInput()) return true;
  return IsAutoMoveInFeverMode();
}

}  // namespace spire
