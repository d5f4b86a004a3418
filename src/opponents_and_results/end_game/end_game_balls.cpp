/*
 * Builds a ring of balls with random gaps, keeps one hidden place for the player's ball and, in
 * the collectible cohort, adds groups of collectibles beside gaps and at the ends. Two coroutines
 * follow: one sends the player's ball to its place and then reports back, the other plays a speed
 * curve into _rotationSpeed. The balls read that speed and _animationMultiplier every frame, so
 * stopping the ring only has to fade the multiplier.
 */
#include "opponents_and_results/end_game/end_game_balls.h"

#include <algorithm>

#include "foundation/ab_testing.h"
#include "opponents_and_results/end_game/end_game_ball.h"
#include "opponents_and_results/end_game/end_game_collectible.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"
#include "race/ball/ball.h"
#include "race/lane/zone.h"

namespace spire {

void EndGameBalls::Configure(const Parts& parts) {
  _ballTemplate = parts.ballTemplate;
  _centerPoint = parts.centerPoint ? &parts.centerPoint->gameObject() : nullptr;
  _nearBallsDeltaAngle = parts.nearBallsDeltaAngle;
  _radius = parts.radius;
  _rotationPatterns = parts.rotationPatterns;
  _collectibleTemplate = parts.collectibleTemplate;
}

bool EndGameBalls::ShouldCreateCollectible(int index) const {
  const int groups = _createdCollectibleGroupsCount;
  // Past the first ball the answer is certain while no group exists; otherwise it is a random draw
  // that ends at MaxCollectibleGroups.
  return (index > 0 && groups == 0) || (groups < MaxCollectibleGroups && engine::Random::value() < CollectibleGroupProbability);
}

void EndGameBalls::CreateCollectibleFor(EndGameBall* ball, bool beforeBall, int indentLevel) {
  if (!_collectibleTemplate || !ball) return;
  if (EndGameCollectible* collectible = _collectibleTemplate(&transform()))
    collectible->Init(this, ball, beforeBall, indentLevel);
}

void EndGameBalls::CreateCollectibleGroup(EndGameBall* ball, bool beforeBall) {
  for (int indent = 0; indent < EndGameCollectible::CountInGroup; ++indent) CreateCollectibleFor(ball, beforeBall, indent);
  ++_createdCollectibleGroupsCount;
}

engine::Vector3 EndGameBalls::CenterPoint() const {
  engine::GameObject* point = _centerPoint.Get();
  return point ? point->transform().position() : transform().position();
}

std::vector<float> EndGameBalls::RingAngles(int count) const {
  std::vector<float> angles;
  const float d = _nearBallsDeltaAngle;
  float sum = 0.0f;
  for (int index = 0; index < count; ++index) {
    float gap = engine::Random::value() < GapProbability ? engine::Random::Range(MinGap, MaxGap) : 0.0f;
    // Gaps may use only what the balls and one spare step leave free. With a step of 20 and 10
    // balls that is 140 degrees: after gaps totalling 100, a gap of 50 is dropped and the ball
    // follows its neighbour directly.
    if (360.0f - d < gap + sum + d * static_cast<float>(count)) gap = 0.0f;
    sum += gap;
    angles.push_back(sum + d * static_cast<float>(index));
  }
  return angles;
}

void EndGameBalls::Generate(int count, Zone* yourZone, std::function<void()> callback) {
  if (count <= 0 || !_ballTemplate) {
    // The caller is still told when there is no ring to build, so its flow can go on.
    if (callback) callback();
    return;
  }
  const int yourSlot = engine::Random::Range(0, count);
  const std::vector<float> angles = RingAngles(count);
  const bool collectibles = ABTesting::HasCohorts(ABCohort::EndGameCollectibles) && _collectibleTemplate;
  EndGameBall* previous = nullptr;
  for (int index = 0; index < count; ++index) {
    EndGameBall* ball = _ballTemplate(&transform());
    if (!ball) continue;
    ball->SetSettings(this, CenterPoint(), angles[static_cast<size_t>(index)]);
    if (collectibles) {
      const float expected = index > 0 ? angles[static_cast<size_t>(index) - 1] + _nearBallsDeltaAngle : 0.0f;
      // With a step of 20 and the previous ball at 60, an angle of 80 means no gap and 110 means
      // one of 30. The tolerance absorbs float rounding.
      const bool afterGap = index > 0 && angles[static_cast<size_t>(index)] > expected + 1e-3f;
      if (index == 0 && ShouldCreateCollectible(index)) CreateCollectibleGroup(ball, true);
      if (afterGap && _createdCollectibleGroupsCount < MaxCollectibleGroups) {
        if (ShouldCreateCollectible(index)) CreateCollectibleGroup(previous, false);
        // Asked afresh, because a group just made on the far side of the gap counts towards the
        // limit.
        if (ShouldCreateCollectible(index)) CreateCollectibleGroup(ball, true);
      }
      // Last chance for a group: if none exists yet, this one is certain.
      if (index == count - 1 && index > 0 && ShouldCreateCollectible(index)) CreateCollectibleGroup(ball, false);
    }
    previous = ball;
    if (index == yourSlot) {
      ball->SetAsInvisible();
      _yourBallPlaceHolder = ball;
      // The entry stays empty until the player's ball has landed; JumpIn then fills it by index.
      _balls.emplace_back(nullptr);
    } else {
      _balls.emplace_back(ball);
    }
  }
  if (!_rotationPatterns.empty()) {
    const int last = std::max(-1, engine::PlayerPrefs::GetInt(LastRotationPatternIndexKey, -1));
    // Patterns take turns across runs: of three, a stored 2 leads to 0, as does no stored value.
    // The wider type keeps the increment from overflowing.
    _patternIndex = static_cast<int>((static_cast<long long>(last) + 1) % static_cast<long long>(_rotationPatterns.size()));
    engine::PlayerPrefs::SetInt(LastRotationPatternIndexKey, _patternIndex);
    engine::PlayerPrefs::Save();
    StartCoroutine(RunPattern());
  }
  StartCoroutine(JumpIn(yourZone, static_cast<size_t>(yourSlot), std::move(callback)));
}

engine::Routine EndGameBalls::JumpIn(engine::Ref<Zone> yourZone, size_t slot, std::function<void()> callback) {
  co_await engine::WaitForSeconds{PlayerJumpDelay};
  // The zone is looked up only after the delay, since it may have gone in the meantime.
  Zone* zone = yourZone.Get();
  Ball* yourBall = zone ? zone->GetBall() : nullptr;
  EndGameBall* placeHolder = _yourBallPlaceHolder.Get();
  // Shared ending of both branches below: the place holder appears as the player's own ball is
  // switched off, and the callback runs whether or not there was a jump.
  auto landed = [this, slot, placeHolder = engine::Ref<EndGameBall>(placeHolder), ball = engine::Ref<Ball>(yourBall),
                 callback = std::move(callback)] {
    if (EndGameBall* holder = placeHolder.Get()) {
      holder->SetAsVisible();
      if (slot < _balls.size()) _balls[slot] = holder;
    }
    if (Ball* own = ball.Get()) own->gameObject().SetActive(false);
    if (callback) callback();
  };
  if (yourBall && placeHolder && !yourBall->IsDamaged())
    yourBall->JumpTo(&placeHolder->transform(), std::move(landed));
  else
    landed();
}

engine::Routine EndGameBalls::RunPattern() {
  // Held by reference for the whole routine, so _rotationPatterns must not be replaced while it
  // runs.
  const RotationPattern& pattern = _rotationPatterns[static_cast<size_t>(_patternIndex)];
  const auto& keys = pattern.speedCurve.keys();
  const float first = keys.empty() ? 0.0f : keys.front().time;
  const float last = keys.empty() ? 0.0f : keys.back().time;
  while (true) {
    // Keys from 0 to 2 with a time multiplier of 0.5 take about 4 seconds to play.
    for (float t = first; t < last; t += pattern.timeMultiplier * engine::Time::deltaTime) {
      _rotationSpeed = pattern.speedCurve.Evaluate(t) * pattern.speedMultiplier;
      co_await engine::NextFrame{};
      // Such a multiplier would never bring t to the end of the curve, so the sweep is cut after
      // one frame.
      if (pattern.timeMultiplier <= 0.0f) break;
    }
    _rotationSpeed = pattern.speedCurve.Evaluate(last) * pattern.speedMultiplier;
    // The end speed holds during this pause. With fewer than two keys the loop above never runs,
    // which makes this the only point where the routine yields.
    co_await engine::WaitForSeconds{std::max(pattern.repeatPeriod, engine::Time::deltaTime)};
  }
}

void EndGameBalls::StopBalls() {
  // Fades the multiplier and not the speed, because RunPattern goes on overwriting _rotationSpeed.
  engine::DOTween::To([this] { return _animationMultiplier; }, [this](float v) { _animationMultiplier = v; }, 0.0f, StopDuration)
      .SetTarget(this);
}

}  // namespace spire
