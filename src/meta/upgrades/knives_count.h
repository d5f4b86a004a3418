#pragma once
// The race's knife budget in cohort ManyBombsEndGame: how many knives the player has left this level.
#include "foundation/singleton.h"

namespace spire {

class KnivesCount : public Singleton<KnivesCount> {
 public:
  // The budget of a level: 101 on the first level, else one knife per target height, the bonus
  // stage's blocks plus one when the finish leads into one, and 10 extra below level index 5.
  static int BudgetFor(int levelIndex, int targetHeights, bool finishHasEndGame);

  // Knives left; read by the control and the finish.
  int count = 0;

  void SetCount(int newCount) { count = newCount; }
  int GetCount() const { return count; }
  // A knife of the player was thrown.
  void OnKnifeThrow() { --count; }
};

}  // namespace spire
