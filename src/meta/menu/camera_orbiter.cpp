/*
 * Turns the target every frame at a rate set by the pointer's distance from where it was pressed,
 * then eases the orbiter's own rotation towards the result.
 */
#include "meta/menu/camera_orbiter.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace spire {

using engine::Input;
using engine::Quaternion;
using engine::Vector3;

void CameraOrbiter::Start() { _startRotation = transform().rotation(); }

void CameraOrbiter::Reset() {
  transform().SetRotation(_startRotation);
  _drag = {};
}

void CameraOrbiter::Update() {
  if (Input::GetMouseButtonDown(0)) {
    _touchPosition = Input::mousePosition();
    _drag = {};
  } else if (Input::GetMouseButtonUp(0)) {
    _drag = {};
  } else if (Input::GetMouseButton(0)) {
    // Measured from the press point and not from the last frame, so a finger held still off that
    // point keeps turning the model: 20 pixels at speed 10 give 200 degrees a second.
    _drag = Input::mousePosition() - _touchPosition;
  }
  engine::GameObject* targetObject = _target.Get();
  if (!targetObject) return;
  engine::Transform* target = &targetObject->transform();
  const float step = engine::Time::deltaTime * speed;
  Quaternion turned = Quaternion::AngleAxis(_drag.x * step, Vector3::up()) * target->rotation();
  turned = Quaternion::AngleAxis(-_drag.y * step, turned * Vector3::right()) * turned;
  // Pitch and yaw of the turned forward; the roll a tilt may have brought in is dropped.
  const Vector3 forward = turned * Vector3::forward();
  // The inner clamp keeps a rounding error just past 1 from turning asin into NaN. Looking up is
  // negative pitch: forward.y of 0.5 gives -30, the default lower limit.
  const float pitch = engine::Mathf::Clamp(-std::asin(engine::Mathf::Clamp(forward.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg,
                                           minMaxAngles.x, minMaxAngles.y);
  const float yaw = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
  const Quaternion upright = Quaternion::Euler(pitch, yaw, 0.0f);
  target->SetRotation(upright);
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), upright, 0.3f));
}

}  // namespace spire
