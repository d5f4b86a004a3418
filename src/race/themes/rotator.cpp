/*
 * Adds a small turn each frame to whatever local rotation the object has.
 */
#include "race/themes/rotator.h"

#include "platform/math/quaternion.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace spire {

void Rotator::SetInitialPhaseShift(float shift) {
  // Replaces the whole local rotation, so any earlier tilt or turn is lost.
  transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, shift, 0.0f));
}

void Rotator::Update() {
  const float delta = _settings.isTimeScaleIndependent ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
  // The minus sign reverses positive speeds: 90 degrees per second at factor 1 over 0.02 seconds
  // gives -1.8 degrees.
  const float degrees = -(_settings.speedFactor * _settings.rotationAnglePerSecond * delta);
  transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::AngleAxis(degrees, _settings.axis));
}

}  // namespace spire
