/*
 * Works out once whether the player has come far enough for the connection check, and stores the
 * answer in the preferences. Until then it looks for a level manager after each scene load and
 * listens to its level-ups.
 */
#include "services/connectivity/no_internet_proper_level_provider.h"

#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "race/flow/level_manager.h"

namespace spire {

using engine::PlayerPrefs;

void NoInternetProperLevelProvider::Awake() {
  if (PlayerPrefs::GetInt(IsNoInternetCheckEnabledKey, 0) == 1) {
    _isNoInternetCheckEnabled = true;
    return;
  }
  // Subscribed before the first check below, because that check may reach the threshold and end
  // this subscription.
  _sceneLoaded = engine::SceneManager::sceneLoaded.Subscribe([this](engine::Scene&, engine::LoadSceneMode) {
    WatchLevelManager();
  });
  WatchLevelManager();
}

void NoInternetProperLevelProvider::WatchLevelManager() {
  LevelManager* levels = LevelManager::Instance();
  // A manager already being followed is skipped, so it is not subscribed to twice.
  if (!levels || levels == _levelManager.Get()) return;
  _levelManager = levels;
  if (CheckLevel(levels->CurrentLevelIndex())) return;
  _levelUp = levels->LevelUpEvent.Subscribe([this](int levelIndex) { CheckLevel(levelIndex); });
}

bool NoInternetProperLevelProvider::CheckLevel(int levelIndex) {
  // With the default threshold of 2, index 1 stops here and index 2 goes on to save the flag.
  if (levelIndex < _initialLevelIndexToShowNoInternet) return false;
  _isNoInternetCheckEnabled = true;
  PlayerPrefs::SetInt(IsNoInternetCheckEnabledKey, 1);
  PlayerPrefs::Save();
  _levelUp.Unsubscribe();
  _sceneLoaded.Unsubscribe();
  return true;
}

}  // namespace spire
