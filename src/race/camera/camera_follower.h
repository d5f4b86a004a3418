#pragma once
// The race camera rig: rides beside the player's lane and follows the knife in hand, easing position,
// rotation and field of view; pulls back during the classic ball fever, parks at a bonus stage's camera
// point, and carries the shaking child. Its distance to its destination gates the race's first touch.
#include <optional>
#include <vector>

#include "foundation/singleton.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "race/camera/camera_settings.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace spire {

class LevelManager;
class ShakeableTransform;
class Zone;

class CameraFollower : public Singleton<CameraFollower> {
 public:
  // Field of view added at the widest fever view, and the widest classic fever gap it is reached at.
  static constexpr float FeverFovIncrease = 10.0f;
  static constexpr float MaxFeverGap = 10.0f;

  // What the scene sets before the rig awakes.
  struct Parts {
    engine::Camera* camera = nullptr;                   // on the shaking child
    ShakeableTransform* shakeableTransform = nullptr;
    CameraSettings onePole;                             // the normal placement
    CameraSettings cameraV2;                            // the placement of cohort CameraV2
  };
  void Configure(const Parts& parts);

  // The camera is within squared distance 2 of its destination.
  bool IsNearTarget() const;
  // The player's lane is a bonus lane and the level has no opponent lane.
  bool IsBonusLevel() const;
  bool ShouldFollow() const { return _shouldFollow; }
  // The offset from the followed point; also picks the field of view it wants (classic fever pull-back).
  std::optional<engine::Vector3> Offset() const;
  std::optional<engine::Vector3> TargetPosition() const;
  // The target with the axes that are not followed set to 0; none once the race is over.
  std::optional<engine::Vector3> GetFollowPosition() const;
  void CalculateMoveToPosition();
  // Jumps to the destination and the target rotation at once.
  void SetInitalTransform();
  // After `delay` seconds of real time, stops following and eases to `point`'s pose (bonus stages).
  void StopFollowingAndGoTo(engine::Transform* point, float delay);
  void StartFollowAgain();
  void SetTargetRotation(engine::Vector3 angles) { _targetRotation = angles; }
  void SetTargetOffset(engine::Vector3 offset) { _offset = offset; }
  void SetMovementSmoothTime(float seconds) { _smoothTime = seconds; }
  void SetRotationSmoothTime(float seconds) { _smoothRotationTime = seconds; }
  ShakeableTransform* GetShakeable() const { return _shakeableTransform.Get(); }
  engine::Camera* GetCamera() const { return _camera.Get(); }
  engine::Vector3 MoveToPosition() const { return _moveToPosition; }
  engine::Vector3 TargetRotation() const { return _targetRotation; }
  float DesiredFOV() const { return _desiredFOV; }
  bool FollowsZ() const { return _followZ; }
  const CameraSettings& Settings() const { return _settings; }

  void Awake() override;
  void LateUpdate() override;

 private:
  Zone* YourZone() const;
  void OnLevelLoaded();
  void OnLevelStart();
  void UpdateFieldOfView();
  engine::Routine GoToLater(engine::Ref<engine::GameObject> point, float delay);
  engine::Routine ClearFollowZLater();

  engine::Ref<engine::Camera> _camera;
  engine::Ref<ShakeableTransform> _shakeableTransform;
  CameraSettings _onePoleCfg;
  CameraSettings _cameraV2Cfg;
  CameraSettings _settings;
  float _maxSpeed = 100.0f;
  bool _shouldFollow = true;
  bool _shouldRotate = true;
  bool _followX = true;
  bool _followY = true;
  bool _followZ = true;
  engine::Ref<LevelManager> _levelManager;
  engine::Vector3 _smoothPositionVelocity;
  engine::Vector3 _smoothRotationVelocity;
  // The Euler angles the smoothing wrote last and the rotation they made.
  engine::Vector3 _anglesWritten;
  engine::Quaternion _rotationWritten{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 _moveToPosition;
  engine::Vector3 _initalRotation;
  engine::Vector3 _targetRotation;
  engine::Vector3 _offset;
  float _smoothTime = 0.3f;
  float _smoothRotationTime = 0.3f;
  float _initialCameraFOV = 60.0f;
  mutable float _desiredFOV = 60.0f;  // chosen while the offset is worked out
  bool _initialTransformSet = false;
  engine::RoutineHandle _goTo;
  engine::RoutineHandle _followZRoutine;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace spire
