/*
 * Keeps two level indices apart: the one in memory names the level being played, the stored one
 * the level for the next launch. A win moves the stored index alone, and LoadNextLevel brings the
 * two together again. LoadLevel replaces the content, arms the completion detector for it and then
 * announces it, while the detector's events pass through here to the manager's own subscribers.
 */
#include "race/flow/level_manager.h"

#include "platform/core/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "race/fever/i_fever_manager.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_data_provider.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_loader.h"
#include "race/lane/zone.h"
#include "opponents_and_results/panels/ui_controller.h"

namespace spire {

using engine::PlayerPrefs;

int LevelManager::CurrentLevelIndexFromStore() { return PlayerPrefs::GetInt(CurrentLevelKey, 0, {0, MaxLevelIndex}); }

void LevelManager::Awake() {
  Singleton::Awake();
  _levelLoader = GetComponent<LevelLoader>();
  _levelDataProvider = GetComponent<LevelDataProvider>();
  _levelCompleteDetector = GetComponent<LevelCompleteDetector>();
  _currentLevelIndex = CurrentLevelIndexFromStore();
  if (LevelCompleteDetector* detector = _levelCompleteDetector.Get()) {
    _completed = detector->LevelCompletedEvent.Subscribe([this] { OnLevelCompleted(); });
    _failed = detector->LevelFailedEvent.Subscribe([this] { LevelFailedEvent.Invoke(); });
    _playerProgress = detector->LevelPlayerProgressUpdateEvent.Subscribe(
        [this](float p) { LevelPlayerProgressUpdateEvent.Invoke(p); });
    _botProgress = detector->LevelBotProgressUpdateEvent.Subscribe(
        [this](float p) { LevelBotProgressUpdateEvent.Invoke(p); });
  }
}

// False while no level with a player lane is loaded.
bool LevelManager::IsCurrentLevelBonus() const {
  LevelEnvironment* environment = _levelEnvironment.Get();
  Zone* yourZone = environment ? environment->YourZone() : nullptr;
  return yourZone && yourZone->IsBonus();
}

void LevelManager::OnLevelCompleted() {
  // Only the stored index moves on: a replay after a win replays this level, a relaunch plays the next.
  PlayerPrefs::SetInt(CurrentLevelKey, NextLevelIndex());
  PlayerPrefs::Save();
  LevelUpEvent.Invoke(NextLevelIndex());
}

// Counts from the index in memory, not the stored one: after a win at index 4 both arrive at 5,
// where adding to the stored value would give 6.
void LevelManager::LoadNextLevel() {
  _currentLevelIndex = NextLevelIndex();
  PlayerPrefs::SetInt(CurrentLevelKey, _currentLevelIndex);
  PlayerPrefs::Save();
  LoadLevel(_currentLevelIndex);
}

// The key's presence is the flag and its value is not read, so clearing it means deleting it.
// LoadLevel leaves it set.
void LevelManager::SetNextLevelAsBonus() {
  PlayerPrefs::SetInt(IsNextLevelBonusKey, 1);
  PlayerPrefs::Save();
}

void LevelManager::SetNextLevelAsNotBonus() {
  PlayerPrefs::DeleteKey(IsNextLevelBonusKey);
  PlayerPrefs::Save();
}

// Does not change the index in memory; levelIndex only selects the list entry, and a bonus level
// is chosen without it.
void LevelManager::LoadLevel(int levelIndex) {
  if (LevelLoader* loader = _levelLoader.Get()) loader->UnloadCurrentLevel();
  if (IFeverManager* fever = FindFeverManager(true)) fever->SetEnabled(true);

  LevelDataProvider* provider = _levelDataProvider.Get();
  if (provider)
    _levelDataTemplate = PlayerPrefs::HasKey(IsNextLevelBonusKey) ? provider->GetBonusLevelData()
                                                                  : provider->GetLevelData(levelIndex);
  else
    _levelDataTemplate = {};
  // The finish hid the caption and the progress bar; a level built in the same scene brings them back.
  if (UIController* ui = UIController::Instance()) {
    ui->ShowLevelText();
    ui->ShowProgress();
  }

  engine::GameObject* root = nullptr;
  if (LevelLoader* loader = _levelLoader.Get()) root = loader->LoadLevel(_levelDataTemplate.levelTemplate.get());
  _currentLevelTransform = root;
  // A failed load clears the environment, so IsCurrentLevelBonus answers false and the detector is
  // not armed, yet LevelLoadedEvent is still raised.
  _levelEnvironment = root ? root->GetComponent<LevelEnvironment>() : nullptr;
  if (!root) engine::Debug::LogError("LevelManager: level " + std::to_string(levelIndex) + " has no template");

  // Armed before LevelLoadedEvent, so subscribers find the detector ready for the new lanes.
  if (LevelCompleteDetector* detector = _levelCompleteDetector.Get())
    if (LevelEnvironment* environment = _levelEnvironment.Get()) detector->Init(environment);
  LevelLoadedEvent.Invoke();
}

}  // namespace spire
