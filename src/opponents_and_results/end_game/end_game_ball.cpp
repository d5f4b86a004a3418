/*
 * Keeps a ball on a horizontal circle by advancing two angles each frame and rebuilding its
 * position and rotation from them. Radius, speed and the slowdown multiplier are read from the
 * owning EndGameBalls, so all its balls move in step. The first hit ends this motion for good and
 * hands the ball to the knife.
 */
#include "opponents_and_results/end_game/end_game_ball.h"

#include <cmath>

#include "opponents_and_results/end_game/end_game_balls.h"
#include "opponents_and_results/end_game/end_game_knife.h"
#include "opponents_and_results/end_game/end_game_random.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer_component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/camera/camera_follower.h"
#include "race/camera/shakeable_transform.h"
#include "race/feedback/sounds_manager.h"
#include "race/feedback/vibration_manager.h"

namespace spire {

namespace {
constexpr float Deg2Rad = 3.14159265358979f / 180.0f;
}

void EndGameBall::Configure(const Parts& parts) {
  _renderer = parts.renderer;
  _collider = parts.collider;
  _explosionParticle = parts.explosionParticle;
}

void EndGameBall::SetSettings(EndGameBalls* balls, engine::Vector3 centerPosition, float initialAngle) {
  _balls = balls;
  _centerPosition = centerPosition;
  _currentAngle = initialAngle;
  // Needs the owner, centre and angle set above, and puts the ball on the ring before its first
  // Update.
  Place();
}

void EndGameBall::SetAsVisible() {
  if (engine::RendererComponent* renderer = _renderer.Get()) renderer->SetEnabled(true);
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

// Only the renderer and collider are switched; the object stays active, so a hidden ball keeps
// circling and holds its place in the ring.
void EndGameBall::SetAsInvisible() {
  if (engine::RendererComponent* renderer = _renderer.Get()) renderer->SetEnabled(false);
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void EndGameBall::Place() {
  EndGameBalls* balls = _balls.Get();
  const float radius = balls ? balls->Radius() : 0.0f;
  const float a = _currentAngle * Deg2Rad;
  transform().SetPosition(_centerPosition + engine::Vector3(std::cos(a), 0.0f, std::sin(a)) * radius);
  // The roll applies first, then the yaw turns its axis to point outward from the centre, so the
  // ball rolls along its path at every angle.
  transform().SetRotation(engine::Quaternion::AngleAxis(-_currentAngle, engine::Vector3::up()) *
                          engine::Quaternion::AngleAxis(_xRotation, engine::Vector3::right()));
}

void EndGameBall::Update() {
  EndGameBalls* balls = _balls.Get();
  if (_isDamaged || !balls) return;
  const float step = balls->AnimationMultiplier() * engine::Time::deltaTime;
  _currentAngle += balls->RotationSpeed() * step;
  // At 30 degrees per second around the ring the ball rolls 200 degrees per second.
  _xRotation += balls->RotationSpeed() / 0.15f * step;
  Place();
}

void EndGameBall::ReceiveDamage(EndGameKnife* knife) {
  if (_isDamaged || !knife) return;
  // Set before the ball is attached to the knife: it stops Update from placing the ball back on
  // the ring and makes later hits return early.
  _isDamaged = true;
  if (engine::ParticleSystem* explosion = _explosionParticle.Get()) explosion->Play();
  VibrationManager::OnHeavyImpact();
  transform().SetParent(&knife->transform(), false);
  transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  // The knife carries the ball away from the tower, to one side at random.
  const float side = engine::Random::value() < 0.5f ? -3.0f : 3.0f;
  const engine::Vector3 from = _centerPosition + engine::Vector3(side, 0.0f, 0.0f);
  // Read after the move onto the knife, so the direction starts from the carried position. With
  // the centre at the origin, side 3 and the ball at (0, 0, -2), the direction is (-3, 5, -2), so
  // a positive side throws towards negative x.
  const engine::Vector3 to = transform().position() + engine::Vector3(0.0f, 5.0f, 0.0f);
  // Normalising keeps the impulse at KnifeImpulse however far the ball is from the centre.
  knife->Jump((to - from).normalized() * KnifeImpulse, InsideUnitSphere() * KnifeTorque);
  engine::GameObject::Destroy(&knife->gameObject(), KnifeLifetime);
  if (CameraFollower* camera = CameraFollower::Instance())
    if (ShakeableTransform* shake = camera->GetShakeable()) shake->AddMiddleTrauma();
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayBallDamage();
}

}  // namespace spire
