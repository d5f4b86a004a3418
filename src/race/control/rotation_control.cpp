/*
 * Turns pointer drags into rotation of its own object. A press stores where it began, the drag
 * starts once the pointer has moved far enough from there, and from then on each frame's movement
 * is applied. Release clears all three pieces of drag state together.
 */
#include "race/control/rotation_control.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "services/connectivity/no_internet_manager.h"

namespace spire {

void RotationControl::SetCamera(engine::Camera* camera) { _camera = camera; }

void RotationControl::Start() {
  if (!_camera) _camera = engine::Camera::main();
}

void RotationControl::Update() {
  engine::Vector2 pointer = engine::Input::mousePosition();
  engine::Vector3 position(pointer.x, pointer.y, 0.0f);
  float width = static_cast<float>(engine::Screen::width > 0 ? engine::Screen::width : 1);

  // Without play allowed a press turns nothing; a release still ends the drag.
  const bool allowed = NoInternetManager::ShouldContinueGame();
  if (allowed && engine::Input::GetMouseButtonDown(0)) _touchDownPosition = position;

  if (allowed && engine::Input::GetMouseButton(0) && _touchDownPosition) {
    if (!_controlStarted) {
      engine::Vector3 moved = (position - *_touchDownPosition) / width;
      // The threshold is compared with a squared distance: 0.001 means about 3.2% of the screen
      // width, or 32 pixels of 1000.
      _controlStarted = moved.sqrMagnitude() > _startThreshold;
    }
    if (_controlStarted && _lastMousePosition) {
      engine::Vector3 delta = position - *_lastMousePosition;
      // Dragging 100 pixels right on a 1000 pixel screen gives -0.1 here, so -20 degrees about the
      // camera's up axis.
      engine::Vector3 angles(delta.y / width, -delta.x / width, 0.0f);
      engine::Camera* camera = _camera.Get();
      engine::Vector3 turned = camera ? camera->transform().rotation() * angles : angles;
      transform().Rotate(turned * RotationSpeed, true);
    }
    _lastMousePosition = position;
  }

  if (engine::Input::GetMouseButtonUp(0)) {
    _controlStarted = false;
    _lastMousePosition.reset();
    _touchDownPosition.reset();
  }
}

}  // namespace spire
