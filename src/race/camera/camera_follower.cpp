/*
 * Works out a destination in LateUpdate as a followed point plus an offset, then eases position,
 * field of view and rotation towards their targets. Level events choose the settings and target
 * angles, and the first loaded level snaps the rig into place instead of easing it.
 * StopFollowingAndGoTo holds the destination at a given point until StartFollowAgain. When the
 * lane or a needed knife is missing, the position helpers return no value and the last destination
 * stands.
 */
#include "race/camera/camera_follower.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/ab_testing.h"
#include "meta/onboarding/hold_tutorial_manager.h"
#include "platform/camera/camera.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/ball/ball.h"
#include "race/fever/fever_rules.h"
#include "race/flow/game_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/camera/shakeable_transform.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
constexpr float NewFeverFovEase = 0.05f;
constexpr float ClassicFovEase = 0.3f;

// Turns the short way round by moving the target next to the current angle: from 350 to 10 the
// difference is 20, so it eases towards 370 rather than back through 180.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  return engine::Mathf::SmoothDamp(current, current + engine::Mathf::DeltaAngle(current, target), velocity,
                                   smoothTime, dt);
}
}  // namespace

void CameraFollower::Configure(const Parts& parts) {
  _camera = parts.camera;
  _shakeableTransform = parts.shakeableTransform;
  _onePoleCfg = parts.onePole;
  _cameraV2Cfg = parts.cameraV2;
}

void CameraFollower::Awake() {
  Singleton::Awake();
  if (engine::Camera* camera = _camera.Get()) _initialCameraFOV = camera->fieldOfView;
  _desiredFOV = _initialCameraFOV;
  _settings = ABTesting::HasCohorts(ABCohort::CameraV2) ? _cameraV2Cfg : _onePoleCfg;
  _offset = _settings.offset;
  _smoothTime = _settings.smoothTime;
  _smoothRotationTime = _settings.smoothRotationTime;
  _targetRotation = _initalRotation = _settings.startRotation;
  // The managers are built before the camera; the first level is loaded by the game manager's Start.
  _levelManager = LevelManager::Instance();
  if (LevelManager* levels = _levelManager.Get())
    _subscriptions.push_back(levels->LevelLoadedEvent.Subscribe([this] {
      // The level's target rotation must be set first, because the snap copies it. Later levels
      // skip the snap and are eased to.
      OnLevelLoaded();
      if (!_initialTransformSet) SetInitalTransform();
    }));
  if (GameManager* game = GameManager::Instance())
    _subscriptions.push_back(game->LevelStartEvent.Subscribe([this](int) { OnLevelStart(); }));
}

Zone* CameraFollower::YourZone() const {
  LevelManager* levels = _levelManager.Get();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  return environment ? environment->YourZone() : nullptr;
}

bool CameraFollower::IsBonusLevel() const {
  LevelManager* levels = _levelManager.Get();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  Zone* yours = environment ? environment->YourZone() : nullptr;
  return yours && yours->IsBonus() && !environment->OpponentZone();
}

void CameraFollower::OnLevelLoaded() {
  // A bonus level takes its angles from the one-pole settings even when the CameraV2 settings are
  // in use.
  _targetRotation = _initalRotation = IsBonusLevel() ? _onePoleCfg.rotation : _settings.startRotation;
  _smoothTime = _settings.smoothTime;
  _smoothRotationTime = _settings.smoothRotationTime;
}

void CameraFollower::OnLevelStart() {
  _targetRotation = _initalRotation = IsBonusLevel() ? _onePoleCfg.rotation : _settings.rotation;
  _offset = _settings.offset;
  LevelManager* levels = _levelManager.Get();
  // A clear still pending from an earlier start would otherwise switch z following off during this
  // level.
  StopCoroutine(_followZRoutine);
  if (HoldTutorialManager::IsInAB() && levels && levels->CurrentLevel() == 1)
    _followZRoutine = StartCoroutine(ClearFollowZLater());
  else
    _followZ = true;
}

engine::Routine CameraFollower::ClearFollowZLater() {
  co_await engine::WaitForSecondsRealtime{0.1f};
  // From here the followed z counts as 0, so the camera's z destination comes from the offset
  // alone.
  _followZ = false;
}

void CameraFollower::SetInitalTransform() {
  _initialTransformSet = true;
  CalculateMoveToPosition();
  transform().SetPosition(_moveToPosition);
  transform().SetEulerAngles(_targetRotation);
  // Speed left over from earlier easing would carry the camera past the pose it was just placed
  // in.
  _smoothPositionVelocity = {};
  _smoothRotationVelocity = {};
}

void CameraFollower::StopFollowingAndGoTo(engine::Transform* point, float delay) {
  if (!point) return;
  // The latest request wins: an earlier one still waiting must not redirect the camera afterwards.
  StopCoroutine(_goTo);
  _goTo = StartCoroutine(GoToLater(engine::Ref<engine::GameObject>(&point->gameObject()), delay));
}

engine::Routine CameraFollower::GoToLater(engine::Ref<engine::GameObject> point, float delay) {
  co_await engine::WaitForSecondsRealtime{delay};
  // The point is held as a reference across the wait; if it is gone by then, the camera simply
  // keeps following.
  if (!point) co_return;
  // With following off, LateUpdate no longer recalculates the destination, so the values set below
  // last. The field of view is reset by hand because Offset, which normally picks it, is no longer
  // called from there.
  _shouldFollow = false;
  _moveToPosition = point->transform().position();
  _targetRotation = point->transform().eulerAngles();
  _desiredFOV = _initialCameraFOV;
}

void CameraFollower::StartFollowAgain() {
  StopCoroutine(_goTo);
  _shouldFollow = true;
  _targetRotation = _initalRotation;
}

bool CameraFollower::IsNearTarget() const {
  return (transform().position() - _moveToPosition).sqrMagnitude() < 2.0f;
}

std::optional<engine::Vector3> CameraFollower::Offset() const {
  Zone* zone = YourZone();
  if (!zone) return std::nullopt;
  // Three bases: the start offset until the game has started, then the adjustable one that
  // SetTargetOffset changes, and the one-pole offset on bonus levels at either time.
  engine::Vector3 base = _settings.startOffset;
  if (IsBonusLevel()) {
    base = _onePoleCfg.offset;
  } else if (GameManager* game = GameManager::Instance(); game && game->IsGameStarted()) {
    base = _offset;
  }
  Ball* ball = zone->GetBall();
  if (FeverRules::IsInAB() || !ball || !zone->InFeverMode() || zone->IsBonus()) {
    _desiredFOV = _initialCameraFOV;
    return base;
  }
  // Classic ball fever: the higher the ball flies above the knife in hand, the wider and farther the view.
  Knives* knives = zone->GetKnives();
  Knife* knife = knives ? knives->Current() : nullptr;
  if (!knife) return std::nullopt;
  // A ball 8 above the knife gives a gap of 4 and 10 * 0.8 = 8 more degrees. The widening is full
  // at a gap of 5, while the raise and pull-back go on growing up to 10.
  const float gap =
      std::min((ball->transform().position().y - knife->transform().position().y) / 2.0f, MaxFeverGap);
  _desiredFOV = _initialCameraFOV + FeverFovIncrease * engine::Mathf::Clamp01(gap / 5.0f);
  engine::Camera* camera = _camera.Get();
  const float fov = camera ? camera->fieldOfView : _initialCameraFOV;
  const engine::Vector3 forward = camera ? camera->transform().forward() : transform().forward();
  // Dividing by the tangent of half the view angle shortens the pull-back as the view widens: a
  // gap of 4 gives about 2.1 units at 60 degrees.
  return base + engine::Vector3(0.0f, gap, 0.0f) -
         forward * (0.3f * gap / std::tan(fov * 0.5f * engine::Mathf::Deg2Rad));
}

std::optional<engine::Vector3> CameraFollower::TargetPosition() const {
  Zone* zone = YourZone();
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  if (!knives) return std::nullopt;
  Knife* current = knives->Current();
  if (zone->KnivesUndoIsInProcess()) {
    // While knives are taken back, hold the height of the last one still standing.
    std::optional<engine::Vector3> offset = Offset();
    Knife* lastUsed = knives->LastUsed();
    if (!offset || !lastUsed) return std::nullopt;
    // With no knife in hand, the offset is taken off the camera's own position; adding it back
    // later leaves the camera where it is on the followed axes, apart from the height set next.
    engine::Vector3 p = current ? current->transform().position() : transform().position() - *offset;
    p.y = lastUsed->transform().position().y;
    return p;
  }
  if (!current) return std::nullopt;
  return current->transform().position();
}

std::optional<engine::Vector3> CameraFollower::GetFollowPosition() const {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  if (detector && detector->IsGameOver()) return std::nullopt;
  std::optional<engine::Vector3> target = TargetPosition();
  if (!target) return std::nullopt;
  return engine::Vector3(_followX ? target->x : 0.0f, _followY ? target->y : 0.0f, _followZ ? target->z : 0.0f);
}

void CameraFollower::CalculateMoveToPosition() {
  std::optional<engine::Vector3> follow = GetFollowPosition();
  // Called even when there is no follow position, since it also chooses the desired field of view.
  std::optional<engine::Vector3> offset = Offset();
  if (follow && offset) _moveToPosition = *follow + *offset;
}

void CameraFollower::UpdateFieldOfView() {
  engine::Camera* camera = _camera.Get();
  if (!camera) return;
  float ease = ClassicFovEase;
  if (FeverRules::IsInAB()) {
    Zone* zone = YourZone();
    // Under these rules this overrides whatever Offset chose, so the view widens by a fixed amount
    // during fever, whatever the ball's height.
    _desiredFOV = _initialCameraFOV + (zone && zone->InFeverMode() ? FeverFovIncrease : 0.0f);
    ease = NewFeverFovEase;
  }
  // Closes a fixed share of the remaining difference per call: from 60 towards 70 at 0.3 it
  // reaches 63, then 65.1.
  camera->fieldOfView += (_desiredFOV - camera->fieldOfView) * ease;
}

void CameraFollower::LateUpdate() {
  if (_shouldFollow) CalculateMoveToPosition();
  const float dt = engine::Time::deltaTime;
  transform().SetPosition(engine::Vector3::SmoothDamp(transform().position(), _moveToPosition,
                                                      _smoothPositionVelocity, _smoothTime, dt, _maxSpeed));
  UpdateFieldOfView();
  // Only rotation stops while time is nearly frozen; position and field of view have already been
  // handled above.
  if (!_shouldRotate || engine::Time::timeScale <= 0.01f) return;
  // The angles written last frame stand for the rotation while nothing else has turned the camera:
  // reading them back from the rotation every frame cost more than the rest of the follow.
  const engine::Quaternion rotation = transform().rotation();
  // The comparison is bit for bit, so any outside turn makes it read the real angles. The all-zero
  // start value is no valid rotation, which makes the first frame read them too.
  engine::Vector3 angles = std::memcmp(&rotation, &_rotationWritten, sizeof rotation) == 0 ? _anglesWritten
                                                                                          : rotation.eulerAngles();
  angles.x = SmoothDampAngle(angles.x, _targetRotation.x, _smoothRotationVelocity.x, _smoothRotationTime, dt);
  angles.y = SmoothDampAngle(angles.y, _targetRotation.y, _smoothRotationVelocity.y, _smoothRotationTime, dt);
  angles.z = SmoothDampAngle(angles.z, _targetRotation.z, _smoothRotationVelocity.z, _smoothRotationTime, dt);
  transform().SetEulerAngles(angles);
  _anglesWritten = angles;
  // Read back from the transform, not computed here, so that next frame's comparison is against
  // exactly what the transform reports.
  _rotationWritten = transform().rotation();
}

}  // namespace spire
