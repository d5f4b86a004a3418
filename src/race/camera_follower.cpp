/*
 * Follows the current knife of the player's lane with a smoothed position and rotation. Level
 * events choose the target rotation and offset, and LateUpdate works out a destination from the
 * followed point plus that offset, then eases towards it. When no point or offset is available,
 * the last destination stays in force, so the camera settles there. The first level load places
 * the camera at once; later loads let it glide.
 */
#include "race/camera_follower.h"

#include "foundation/ab_testing.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "race/game_manager.h"
#include "race/knife.h"
#include "race/knives.h"
#include "race/level_complete_detector.h"
#include "race/level_environment.h"
#include "race/level_manager.h"
#include "race/zone.h"

namespace spire {

namespace {
// Aims at the nearest equivalent of the target angle, so the turn takes the short way round: from
// 350 to 10 degrees the difference is 20 and the goal becomes 370, not a swing back through 340
// degrees.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
  return engine::Mathf::SmoothDamp(current, current + engine::Mathf::DeltaAngle(current, target), velocity,
                                   smoothTime, dt);
}
}  // namespace

void CameraFollower::Configure(const CameraSettings& onePole, const CameraSettings& cameraV2) {
  _onePoleCfg = onePole;
  _cameraV2Cfg = cameraV2;
}

void CameraFollower::Awake() {
  Singleton::Awake();
  // The placement is copied here once, so Configure has to come first and a later call does not
  // change the normal placement.
  _settings = ABTesting::HasCohorts(ABCohort::CameraV2) ? _cameraV2Cfg : _onePoleCfg;
  _offset = _settings.offset;
  _smoothTime = _settings.smoothTime;
  _smoothRotationTime = _settings.smoothRotationTime;
  _targetRotation = _initalRotation = _settings.startRotation;
  // The managers are built before the camera; the first level is loaded by the game manager's Start.
  _levelManager = LevelManager::Instance();
  if (LevelManager* levels = _levelManager.Get())
    _subscriptions.push_back(levels->LevelLoadedEvent.Subscribe([this] {
      // Runs before the initial jump, which uses the target rotation set by it.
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
  // A bonus level takes its rotation from the one-pole placement in either cohort, as Offset does
  // for the offset. The smooth times are reset too, which drops values set during the previous
  // level.
  _targetRotation = _initalRotation = IsBonusLevel() ? _onePoleCfg.rotation : _settings.startRotation;
  _smoothTime = _settings.smoothTime;
  _smoothRotationTime = _settings.smoothRotationTime;
}

void CameraFollower::OnLevelStart() {
  _targetRotation = _initalRotation = IsBonusLevel() ? _onePoleCfg.rotation : _settings.rotation;
  // Discards an offset set through SetTargetOffset before the start.
  _offset = _settings.offset;
}

void CameraFollower::SetInitalTransform() {
  _initialTransformSet = true;
  CalculateMoveToPosition();
  transform().SetPosition(_moveToPosition);
  transform().SetEulerAngles(_targetRotation);
  // Leftover velocity would make the next SmoothDamp drift away from the pose just set.
  _smoothPositionVelocity = {};
  _smoothRotationVelocity = {};
}

void CameraFollower::StartFollowAgain() {
  _shouldFollow = true;
  // Drops a rotation set through SetTargetRotation and returns to the one chosen by the last level
  // event; offset and smooth times stay as they are.
  _targetRotation = _initalRotation;
}

bool CameraFollower::IsNearTarget() const {
  // Comparing squares saves a root; the limit is about 1.41 units.
  return (transform().position() - _moveToPosition).sqrMagnitude() < 2.0f;
}

std::optional<engine::Vector3> CameraFollower::Offset() const {
  if (!YourZone()) return std::nullopt;
  if (IsBonusLevel()) return _onePoleCfg.offset;
  GameManager* game = GameManager::Instance();
  return game && game->IsGameStarted() ? _offset : _settings.startOffset;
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
    // Without a current knife the offset is subtracted here and added again in
    // CalculateMoveToPosition, so the destination keeps the camera's own x and z and only the
    // height follows the last used knife.
    engine::Vector3 p = current ? current->transform().position() : transform().position() - *offset;
    p.y = lastUsed->transform().position().y;
    return p;
  }
  if (!current) return std::nullopt;
  return current->transform().position();
}

std::optional<engine::Vector3> CameraFollower::GetFollowPosition() const {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  // No follow point once the game is over, which freezes the destination where it was.
  if (detector && detector->IsGameOver()) return std::nullopt;
  return TargetPosition();
}

void CameraFollower::CalculateMoveToPosition() {
  std::optional<engine::Vector3> follow = GetFollowPosition();
  std::optional<engine::Vector3> offset = Offset();
  if (follow && offset) _moveToPosition = *follow + *offset;
}

void CameraFollower::LateUpdate() {
  if (_shouldFollow) CalculateMoveToPosition();
  const float dt = engine::Time::deltaTime;
  transform().SetPosition(engine::Vector3::SmoothDamp(transform().position(), _moveToPosition,
                                                      _smoothPositionVelocity, _smoothTime, dt));
  // Rotation stops while time is practically halted; the position step above has already run.
  if (!_shouldRotate || engine::Time::timeScale <= 0.01f) return;
  engine::Vector3 angles = transform().eulerAngles();
  angles.x = SmoothDampAngle(angles.x, _targetRotation.x, _smoothRotationVelocity.x, _smoothRotationTime, dt);
  angles.y = SmoothDampAngle(angles.y, _targetRotation.y, _smoothRotationVelocity.y, _smoothRotationTime, dt);
  angles.z = SmoothDampAngle(angles.z, _targetRotation.z, _smoothRotationVelocity.z, _smoothRotationTime, dt);
  transform().SetEulerAngles(angles);
}

}  // namespace spire
