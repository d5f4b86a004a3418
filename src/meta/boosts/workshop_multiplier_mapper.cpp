/*
 * Both methods route by index to two class-wide floats, and only a write to index 0 notifies
 * listeners.
 */
#include "meta/boosts/workshop_multiplier_mapper.h"

namespace spire {

void WorkshopMultiplierMapper::SetMultiplier(int index, float value) {
  if (index != 0) {
    powerMultiplier = value;
    return;
  }
  speedMultiplier = value;
  SpeedMultiplierChangedEvent.Invoke();
}

float WorkshopMultiplierMapper::GetMultiplier(int index) const { return index == 0 ? speedMultiplier : powerMultiplier; }

}  // namespace spire
