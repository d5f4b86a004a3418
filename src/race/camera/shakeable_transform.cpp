#include "race/camera/shakeable_transform.h"

#include <cmath>

#include "foundation/math_utility.h"
#include "platform/core/random.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

void ShakeSettings::Offsets(float trauma, float seed, float clock, engine::Vector3& position,
                            engine::Vector3& angles) const {
  const float shake = std::pow(trauma, traumaExponent);
  // Each axis reads its own noise channel; the noise is 0..1, so 2n - 1 swings both ways around rest.
  for (int k = 0; k < 3; ++k) {
    float move = MathUtility::PerlinNoise(seed + k, (clock + 10.0f * (k + 1)) * frequency);
    float turn = MathUtility::PerlinNoise(seed + 3 + k, clock * frequency);
    position[k] = shake * maximumTranslationShake[k] * (2.0f * move - 1.0f);
    angles[k] = shake * maximumAngularShake[k] * (2.0f * turn - 1.0f);
  }
}

void ShakeableTransform::Awake() { _seed = engine::Random::value(); }

void ShakeableTransform::InduceStress(float stress) { trauma = engine::Mathf::Clamp01(trauma + stress); }

void ShakeableTransform::Update() {
  // Without trauma every offset is zero: the noise is not worth reading (and writing the rest pose again
  // changes nothing).
  if (trauma <= 0.0f && settings.traumaExponent > 0.0f) {
    transform().SetLocalPosition(engine::Vector3::zero());
    transform().SetLocalRotation(engine::Quaternion::identity());
    return;
  }
  engine::Vector3 position, angles;
  settings.Offsets(trauma, _seed, engine::Time::time, position, angles);
  transform().SetLocalPosition(position);
  transform().SetLocalEulerAngles(angles);
  trauma = engine::Mathf::Clamp01(trauma - settings.recoverySpeed * engine::Time::deltaTime);
}

}  // namespace spire
