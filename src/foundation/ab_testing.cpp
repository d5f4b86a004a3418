/*
 * Holds a single cohort mask on a singleton that survives scene loads; with no live instance, Init
 * changes nothing.
 */
#include "foundation/ab_testing.h"

namespace spire {

void ABTesting::Awake() {
  Singleton::Awake();
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

int32_t ABTesting::Cohorts() {
  ABTesting* instance = Instance();
  return instance ? instance->_cohorts : 0;
}

// The complement keeps requested flags that are missing: 6 against a mask of 2 leaves 4.
bool ABTesting::HasCohorts(ABCohort cohorts) { return (static_cast<int32_t>(cohorts) & ~Cohorts()) == 0; }

bool ABTesting::IsInCombinedAb() { return HasCohorts(ABCohort::CombinedABs); }

void ABTesting::Init(int32_t cohorts) {
  if (ABTesting* instance = Instance()) instance->_cohorts = cohorts;
}

}  // namespace spire
