#pragma once
// A part of an obstacle set that moves like the obstacle (a second gate wing, a carriage) and stops
// when a knife enters the obstacle's container.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class Transform;
}

namespace spire {

class ObstacleContainer;

class ObstacleMover : public engine::Component {
 public:
  struct Parts {
    ObstacleContainer* container = nullptr;
    engine::Transform* startPoint = nullptr;
    engine::Transform* endPoint = nullptr;
  };
  // The mover's own node is the one that moves.
  void Configure(const Parts& parts, float animationDuration, float pauseDuration);

  bool ContainerEntered() const { return _containerEntered; }

  void Awake() override;
  void Start() override;

 private:
  void StopAnimation();

  engine::Ref<ObstacleContainer> _container;
  engine::Ref<engine::GameObject> _startPoint;
  engine::Ref<engine::GameObject> _endPoint;
  float _animationDuration = 1.0f;
  float _pauseDuration = 0.25f;
  engine::Tween _animationSequence;
  bool _containerEntered = false;
};

}  // namespace spire
