#pragma once
// A perspective (or orthographic) camera: its matrices and the conversions between screen, viewport
// and world space. Pure mathematics, so headless runs pick and project the same way the window does.
// View space is left-handed with the camera looking down +z; the projection maps to OpenGL clip space.
#include <vector>

#include "platform/camera/plane.h"
#include "platform/camera/ray.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/scene/component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;    // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
  float depth = 0.0f;           // cameras draw in increasing depth

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
  static Camera* main();
  // Enabled cameras in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  // Width over height: the screen's, unless set with SetAspect.
  float aspect() const;
  void SetAspect(float aspect) { _aspect = aspect; }
  void ResetAspect() { _aspect = 0.0f; }
  int pixelWidth() const;   // engine::Screen::width
  int pixelHeight() const;  // engine::Screen::height

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;  // the view matrix: world to the camera's left-handed frame
  Matrix4x4 cameraToWorldMatrix() const;

  // Screen points are pixels with y from the bottom; z is the distance in front of the camera.
  Ray ScreenPointToRay(Vector3 screenPoint) const;
  Ray ViewportPointToRay(Vector3 viewportPoint) const;
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
  Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
  Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float _aspect = 0.0f;  // 0 follows the screen
};

}  // namespace engine
