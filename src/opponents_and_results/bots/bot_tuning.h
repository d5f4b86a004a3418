#pragma once
// Per-level tuning of a bot lane, read from the level content.
#include "foundation/float_range.h"

namespace spire {

struct BotTuning {
  float safeDistanceFromBall = 1.0f;               // AIControl: smallest margin of the ball above the knife
  FloatRange startDelayRange{0.5f, 1.0f};          // AIControl: seconds before the first hold
  float stupidity = 0.05f;                         // AIControl: extra slack, times FullyStupidFactor
  FloatRange balancedStartDelayRange{0.1f, 0.3f};  // AIControlV2 / AIControlV3: delay after the start
};

}  // namespace spire
