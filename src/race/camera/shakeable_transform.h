#pragma once
// Trauma-based camera shake: trauma (0..1) decays over time, and its square drives a smooth noise
// offset of the object's local position and rotation, every frame.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace spire {

// The shake's tuning and its per-frame offset, shared by both shake components.
struct ShakeSettings {
  float frequency = 25.0f;
  engine::Vector3 maximumTranslationShake{0.5f, 0.5f, 0.5f};
  engine::Vector3 maximumAngularShake{2.0f, 2.0f, 2.0f};  // degrees
  float recoverySpeed = 1.5f;                              // trauma lost per second
  float traumaExponent = 2.0f;
  float smallTrauma = 0.3f;
  float middleTrauma = 0.6f;
  float bigTrauma = 1.0f;

  // Local offsets for `trauma` at game clock `clock`, with the noise channel picked by `seed`.
  void Offsets(float trauma, float seed, float clock, engine::Vector3& position, engine::Vector3& angles) const;
};

class ShakeableTransform : public engine::Component {
 public:
  ShakeSettings settings;
  float trauma = 0.0f;

  void AddSmallTrauma() { InduceStress(settings.smallTrauma); }
  void AddMiddleTrauma() { InduceStress(settings.middleTrauma); }
  void AddBigTrauma() { InduceStress(settings.bigTrauma); }
  // Adds trauma, clamped to 1.
  void InduceStress(float stress);
  float Seed() const { return _seed; }

  void Awake() override;
  void Update() override;

 private:
  float _seed = 0.0f;
};

}  // namespace spire
