#pragma once
// A uniform random point inside the unit sphere, from the game's seeded generator.
#include "platform/core/random.h"
#include "platform/math/vector.h"

namespace spire {

inline engine::Vector3 InsideUnitSphere() {
  while (true) {
    engine::Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace spire
