#pragma once
// Drives a character's animator: its "Speed" follows how fast the character moves, and the named moves
// (dancing, death, back to idle) are fired as triggers.
#include <string_view>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace spire {

class HumanoidAnimationController : public engine::Component {
 public:
  // `body` is optional: without one the speed is measured from the movement between frames.
  void Configure(engine::Animator* animator, engine::Rigidbody* body = nullptr);

  void Start() override;
  void Update() override;

  void PlayDancing();
  void PlayDeath();
  // Back to moving about ("Moving").
  void PlayIdle();
  void PlayAnimation(int id);

  float Speed() const { return _speed; }

 private:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Rigidbody> _body;
  float _speed = 0.0f;
  engine::Vector3 _previousPosition;
};

}  // namespace spire
