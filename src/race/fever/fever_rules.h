#pragma once
// Which fever rules the race plays by: the new gauge-driven fever or the classic ball fever.
#include "foundation/ab_testing.h"

namespace spire::FeverRules {

// The new fever rules: cohort ManyBombsFever, or the combined experiment.
inline bool IsInAB() { return ABTesting::HasCohorts(ABCohort::ManyBombsFever) || ABTesting::IsInCombinedAb(); }

}  // namespace spire::FeverRules
