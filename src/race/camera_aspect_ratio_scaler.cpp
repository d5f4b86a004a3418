/*
 * Shifts its object from the original local position according to how far the camera's aspect
 * departs from a reference aspect, in Awake and, if asked, every frame.
 */
#include "race/camera_aspect_ratio_scaler.h"

#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"

namespace spire {

void CameraAspectRatioScaler::Configure(const Parts& parts) {
  _camera = parts.camera;
  _referenceResolution = parts.referenceResolution;
  _zoomFactor = parts.zoomFactor;
  _alwaysUpdate = parts.alwaysUpdate;
}

void CameraAspectRatioScaler::Awake() {
  // Every Apply starts from this position, so repeated calls do not accumulate.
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
  // Zero at the reference aspect. A 1000 by 2000 reference and an aspect of 0.4 give 1 - 0.5 / 0.4
  // = -0.25.
  const float k = 1.0f - (_referenceResolution.x / _referenceResolution.y) / aspect;
  transform().SetLocalPosition(_originPosition + transform().forward() * (k * _zoomFactor.z) +
                               transform().right() * (k * _zoomFactor.x) + transform().up() * (k * _zoomFactor.y));
}

}  // namespace spire
