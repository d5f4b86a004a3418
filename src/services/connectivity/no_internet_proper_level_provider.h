#pragma once
// Whether the connection check applies: from level index 2 on, and for good once reached
// ("IsNoInternetCheckEnabled" = 1).
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class LevelManager;

class NoInternetProperLevelProvider : public engine::Component {
 public:
  static constexpr const char* IsNoInternetCheckEnabledKey = "IsNoInternetCheckEnabled";

  int _initialLevelIndexToShowNoInternet = 2;

  bool IsProperLevelForNoInternet() const { return _isNoInternetCheckEnabled; }

  void Awake() override;

 private:
  // The race scene's level manager is new after every load of that scene: its index is checked and its
  // level-ups followed until the threshold is reached.
  void WatchLevelManager();
  bool CheckLevel(int levelIndex);

  bool _isNoInternetCheckEnabled = false;
  engine::Ref<LevelManager> _levelManager;
  engine::Subscription _levelUp, _sceneLoaded;
};

}  // namespace spire
