/*
 * Polls the primary pointer and turns its state into tap, move and release events, each carrying
 * the position from PointerPosition. Within one Update a tap is raised before a move and a move
 * before a release, so listeners get them in the order of a real gesture. A camera set before
 * Start is kept; otherwise the main camera is taken.
 */
#include "race/control/mouse_input_controller.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "services/connectivity/no_internet_manager.h"

namespace spire {

void MouseInputController::SetCamera(engine::Camera* camera) { _camera = camera; }

void MouseInputController::Start() {
  if (!_camera) _camera = engine::Camera::main();
}

engine::Vector3 MouseInputController::PointerPosition() const {
  engine::Vector2 screen = engine::Input::mousePosition();
  engine::Camera* camera = _camera.Get();
  if (useScreenSpaceCoordinates || !camera) return engine::Vector3(screen.x, screen.y, 0.0f);
  engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, PlaneDistance));
  engine::Vector3 local = camera->transform().InverseTransformPoint(world);
  // The camera-local point is laid flat, so a local (2, 3) becomes (2, 0, 3).
  return engine::Vector3(local.x, 0.0f, local.y);
}

void MouseInputController::ForcedRelease() { MouseReleaseEvent.Invoke(PointerPosition()); }

// A release always passes, so that a hold begun before the connection dropped does not stay held.
void MouseInputController::Update() {
  const bool allowed = NoInternetManager::ShouldContinueGame();
  if (allowed && engine::Input::GetMouseButtonDown(0)) MouseTapEvent.Invoke(PointerPosition());
  if (allowed && engine::Input::GetMouseButton(0)) MouseMoveEvent.Invoke(PointerPosition());
  if (engine::Input::GetMouseButtonUp(0)) MouseReleaseEvent.Invoke(PointerPosition());
}

}  // namespace spire
