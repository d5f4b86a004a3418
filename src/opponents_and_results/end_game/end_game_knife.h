#pragma once
// A knife of the end-game stock. It spins while it waits; thrown, a sphere swept ahead finds what it
// meets first: a ball takes the knife's damage, a block (found by a thin ray) crashes.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class EndGameBall;
class EndGameBlock;
class EndGameZone;

class EndGameKnife : public engine::Component {
 public:
  static constexpr const char* BallLayer = "Ball";
  static constexpr const char* EndGameBlockLayer = "EndGameBlock";
  static constexpr const char* NoCollisionLayer = "NoCollision";
  static constexpr float CastRadius = 0.3f;
  static constexpr float CastDistance = 100.0f;
  static constexpr float BallHitMoveDuration = 0.05f;
  static constexpr float BlockHitMoveDuration = 0.075f;
  static constexpr float MissDistance = 20.0f;
  static constexpr float MissDuration = 0.3f;

  void SetRotationSpeed(float degreesPerSecond) { _rotationSpeed = degreesPerSecond; }

  // The knife's forward ray, unbounded and blind to balls, meets a block (the throw loop throws only then).
  bool RayMeetsBlock() const;
  // What a throw now would meet first: a ball, or else the block behind the thin ray; none when neither.
  EndGameBall* BallAhead() const;
  EndGameBlock* BlockAhead() const;

  void Throw();
  void OnHitBall(EndGameBall* ball);
  void OnHitBlock(EndGameBlock* block);
  // Frees the knife as a rigid body on no layer that collides and pushes it.
  void Jump(engine::Vector3 impulse, engine::Vector3 torque);

  bool IsThrown() const { return _thrown; }
  bool IsBallHit() const { return _isBallHit; }
  bool IsBlockHit() const { return _isBlockHit; }

  void Awake() override;
  void Update() override;

 private:
  void FlyPast();

  engine::Ref<EndGameZone> _zone;
  float _rotationSpeed = 360.0f;
  bool _thrown = false;
  bool _isBlockHit = false;
  bool _isBallHit = false;
};

}  // namespace spire
