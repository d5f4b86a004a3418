#pragma once
// Keeps the fever bar beside the knife in hand: each new knife fixes a point next to it, and the bar
// glides there.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Transform;
}

namespace spire {

class FeverProgressPositionHandler : public engine::Component {
 public:
  void SetOffset(engine::Vector3 offset) { _offset = offset; }
  // The knife in hand changed (or is gone); the point is taken once, later motion of `target` is ignored.
  void SetTarget(engine::Transform* target);
  engine::Vector3 TargetPosition() const { return _targetPosition; }

  void Update() override;

 private:
  engine::Vector3 _offset;
  engine::Ref<engine::GameObject> _target;
  engine::Vector3 _targetPosition;
  engine::Vector3 _smoothPositionVelocity;
  float _smoothTime = 0.15f;
  float _maxSpeed = 100.0f;
};

}  // namespace spire
