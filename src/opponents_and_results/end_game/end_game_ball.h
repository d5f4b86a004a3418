#pragma once
// One ball of the ring: it circles the tower and rolls as it goes. A knife that meets it first damages it:
// the ball is carried off on the knife, which flies away and is gone a second later.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Collider;
class ParticleSystem;
class RendererComponent;
}  // namespace engine

namespace spire {

class EndGameBalls;
class EndGameKnife;

class EndGameBall : public engine::Component {
 public:
  static constexpr const char* DamageTrigger = "Damage";
  static constexpr float KnifeImpulse = 20.0f;
  static constexpr float KnifeTorque = 150.0f;
  static constexpr float KnifeLifetime = 1.0f;

  // Set by the ball template before the ball starts.
  struct Parts {
    engine::RendererComponent* renderer = nullptr;
    engine::Collider* collider = nullptr;
    engine::ParticleSystem* explosionParticle = nullptr;
  };
  void Configure(const Parts& parts);

  void SetSettings(EndGameBalls* balls, engine::Vector3 centerPosition, float initialAngle);
  void ReceiveDamage(EndGameKnife* knife);
  void SetAsVisible();
  void SetAsInvisible();

  float CurrentAngle() const { return _currentAngle; }
  bool IsDamaged() const { return _isDamaged; }
  EndGameBalls* Balls() const { return _balls.Get(); }

  void Update() override;

 private:
  void Place();

  engine::Ref<engine::RendererComponent> _renderer;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::ParticleSystem> _explosionParticle;
  engine::Ref<EndGameBalls> _balls;
  engine::Vector3 _centerPosition;
  float _currentAngle = 0.0f;
  float _xRotation = 0.0f;
  bool _isDamaged = false;
};

}  // namespace spire
