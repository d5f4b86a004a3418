/*
 * Drives the ball's scale from two places that take turns: a routine started by the ball's
 * prepare-for-jump event, and the stretch in FixedUpdate, which stands aside while that routine
 * runs. Both ease a soft ball through StepTowards. The routine ends by calling the ball's jump, so
 * the easing speed also sets the delay before it.
 */
#include "race/ball/ball_squash_and_stretch.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/ball/ball.h"
#include "race/ball/ball_settings.h"

namespace spire {

namespace {
constexpr float ScaleRate = 10.0f;
constexpr float SettledSqrChange = 0.01f;
constexpr float StretchSpeedDivisor = 99.0f;
}  // namespace

void BallSquashAndStretch::Start() {
  _ball = GetComponent<Ball>();
  if (Ball* ball = _ball.Get())
    _prepareSubscription = ball->PrepareForJumpEvent.Subscribe(this, [this] {
      StopCoroutine(_jumpScaleRoutine);
      _jumpScaleRoutine = StartCoroutine(Squash());
    });
}

void BallSquashAndStretch::OnDestroy() {
  if (Ball* ball = _ball.Get()) ball->PrepareForJumpEvent.Remove(_prepareSubscription);
}

bool BallSquashAndStretch::IsSoft() const {
  Ball* ball = _ball.Get();
  return ball && ball->GetSettings() && ball->GetSettings()->IsSoft;
}

float BallSquashAndStretch::StepTowards(float s) {
  engine::Vector3 before = transform().localScale();
  float fraction = engine::Mathf::Clamp01(ScaleRate * engine::Time::fixedDeltaTime);
  engine::Vector3 after = engine::Vector3::LerpUnclamped(before, TargetScale(s), fraction);
  transform().SetLocalScale(after);
  return (after - before).sqrMagnitude();
}

engine::Routine BallSquashAndStretch::Squash() {
  Ball* ball = _ball.Get();
  float target = ball && ball->IsLowJumping() ? LowJumpSquashTarget : SquashTarget;
  // With a 0.02 s physics step the fraction is 0.2: from scale one towards -0.4 the squared
  // changes are 0.0192, 0.0123 and 0.0079, so the jump comes after the third step. A hard ball
  // already at scale one changes by 0 and jumps after the first.
  while (true) {
    co_await engine::WaitForFixedUpdate{};
    float change = StepTowards(IsSoft() ? target : 0.0f);
    if (change <= SettledSqrChange) break;
  }
  if (Ball* b = _ball.Get()) b->Jump();
}

void BallSquashAndStretch::FixedUpdate() {
  Ball* ball = _ball.Get();
  if (!ball || IsSquashing()) return;
  if (!IsSoft()) {
    transform().SetLocalScale(engine::Vector3::one());
    return;
  }
  // The absolute value stretches the ball alike when rising and falling; the cap of 0.25 is
  // reached at a speed of 24.75.
  StepTowards(std::min(std::fabs(ball->YVelocity()) / StretchSpeedDivisor, MaxStretch));
}

}  // namespace spire
