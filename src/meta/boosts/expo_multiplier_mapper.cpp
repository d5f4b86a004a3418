/*
 * Stores both boosts in static fields, so a value set through one mapper is seen by all.
 */
#include "meta/boosts/expo_multiplier_mapper.h"

namespace spire {

void ExpoMultiplierMapper::SetMultiplier(int index, float value) {
  (index == 0 ? speedMultiplier : capacityMultiplier) = value;
}

float ExpoMultiplierMapper::GetMultiplier(int index) const { return index == 0 ? speedMultiplier : capacityMultiplier; }

}  // namespace spire
