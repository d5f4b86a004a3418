/*
 * Shifts the object from the local position it had in Awake by an amount that depends on the
 * camera's aspect. Placements start from that stored origin, so repeated calls do not add up.
 * Apply runs in Awake and, if asked, in each Update.
 */
#include "race/camera/camera_aspect_ratio_scaler.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"

namespace spire {

void CameraAspectRatioScaler::Configure(const Parts& parts) {
  _camera = parts.camera;
  _referenceResolution = parts.referenceResolution;
  _zoomFactor = parts.zoomFactor;
  _alwaysUpdate = parts.alwaysUpdate;
  _narrowOnly = parts.narrowOnly;
  // Forgets the last placement so that new settings take effect at the next Apply even when the
  // screen is unchanged.
  _placed.reset();
}

void CameraAspectRatioScaler::Awake() {
  _originPosition = transform().localPosition();
  Apply();
}

void CameraAspectRatioScaler::Update() {
  if (_alwaysUpdate) Apply();
}

void CameraAspectRatioScaler::Apply() {
  engine::Camera* camera = _camera.Get();
  if (!camera || _referenceResolution.x == 0.0f || _referenceResolution.y == 0.0f) return;
  const float aspect = camera->aspect();
  if (aspect <= 0.0f) return;
  // The object's own axes in its parent's frame, so a rotated parent (the camera rig) does not skew the move.
  const engine::Quaternion rotation = transform().localRotation();
  if (_placed && _placed->aspect == aspect && _placed->rotation == rotation && _placed->position == transform().localPosition())
    return;
  // The default reference is 1080 / 1920 = 0.5625: an aspect of 0.45 gives k = -0.25, a move
  // backwards for a positive z factor, and 0.75 gives 0.25, a move forwards that narrowOnly cuts
  // to 0.
  float k = 1.0f - (_referenceResolution.x / _referenceResolution.y) / aspect;
  if (_narrowOnly) k = std::min(k, 0.0f);
  transform().SetLocalPosition(_originPosition + rotation * engine::Vector3::forward() * (k * _zoomFactor.z) +
                               rotation * engine::Vector3::right() * (k * _zoomFactor.x) +
                               rotation * engine::Vector3::up() * (k * _zoomFactor.y));
  _placed = Placement{aspect, rotation, transform().localPosition()};
}

}  // namespace spire
