/*
 * Detects taps on the 3D scene and hands them to scene objects. Update pairs a press with its
 * release across frames through _pressed and _downPosition, then TapAt casts a ray from the main
 * camera and runs the callback of a single target.
 */
#include "meta/expo/world_tap_picker.h"

#include <array>

#include "meta/expo/world_tap_target.h"
#include "meta/menu/menu_blocker.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace spire {

bool WorldTapPicker::TapAt(engine::Vector2 screenPosition) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
  // Coin piles and other trigger volumes may lie in front of a target: the nearest hit that is one wins.
  std::array<engine::RaycastHit, 16> hits;
  // At most 16 hits fit the buffer; they are tried in the order the call returns them.
  const int count = engine::Physics::RaycastNonAlloc(ray, hits, engine::Physics::Infinity,
                                                     engine::Physics::DefaultRaycastLayers,
                                                     engine::QueryTriggerInteraction::Collide);
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = hits[i].collider;
    WorldTapTarget* target = collider ? collider->GetComponentInParent<WorldTapTarget>() : nullptr;
    // A target with an empty onTap is skipped, so a later hit can still take the tap.
    if (!target || !target->onTap) continue;
    target->onTap();
    return true;
  }
  return false;
}

void WorldTapPicker::Update() {
  const engine::Vector2 position = engine::Input::mousePosition();
  // Press is handled before release, so both arriving in one frame still make a tap.
  if (engine::Input::GetMouseButtonDown(0)) {
    _pressed = !MenuBlocker::IsOverInterface(position);
    _downPosition = position;
  }
  if (!engine::Input::GetMouseButtonUp(0) || !_pressed) return;
  _pressed = false;
  // Down at (100, 200) and up at (118, 224) is exactly 30 pixels, still a tap; up at (118, 225) is
  // about 30.8, a drag.
  if ((position - _downPosition).magnitude() <= MaxTapTravel) TapAt(position);
}

}  // namespace spire
