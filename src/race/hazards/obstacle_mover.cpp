#include "race/hazards/obstacle_mover.h"

#include "platform/scene/game_object.h"
#include "race/hazards/obstacle_container.h"
#include "race/hazards/obstacle_motion.h"

namespace spire {

void ObstacleMover::Configure(const Parts& parts, float animationDuration, float pauseDuration) {
  _container = parts.container;
  _startPoint = parts.startPoint ? &parts.startPoint->gameObject() : nullptr;
  _endPoint = parts.endPoint ? &parts.endPoint->gameObject() : nullptr;
  _animationDuration = animationDuration;
  _pauseDuration = pauseDuration;
}

void ObstacleMover::Awake() {
  if (ObstacleContainer* container = _container.Get())
    container->KnifeEnteredEvent.Subscribe(this, [this] {
      _containerEntered = true;
      StopAnimation();
    });
}

void ObstacleMover::Start() {
  engine::GameObject* start = _startPoint.Get();
  engine::GameObject* end = _endPoint.Get();
  if (start && end)
    _animationSequence =
        ObstacleMotion::Start(transform(), start->transform(), end->transform(), _animationDuration, _pauseDuration);
}

void ObstacleMover::StopAnimation() {
  if (_animationSequence.IsActive()) _animationSequence.Kill();
  _animationSequence = {};
}

}  // namespace spire
