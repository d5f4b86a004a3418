#pragma once
// The workshop boosts in force, class-wide so any scene reads them: 1 unless a boost's timer runs.
// The workshop multiplier mapper writes them (and asks the upgrade centre to apply a new speed).
namespace spire {

struct WorkshopMultipliers {
  static inline float speedMultiplier = 1.0f;
  static inline float powerMultiplier = 1.0f;
};

}  // namespace spire
