#pragma once
// The in-game screen driven by the game flow: level caption, tap-to-start hint, in-race buttons and the
// level-up and game-over panels, whose buttons become NextLevelBtnClickedEvent and ReplayBtnClickedEvent.
#include <string>

#include "foundation/singleton.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class GameObject;
}

namespace spire {

class UIController : public Singleton<UIController> {
 public:
  static constexpr const char* LevelCaptionPrefix = "关卡 ";

  // Interface objects the scene builds; any may be absent.
  struct Parts {
    engine::GameObject* levelText = nullptr;
    engine::GameObject* tutorialPanel = nullptr;  // tap-to-start hint
    engine::GameObject* levelUpPanel = nullptr;
    engine::GameObject* winTournamentPanel = nullptr;
    engine::GameObject* levelPassText = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    engine::GameObject* loseTournamentPanel = nullptr;
    engine::GameObject* replyBtn = nullptr;
    engine::GameObject* hapticBtn = nullptr;
    engine::GameObject* mainMenu = nullptr;
    engine::GameObject* settingsButton = nullptr;
    engine::GameObject* progress = nullptr;
    float gameOverPopupShowDelay = 0.1f;
  };
  void Configure(const Parts& parts);

  engine::Event<> ReplayBtnClickedEvent;
  engine::Event<> NextLevelBtnClickedEvent;
  // Raised with the new caption whenever the level caption changes.
  engine::Event<const std::string&> LevelCaptionChangedEvent;
  // Raised with the player's progress (0..1, not clamped) for the progress bar.
  engine::Event<float> PlayerProgressChangedEvent;

  void ShowLevelText() { SetActive(_objects.levelText, true); }
  void HideLevelText() { SetActive(_objects.levelText, false); }
  // Caption "关卡 " and the 1-based level number.
  void SetLevelIndex(int levelNumber);
  void SetLevelIndexAsBonus();
  const std::string& LevelCaption() const { return _levelCaption; }
  void SetPlayerLevelProgress(float progress);
  void SetBotLevelProgress(float progress) { _botProgress = progress; }
  float PlayerLevelProgress() const { return _playerProgress; }
  float BotLevelProgress() const { return _botProgress; }
  void ShowProgress() { SetActive(_objects.progress, true); }
  void HideProgress() { SetActive(_objects.progress, false); }
  void ShowReplyBtn() { SetActive(_objects.replyBtn, true); }
  void HideReplyBtn() { SetActive(_objects.replyBtn, false); }
  void ShowMainMenu() { SetActive(_objects.mainMenu, true); }
  void HideMainMenu() { SetActive(_objects.mainMenu, false); }
  void ShowSettingsButton() { SetActive(_objects.settingsButton, true); }
  void HideSettingsButton() { SetActive(_objects.settingsButton, false); }
  // The haptic toggle is offered again at every level init.
  void ShowHapticBtn() { SetActive(_objects.hapticBtn, true); }
  void HideHapticBtn() { SetActive(_objects.hapticBtn, false); }
  void ShowTutorial();
  void HideTutorial();
  void ShowLevelUp(bool isTimeToShowResults);
  void ShowGameOver(bool isTimeToShowResults);
  void DisableAllPopups();

  // The result panels' and the HUD's buttons.
  void OnNextLevelBtnClick();
  void OnReplayBtnClick();

 private:
  struct Objects {
    engine::Ref<engine::GameObject> levelText, tutorialPanel, levelUpPanel, winTournamentPanel, levelPassText,
        gameOverPanel, loseTournamentPanel, replyBtn, hapticBtn, mainMenu, settingsButton, progress;
  };
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  // Result panels and the hint also go to the trace when they show or hide.
  static void SetPanelActive(const engine::Ref<engine::GameObject>& panel, bool active);
  engine::Routine ShowGameOverLater();

  Objects _objects;
  float _gameOverPopupShowDelay = 0.1f;
  engine::RoutineHandle _gameOverRoutine;
  std::string _levelCaption;
  float _playerProgress = 0.0f;
  float _botProgress = 0.0f;
};

}  // namespace spire
