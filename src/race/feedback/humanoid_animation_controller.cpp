/*
 * Feeds a character's movement speed to its animator every frame and fires its named moves as
 * triggers. Update takes the speed from the body if there is one and otherwise from the change in
 * position since the last frame. Without an animator the speed is still measured, and the triggers
 * do nothing.
 */
#include "race/feedback/humanoid_animation_controller.h"

#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

namespace {

// Hashed once, so the calls below pass a number instead of a string.
const int DancingId = engine::Animator::StringToHash("Dancing");
const int DeathId = engine::Animator::StringToHash("Death");
const int MovingId = engine::Animator::StringToHash("Moving");
const int SpeedId = engine::Animator::StringToHash("Speed");

}  // namespace

void HumanoidAnimationController::Configure(engine::Animator* animator, engine::Rigidbody* body) {
  _animator = animator;
  _body = body;
}

// Without this the first measured speed would count the distance from the default position.
void HumanoidAnimationController::Start() { _previousPosition = transform().position(); }

void HumanoidAnimationController::Update() {
  const engine::Vector3 position = transform().position();
  if (engine::Rigidbody* body = _body.Get())
    _speed = body->velocity().magnitude();
  else if (engine::Time::deltaTime > 0.0f)
    _speed = (position - _previousPosition).magnitude() / engine::Time::deltaTime;
  _previousPosition = position;
  if (engine::Animator* animator = _animator.Get()) animator->SetFloat(SpeedId, _speed);
}

void HumanoidAnimationController::PlayDancing() { PlayAnimation(DancingId); }
void HumanoidAnimationController::PlayDeath() { PlayAnimation(DeathId); }
void HumanoidAnimationController::PlayIdle() { PlayAnimation(MovingId); }

void HumanoidAnimationController::PlayAnimation(int id) {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(id);
}

}  // namespace spire
