/*
 * IsInAB is the union of three cohorts, so a player in the two-rocks or flying-gift cohort passes
 * it as well as the narrower check.
 */
#include "meta/offers/new_rv_ab_helper.h"

#include "foundation/ab_testing.h"

namespace spire {

bool NewRVABHelper::IsInAB() {
  return ABTesting::HasCohorts(ABCohort::NewRVs) || ABTesting::HasCohorts(ABCohort::NewRVsAnd2Rocks) ||
         ABTesting::HasCohorts(ABCohort::NewRVsAndFlyingGift);
}

bool NewRVABHelper::IsIn2RocksAb() { return ABTesting::HasCohorts(ABCohort::NewRVsAnd2Rocks); }

bool NewRVABHelper::IsInFlyingGift() { return ABTesting::HasCohorts(ABCohort::NewRVsAndFlyingGift); }

}  // namespace spire
