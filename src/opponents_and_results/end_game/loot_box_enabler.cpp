/*
 * Keeps the cohort test in one static function, which Awake uses to decide whether the object
 * stays active.
 */
#include "opponents_and_results/end_game/loot_box_enabler.h"

#include "foundation/ab_testing.h"
#include "platform/scene/game_object.h"

namespace spire {

bool LootBoxEnabler::IsInAB() { return ABTesting::HasCohorts(ABCohort::Zoning); }

void LootBoxEnabler::Awake() {
  if (!IsInAB()) gameObject().SetActive(false);
}

}  // namespace spire
