#pragma once
// The player's A/B cohort mask, fixed at boot and kept across scene loads; every experiment asks HasCohorts.
#include <cstdint>

#include "foundation/ab_cohort.h"
#include "foundation/singleton.h"

namespace spire {

class ABTesting : public Singleton<ABTesting> {
 public:
  // The mask of the live instance, or 0 (Control) when there is none.
  static int32_t Cohorts();
  // True when every flag of `cohorts` is set; always true for Control.
  static bool HasCohorts(ABCohort cohorts);
  // True in the CombinedABs cohort, which the fever, hold-tutorial and upgrade experiments also count as theirs.
  static bool IsInCombinedAb();
  // Stores the mask in the live instance (nothing without one).
  static void Init(int32_t cohorts);

  void Awake() override;

 private:
  int32_t _cohorts = 0;
};

}  // namespace spire
