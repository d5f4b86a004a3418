#pragma once
// Drag to turn a model on show: a drag sideways turns the target about the world's vertical, a drag up or
// down tilts it within `minMaxAngles`; the orbiter follows 30 % of the way each frame, so it eases after
// the finger.
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class CameraOrbiter : public engine::Component {
 public:
  float speed = 10.0f;
  engine::Vector2 minMaxAngles{-30.0f, 60.0f};  // pitch limits, degrees

  void SetTarget(engine::GameObject* target) { _target = target; }
  // Back to the rotation it started with, with no drag.
  void Reset();

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::GameObject> _target;
  engine::Quaternion _startRotation;
  engine::Vector2 _touchPosition;
  engine::Vector2 _drag;
};

}  // namespace spire
