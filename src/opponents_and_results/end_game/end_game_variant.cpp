/*
 * Turns cohort membership into a stage choice; the order of the checks settles it for a player in
 * both cohorts.
 */
#include "opponents_and_results/end_game/end_game_variant.h"

#include "foundation/ab_testing.h"

namespace spire {

EndGameVariant SelectEndGameVariant() {
  if (ABTesting::HasCohorts(ABCohort::NewEndGame)) return EndGameVariant::Rotator;
  if (ABTesting::HasCohorts(ABCohort::ManyBombsEndGame)) return EndGameVariant::MultiplierTower;
  return EndGameVariant::BlockTower;
}

}  // namespace spire
