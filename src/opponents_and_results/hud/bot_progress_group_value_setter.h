#pragma once
// The group of race progress bars beside the player's: its first bar is the player's, the others are the
// opponents' in order.
#include <vector>

#include "foundation/singleton.h"
#include "platform/scene/object.h"

namespace spire {

class LevelProgressController;

class BotProgressGroupValueSetter : public Singleton<BotProgressGroupValueSetter> {
 public:
  void SetProgress(int botIndex, float value, bool isWithAnimation);
  void Reset();
  int BotsCount() const { return static_cast<int>(_botProgressControllers.size()); }

  void Awake() override;

 private:
  std::vector<engine::Ref<LevelProgressController>> _botProgressControllers;
};

}  // namespace spire
