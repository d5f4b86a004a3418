#pragma once
// Randomness for visual effects only (particles, shatter planes), kept apart from the game's seeded
// generator so that tuning an effect never changes how a seeded run plays.
#include <cstdint>

#include "platform/math/vector.h"

namespace engine::EffectRandom {

void InitState(uint64_t seed);
float Value();                        // [0, 1)
float Range(float min, float max);
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();

}  // namespace engine::EffectRandom
