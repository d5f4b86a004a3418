#pragma once
// The current level index and its persistence, loading and unloading of level content, and the relay
// of the completion detector's events.
#include <climits>

#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "race/flow/level_data.h"

namespace engine {
class GameObject;
}

namespace spire {

class LevelCompleteDetector;
class LevelDataProvider;
class LevelEnvironment;
class LevelLoader;

class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr const char* CurrentLevelKey = "CurrentLevelTransform";
  static constexpr const char* IsNextLevelBonusKey = "IsNextLevelBonus";
  // The last level index: the number shown for it (index + 1) must still fit an int. Wins there stay there.
  static constexpr int MaxLevelIndex = INT_MAX - 1;

  // The stored zero-based index of the level to play (0 when absent); readable without a manager.
  static int CurrentLevelIndexFromStore();

  int CurrentLevelIndex() const { return _currentLevelIndex; }
  // The level number shown to the player (index + 1).
  int CurrentLevel() const { return _currentLevelIndex + 1; }
  int GetCurrentLevel() const { return CurrentLevel(); }
  bool IsCurrentLevelBonus() const;
  LevelEnvironment* CurrentLevelEnvironment() const { return _levelEnvironment.Get(); }
  // Root node of the loaded level's content (crashed knives are re-parented to it).
  engine::GameObject* CurrentLevelTransform() const { return _currentLevelTransform.Get(); }
  const LevelData& LevelDataTemplate() const { return _levelDataTemplate; }

  void LoadLevel(int levelIndex);
  void LoadCurrentLevel() { LoadLevel(_currentLevelIndex); }
  void LoadNextLevel();
  void SetNextLevelAsBonus();
  void SetNextLevelAsNotBonus();

  engine::Event<int> LevelUpEvent;  // next index, after it has been stored
  engine::Event<> LevelFailedEvent;
  engine::Event<float> LevelPlayerProgressUpdateEvent;
  engine::Event<float> LevelBotProgressUpdateEvent;
  engine::Event<> LevelLoadedEvent;  // end of every LoadLevel

  void Awake() override;

 private:
  void OnLevelCompleted();
  int NextLevelIndex() const { return _currentLevelIndex < MaxLevelIndex ? _currentLevelIndex + 1 : MaxLevelIndex; }

  engine::Ref<LevelLoader> _levelLoader;
  engine::Ref<LevelDataProvider> _levelDataProvider;
  engine::Ref<LevelCompleteDetector> _levelCompleteDetector;
  engine::Ref<LevelEnvironment> _levelEnvironment;
  engine::Ref<engine::GameObject> _currentLevelTransform;
  LevelData _levelDataTemplate;
  int _currentLevelIndex = 0;
  engine::Subscription _completed, _failed, _playerProgress, _botProgress;
};

}  // namespace spire
