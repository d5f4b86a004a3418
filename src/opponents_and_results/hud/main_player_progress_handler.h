#pragma once
// The player's progress bar: the single bar of a level without opponent while that one is shown,
// otherwise the player's bar among the opponents'.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class LevelProgressController;

class MainPlayerProgressHandler : public engine::Component {
 public:
  void Configure(LevelProgressController* defaultProgressController,
                 LevelProgressController* multiplayerProgressController);

  LevelProgressController* CurrentProgressController() const;
  void SetProgress(float progress, bool isWithAnimation);
  float GetProgress() const;
  void Reset();

 private:
  engine::Ref<LevelProgressController> _defaultProgressController;
  engine::Ref<LevelProgressController> _multiplayerProgressController;
};

}  // namespace spire
