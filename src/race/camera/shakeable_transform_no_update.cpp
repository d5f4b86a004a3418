/*
 * Shakes an object around its rest pose in a routine that lasts only while trauma is above zero. A
 * new trauma value set during a shake is picked up by the running loop.
 */
#include "race/camera/shakeable_transform_no_update.h"

#include "platform/core/random.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

void ShakeableTransformNoUpdate::Awake() { _seed = engine::Random::value(); }

void ShakeableTransformNoUpdate::SetStress(float value) { trauma = engine::Mathf::Clamp01(value); }

void ShakeableTransformNoUpdate::DoCustomTrauma(float value) {
  SetStress(value);
  if (!IsShaking()) _processRoutine = StartCoroutine(Process());
}

engine::Routine ShakeableTransformNoUpdate::Process() {
  // Read once before the first offset, so that the offsets do not pile up from frame to frame.
  const engine::Vector3 restPosition = transform().localPosition();
  const engine::Vector3 restAngles = transform().localEulerAngles();
  while (trauma > 0.0f) {
    engine::Vector3 position, angles;
    settings.Offsets(trauma, _seed, engine::Time::time, position, angles);
    transform().SetLocalPosition(restPosition + position);
    transform().SetLocalEulerAngles(restAngles + angles);
    // With a recovery speed of 1.5, a trauma of 1 lasts about 0.67 seconds.
    trauma = engine::Mathf::Clamp01(trauma - settings.recoverySpeed * engine::Time::deltaTime);
    co_await engine::NextFrame{};
  }
  transform().SetLocalPosition(restPosition);
  transform().SetLocalEulerAngles(restAngles);
}

}  // namespace spire
