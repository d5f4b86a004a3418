#pragma once
// The workshop's upgrade hands: hints over the upgrade buttons, and once a forced tutorial that freezes
// carving until the first upgrade.
#include "platform/scene/component.h"

namespace spire {

class TutorialHandsController : public engine::Component {
 public:
  // Set while the forced upgrade tutorial holds the carving knives.
  static bool GamePaused() { return _gamePaused; }

 private:
  static inline bool _gamePaused = false;
};

}  // namespace spire
