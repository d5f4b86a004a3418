#pragma once
// Times the ball's jump: a soft ball squashes on landing and jumps once the squash settles; between
// jumps it stretches with its vertical speed. A hard ball keeps its shape.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class Ball;

class BallSquashAndStretch : public engine::Component {
 public:
  static constexpr float SquashTarget = -0.4f;
  static constexpr float LowJumpSquashTarget = -0.2f;
  static constexpr float MaxStretch = 0.25f;

  // The scale a squash or stretch of `s` aims for.
  static engine::Vector3 TargetScale(float s) { return {1.0f - s, 1.0f + s, 1.0f - s}; }
  bool IsSquashing() const { return _jumpScaleRoutine.IsRunning(); }

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool IsSoft() const;
  // Moves the scale one physics step towards `s`; returns the squared change.
  float StepTowards(float s);
  engine::Routine Squash();

  engine::Ref<Ball> _ball;
  engine::RoutineHandle _jumpScaleRoutine;
  uint64_t _prepareSubscription = 0;
};

}  // namespace spire
