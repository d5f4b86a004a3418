#pragma once
// One knife of a lane: waits in hand spinning, is thrown horizontally into the pole (0.05 s flight,
// sticking 1.77 in front of the pole's centre), can be undone back to where it was thrown from, or
// crash into pieces.
#include <functional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace spire {

class KnifeBender;
class KnifeColliderRaycaster;
class KnifeColorChanger;
class KnifeCrasher;
class KnifeMaterialHandler;
class KnifeParticlePlayer;
class Knives;
class Obstacles;
class Zone;

class Knife : public engine::Component {
 public:
  static constexpr float ThrowDuration = 0.05f;
  static constexpr float MoveLittleForwardForwardDuration = 0.16f;
  static constexpr float UndoDuration = 0.075f;
  // Distance in front of the pole's centre at which a thrown knife sticks.
  static constexpr float StickDistance = 1.77f;
  // Rise speed of a waiting knife on a bonus lane, units per second.
  static constexpr float BonusRiseSpeed = 6.0f;

  // Tuning of the knife template.
  struct Settings {
    float throwBendAngle = 25.0f;
    float idleRotationSpeed = 0.0f;  // degrees per second about the world forward axis
    engine::Vector3 throwRotation;   // local Euler angles of a stuck knife
    bool crashed = false;            // a crashed knife falls under physics and is gone 5 s later
  };
  // Parts of the knife object the template wires before the knife awakes.
  struct Parts {
    engine::Rigidbody* rigidBody = nullptr;
    std::vector<engine::Collider*> collides;
    engine::TrailRenderer* trail = nullptr;
    engine::GameObject* hole = nullptr;
    engine::Transform* loadingAreaPoint = nullptr;
    std::function<engine::GameObject*(engine::Transform* parent)> loadingAreaTemplate;
    KnifeBender* knifeBender = nullptr;
    KnifeParticlePlayer* knifeParticlePlayer = nullptr;
    KnifeColliderRaycaster* obstacleContainerRaycaster = nullptr;
    KnifeColliderRaycaster* ballRaycaster = nullptr;
    KnifeColliderRaycaster* dangerousAreaObstacleRaycaster = nullptr;
  };
  void Configure(const Settings& settings, const Parts& parts);

  void Init(Knives* knives);
  // Sticks the knife into the pole: at once when `initial`, else after the flight. `callback` runs on arrival.
  void Throw(bool initial, bool withHapticFeedback, std::function<void(Knife*)> callback = {});
  // Flies a used knife back to where it waited and puts it in hand again; completes at once otherwise.
  void Undo(std::function<void()> callback);
  void Crash();
  // Strips the physics of a knife buried in the stack (the pole does this below the top knife).
  void Optimize();
  void StartLoadingAnimation(float duration, std::function<void()> callback);
  void OnFinishLoading();
  void EnableAllColliders();
  void DisableAllColliders();
  void AddPhysicsBodyIfNeeded();
  void DisableTrail();
  // Tints handle and trail by the lane's score.
  void ChangeColor(int score);
  // Nudges a waiting knife of the player's lane to `position` (first tutorial level).
  void ChangeForward(engine::Vector3 position);
  bool IsInFrontOfObstacle(Obstacles* obstacles) const;
  bool IsInFrontOfBall() const;
  bool IsInFrontOfDangerousAreaObstacle() const;

  // The impact the player's lane feels when a knife sticks.
  enum class HitHaptic { None, Light, Medium };
  static HitHaptic HitHapticFor(const Zone* zone);

  bool IsLoading() const { return _isLoading; }
  bool Used() const { return _used; }
  bool IsInitial() const { return _isInitial; }
  bool Crashed() const { return _settings.crashed; }
  bool IsThrowing() const;
  bool IsYours() const;
  KnifeBender* GetKnifeBender() const { return _knifeBender.Get(); }
  engine::Vector3 ThrowRotation() const { return _settings.throwRotation; }
  engine::Vector3 InitalPosition() const { return _initalPosition; }
  engine::Rigidbody* Body() const { return _rigidBody.Get(); }
  Zone* GetZone() const { return _zone.Get(); }
  Knives* GetKnives() const { return _knives.Get(); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshLoopIdleness();
  void OnStopThrowing(engine::Vector3 target, bool withoutfeedbacks, bool withHapticFeedback);
  void PlayHitHaptic();
  void KillThrowTween();
  void SetPosition(engine::Vector3 position);
  engine::Routine HideFeverEffectsLater();
  engine::Routine HideSparksLater();
  engine::Routine CrashRoutine();

  Settings _settings;
  engine::Ref<engine::Rigidbody> _rigidBody;
  std::vector<engine::Ref<engine::Collider>> _collides;
  engine::Ref<engine::TrailRenderer> _trail;
  engine::Ref<engine::GameObject> _hole;
  engine::Ref<engine::GameObject> _loadingAreaPoint;
  std::function<engine::GameObject*(engine::Transform* parent)> _loadingAreaTemplate;
  engine::Ref<KnifeBender> _knifeBender;
  engine::Ref<KnifeParticlePlayer> _knifeParticlePlayer;
  engine::Ref<KnifeColliderRaycaster> _obstacleContainerRaycaster;
  engine::Ref<KnifeColliderRaycaster> _ballRaycaster;
  engine::Ref<KnifeColliderRaycaster> _dangerousAreaObstacleRaycaster;
  engine::Ref<KnifeMaterialHandler> _knifeMaterialHandler;
  engine::Ref<KnifeColorChanger> _knifeColorChanger;
  engine::Ref<KnifeCrasher> _knifeCrasher;
  engine::Ref<Zone> _zone;
  engine::Ref<Knives> _knives;
  engine::Vector3 _initalPosition;
  engine::Tween _throwTween;
  bool _isLoading = false;
  bool _used = false;
  bool _isInitial = false;
  bool _behaviourStopped = false;  // optimised, crashed or mid-undo: no spin, no rise
  bool _crashing = false;
};

}  // namespace spire
