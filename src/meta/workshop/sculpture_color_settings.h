#pragma once
// The rock's colours by the number of statues already finished: the parts' base colour and the two
// colours of a knife's hit sparks.
#include <vector>

#include "platform/math/color.h"

namespace spire {

struct SculptureColorSettings {
  std::vector<engine::Color> partColors;
  std::vector<engine::Color> hitParticleInnerColors;  // one for every count 0 … 13
  std::vector<engine::Color> hitParticleRimColors;    // one for every count 0 … 13

  // The workshop's own colours.
  static const SculptureColorSettings& Workshop();
  // The part colour of `readyCount`, the list taken round.
  engine::Color PartColor(int readyCount) const;
  // A spark colour of `readyCount` (clamped into the list).
  static engine::Color HitColor(const std::vector<engine::Color>& colors, int readyCount);
};

}  // namespace spire
