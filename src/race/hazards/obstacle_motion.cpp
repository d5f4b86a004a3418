/*
 * Builds the endless there-and-back motion of an obstacle as one sequence, in which each leg
 * slides and turns together and then rests.
 */
#include "race/hazards/obstacle_motion.h"

#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire::ObstacleMotion {

engine::Sequence Start(engine::Transform& moving, const engine::Transform& startPoint,
                       const engine::Transform& endPoint, float duration, float pause) {
  moving.SetLocalPosition(startPoint.localPosition());
  moving.SetLocalRotation(startPoint.localRotation());
  auto leg = [&moving, duration](const engine::Transform& to) {
    return std::pair{engine::DOLocalMove(moving, to.localPosition(), duration).SetEase(engine::Ease::InOutSine),
                     engine::DOLocalRotate(moving, to.localEulerAngles(), duration, engine::RotateMode::FastBeyond360)
                         .SetEase(engine::Ease::InOutSine)};
  };
  engine::Sequence sequence = engine::DOTween::Sequence();
  auto [out, outTurn] = leg(endPoint);
  sequence.Append(out).Join(outTurn).AppendInterval(pause);
  auto [back, backTurn] = leg(startPoint);
  sequence.Append(back).Join(backTurn).AppendInterval(pause);
  // Loops until the caller kills the returned sequence. With duration 1.0 and pause 0.25 a round
  // takes 2 * 1.25 = 2.5 seconds.
  sequence.SetLoops(-1).SetTarget(&moving.gameObject());
  return sequence;
}

}  // namespace spire::ObstacleMotion
