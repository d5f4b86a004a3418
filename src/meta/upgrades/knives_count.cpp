#include "meta/upgrades/knives_count.h"

namespace spire {

int KnivesCount::BudgetFor(int levelIndex, int targetHeights, bool finishHasEndGame) {
  if (levelIndex == 0) return 101;
  // The second bonus-stage variant's tower has 10 blocks below level index 10, else 20.
  int bonusBlocks = finishHasEndGame ? (levelIndex < 10 ? 10 : 20) + 1 : 0;
  int early = levelIndex < 5 ? 10 : 0;
  return targetHeights + bonusBlocks + early;
}

}  // namespace spire
