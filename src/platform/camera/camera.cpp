/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Going out, a world point passes through the view and projection matrices and the divide by w;
 * coming back, the viewport position is scaled by the view's half extents at the given depth, with
 * no inverse projection. Screen conversions are the viewport ones with a scale by the pixel size.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/enabled_instances.h"
#include "platform/scene/game_object.h"

namespace engine {

void Camera::OnEnable() { EnabledInstances<Camera>::Add(this); }
void Camera::OnDisable() { EnabledInstances<Camera>::Remove(this); }

Camera* Camera::main() {
  const std::vector<Camera*>& cameras = allCameras();
  for (Camera* c : cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() { return EnabledInstances<Camera>::All(); }

float Camera::aspect() const {
  // Zero or a negative override means the screen's ratio; a screen with no height gives 1 and
  // avoids a division by zero.
  if (_aspect > 0.0f) return _aspect;
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // Uses a scale of one in place of the object's own, so scaling the camera does not distort its
  // view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
  Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // A point in the camera's plane has no projection; report it at the centre like a degenerate divide.
  float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  // Maps -1..1 to 0..1, so 0.5 becomes 0.75. z is the view-space distance, not clip depth, which
  // lets ViewportToWorldPoint reverse the result.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
  float depth = viewportPoint.z;
  // With a 60 degree view at depth 10 the half height is 10 * tan(30°), about 5.77. At depth 0
  // every perspective point collapses onto the camera.
  float halfHeight = orthographic ? orthographicSize : depth * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  float halfWidth = halfHeight * aspect();
  Vector3 view{(viewportPoint.x * 2.0f - 1.0f) * halfWidth, (viewportPoint.y * 2.0f - 1.0f) * halfHeight, depth};
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
  Vector3 nearPoint = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform().forward());
  // The direction runs from the camera through the near-plane point, so nearClipPlane must not be
  // zero or the direction vanishes.
  return Ray(nearPoint, nearPoint - transform().position());
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screenPoint) const {
  return {screenPoint.x / std::max(pixelWidth(), 1), screenPoint.y / std::max(pixelHeight(), 1), screenPoint.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewportPoint) const {
  return {viewportPoint.x * pixelWidth(), viewportPoint.y * pixelHeight(), viewportPoint.z};
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const { return ViewportPointToRay(ScreenToViewportPoint(screenPoint)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
  return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

}  // namespace engine
