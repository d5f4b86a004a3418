#pragma once
// The lane's climbing character: a physics body that bounces from knife to knife up the pole, is
// damaged by a knife met from below or by a blade, and under the classic fever rules carries the fever.
#include <functional>
#include <memory>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
class Transform;
struct Collision;
}  // namespace engine

namespace spire {

class BallSettings;
class EnvironmentSwitchVariant;
class Knife;
class Pole;
class SoundsManager;
class Zone;

class Ball : public engine::Component {
 public:
  static constexpr const char* GroundLayer = "Ground";
  // How long the collider stays off after a fever hop, and how long new landings are ignored.
  static constexpr float JumpGuardDuration = 0.4f;

  // Parts of the ball object the template wires before the ball awakes.
  struct Parts {
    engine::Rigidbody* rigidBody = nullptr;
    engine::Collider* collider = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::GameObject* ballView = nullptr;
    engine::GameObject* footballView = nullptr;  // the hard ball's look
    engine::GameObject* characterView = nullptr;
    engine::ParticleSystem* feverModeParticle = nullptr;
    engine::ParticleSystem* feverModeStartParticle = nullptr;
    engine::ParticleSystem* explosionParticle = nullptr;
    engine::ParticleSystem* changeViewAndRespawnParticle = nullptr;
    std::function<float(float)> jumpToFinishCurve;  // height offset over the jump into the bonus stage
    float inFinishAdditionalGravity = 0.0f;
    float inFinishJumpForceMultiplier = 1.0f;
  };
  void Configure(const Parts& parts);

  engine::Event<> DamagedEvent;
  engine::Event<> PrepareForJumpEvent;
  engine::Event<> FeverModeEnterEvent;
  engine::Event<> FeverModeExitEvent;

  void ReceiveDamage(Knife* knife);
  // A collision: ground bounce, fever hop, landing or damage.
  void HitKnife(engine::GameObject* other);
  void PrepareForJumpIfNotDamaged(Knife* knife, float velocityMultiplier);
  void Jump();
  // Flies the ball onto `target` along the jump-to-finish curve, then calls `callback`.
  void JumpTo(engine::Transform* target, std::function<void()> callback);
  // Classic fever rules: renew the ball fever (adding the bonus to `jumpForce`) or end it.
  void UpdateFeverMode(float& jumpForce, bool disable, bool playStartParticle);
  void SetSettings(std::shared_ptr<const BallSettings> settings);
  const std::shared_ptr<const BallSettings>& GetSettings() const { return _settings; }
  // Attaches the ball to a lane and makes it a child of the lane.
  void SetZone(Zone* zone);
  void ChangeViewAndRespawnParticlePlay();
  void OnFeverModeStart() { _feverModeStarted = true; }

  engine::Rigidbody* Body() const { return _rigidBody.Get(); }
  Zone* GetZone() const { return _zone.Get(); }
  bool IsDamaged() const { return _isDamaged; }
  bool InBallFeverMode() const { return _inBallFeverMode; }
  bool PrepareForJump() const { return _prepareForJump; }
  float YVelocity() const { return _rigidBodyVelocityY; }
  float LastInFeverModeTime() const { return _lastInFeverModeTime; }
  engine::Vector3 InitalPosition() const { return _initalPosition; }
  // Opponent lanes beaten to the finish jump low.
  bool IsLowJumping() const;
  // The upward impulse of the last jump (for the finish and the tests).
  float LastJumpForce() const { return _lastJumpForce; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  void SetInBallFeverMode(bool on);
  void ShowView();
  Pole* LanePole() const;
  bool LaneFinishEntered() const;
  // The scenery whose fever look the classic ball fever of the player's lane switches; none elsewhere.
  EnvironmentSwitchVariant* PlayersEnvironment() const;
  SoundsManager* PlayersSounds() const;
  // Puts the ball just above `knife` and jumps at once, its collider off for the jump guard.
  void HopOnto(Knife* knife);
  // Under the new fever rules knives thrown in fever pass the ball, and only the top knife of a stack
  // collides: a ball left under the top step would stay beneath its own staircase, so it hops onto it.
  void KeepOnFeverStaircase();
  engine::Routine ReenableColliderLater();
  engine::Routine ImpulseAfterPhysicsStep();
  // The sad emoji bubble beside the ball (the hold-tutorial cohort's damage).
  void ShowSadBubble();
  engine::Routine PinTo(engine::Vector3 pin);
  engine::Routine JumpToRoutine(engine::Ref<engine::GameObject> target, std::function<void()> callback);
  static void Play(engine::ParticleSystem* particles);

  engine::Ref<Zone> _zone;
  std::shared_ptr<const BallSettings> _settings;
  engine::Ref<engine::Rigidbody> _rigidBody;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::TrailRenderer> _trail;
  engine::Ref<engine::GameObject> _ballView;
  engine::Ref<engine::GameObject> _footballView;
  engine::Ref<engine::GameObject> _characterView;
  engine::Ref<engine::ParticleSystem> _feverModePartice;
  engine::Ref<engine::ParticleSystem> _feverModeStartPartice;
  engine::Ref<engine::ParticleSystem> _explosionParticle;
  engine::Ref<engine::ParticleSystem> _changeViewAndRespawnParticle;
  std::function<float(float)> _jumpToFinishCurve;
  float _inFinishAdditionalGravity = 0.0f;
  float _inFinishJumpForceMultiplier = 1.0f;
  bool _prepareForJump = false;
  bool _inBallFeverMode = false;
  bool _feverModeStarted = false;
  bool _isDamaged = false;
  bool _wasInNewFever = false;  // the lane was in fever (new rules) at the last physics step
  float _rigidBodyVelocityY = 0.0f;
  float _lastInFeverModeTime = -1000.0f;
  float _lastJumpForce = 0.0f;
  engine::Vector3 _initalPosition;
  uint64_t _feverStartSubscription = 0;
  engine::Ref<Pole> _subscribedPole;
  engine::RoutineHandle _pinRoutine;
};

}  // namespace spire
