#pragma once
// The race camera: rides beside the player's lane and follows the knife in hand, easing position and
// rotation; its distance to its destination gates the race's first touch.
#include <optional>

#include "foundation/singleton.h"
#include "platform/math/vector.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class LevelManager;
class Zone;

// One camera placement: before the race (start) and during it, relative to the followed point.
struct CameraSettings {
  engine::Vector3 startOffset;
  engine::Vector3 startRotation;  // Euler degrees
  engine::Vector3 offset;
  engine::Vector3 rotation;
  float smoothTime = 0.3f;
  float smoothRotationTime = 0.3f;
};

class CameraFollower : public Singleton<CameraFollower> {
 public:
  // Placements set by the scene before the follower awakes: the normal one and that of cohort CameraV2.
  void Configure(const CameraSettings& onePole, const CameraSettings& cameraV2);

  // The camera is within squared distance 2 of its destination.
  bool IsNearTarget() const;
  // The player's lane is a bonus lane and the level has no opponent lane.
  bool IsBonusLevel() const;
  bool ShouldFollow() const { return _shouldFollow; }
  std::optional<engine::Vector3> Offset() const;
  std::optional<engine::Vector3> TargetPosition() const;
  std::optional<engine::Vector3> GetFollowPosition() const;
  void CalculateMoveToPosition();
  // Jumps to the destination and the target rotation at once.
  void SetInitalTransform();
  void StartFollowAgain();
  void SetTargetRotation(engine::Vector3 angles) { _targetRotation = angles; }
  void SetTargetOffset(engine::Vector3 offset) { _offset = offset; }
  void SetMovementSmoothTime(float seconds) { _smoothTime = seconds; }
  void SetRotationSmoothTime(float seconds) { _smoothRotationTime = seconds; }
  engine::Vector3 MoveToPosition() const { return _moveToPosition; }

  void Awake() override;
  void LateUpdate() override;

 private:
  Zone* YourZone() const;
  void OnLevelLoaded();
  void OnLevelStart();

  CameraSettings _onePoleCfg;
  CameraSettings _cameraV2Cfg;
  CameraSettings _settings;
  float _maxSpeed = 100.0f;
  bool _shouldFollow = true;
  bool _shouldRotate = true;
  engine::Ref<LevelManager> _levelManager;
  engine::Vector3 _smoothPositionVelocity;
  engine::Vector3 _smoothRotationVelocity;
  engine::Vector3 _moveToPosition;
  engine::Vector3 _initalRotation;
  engine::Vector3 _targetRotation;
  engine::Vector3 _offset;
  float _smoothTime = 0.3f;
  float _smoothRotationTime = 0.3f;
  bool _initialTransformSet = false;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace spire
