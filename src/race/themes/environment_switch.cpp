/*
 * Asks for the cohort on every call instead of storing the choice, so Configure must supply both
 * variants; the reference chosen may still be empty.
 */
#include "race/themes/environment_switch.h"

#include "foundation/ab_testing.h"
#include "race/themes/environment_switch_variant.h"

namespace spire {

void EnvironmentSwitch::Configure(EnvironmentSwitchVariant* newVariant, EnvironmentSwitchVariant* oldVariant) {
  _newVariant = newVariant;
  _oldVariant = oldVariant;
}

EnvironmentSwitchVariant* EnvironmentSwitch::Current() const {
  return ABTesting::HasCohorts(ABCohort::Zoning) ? _newVariant.Get() : _oldVariant.Get();
}

}  // namespace spire
