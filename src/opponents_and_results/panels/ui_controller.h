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

class BotProgressGroupValueSetter;
class LevelProgressController;
class MainPlayerProgressHandler;
class MatchmakingPanelController;
class TapToStartTutorialController;

class UIController : public Singleton<UIController> {
 public:
  static constexpr const char* LevelCaptionPrefix = "关卡 ";

  // Interface objects the scene builds; any may be absent.
  struct Parts {
    engine::GameObject* levelText = nullptr;
    engine::GameObject* tutorialPanel = nullptr;  // tap-to-start hint
    TapToStartTutorialController* tutorial = nullptr;
    engine::GameObject* levelUpPanel = nullptr;
    engine::GameObject* winTournamentPanel = nullptr;
    engine::GameObject* levelPassText = nullptr;
    // The same three blocks of the leaderboard variant, used with cohort FaceAndLeaderboard.
    engine::GameObject* levelUpPanelWithLeaderboard = nullptr;
    engine::GameObject* winTournamentPanelWithLeaderboard = nullptr;
    engine::GameObject* levelPassTextWithLeaderboard = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    engine::GameObject* loseTournamentPanel = nullptr;
    engine::GameObject* replyBtn = nullptr;
    engine::GameObject* hapticBtn = nullptr;  // carries the haptic toggle
    engine::GameObject* hapticOn = nullptr;   // the toggle's icons
    engine::GameObject* hapticOff = nullptr;
    engine::GameObject* mainMenu = nullptr;
    engine::GameObject* settingsButton = nullptr;
    engine::GameObject* progress = nullptr;  // holds the bars below
    MainPlayerProgressHandler* playerLevelProgressController = nullptr;
    LevelProgressController* singlePlayerProgressController = nullptr;  // a level without opponent
    BotProgressGroupValueSetter* botLevelProgressGroupSetter = nullptr;
    MatchmakingPanelController* matchmakingPanel = nullptr;
    engine::GameObject* chestPopup = nullptr;  // the tournament's reward chest
    float gameOverPopupShowDelay = 0.1f;
  };
  void Configure(const Parts& parts);

  engine::Event<> ReplayBtnClickedEvent;
  engine::Event<> NextLevelBtnClickedEvent;
  // Raised with the new caption whenever the level caption changes.
  engine::Event<const std::string&> LevelCaptionChangedEvent;

  void ShowLevelText() { SetActive(_objects.levelText, true); }
  void HideLevelText() { SetActive(_objects.levelText, false); }
  // Caption "关卡 " and the 1-based level number.
  void SetLevelIndex(int levelNumber);
  void SetLevelIndexAsBonus();
  const std::string& LevelCaption() const { return _levelCaption; }
  void SetPlayerLevelProgress(float progress);
  void SetBotLevelProgress(float progress);
  MainPlayerProgressHandler* PlayerLevelProgressController() const { return _playerLevelProgressController.Get(); }
  LevelProgressController* SinglePlayerProgressController() const { return _singlePlayerProgressController.Get(); }
  BotProgressGroupValueSetter* BotLevelProgressGroupSetter() const { return _botLevelProgressGroupSetter.Get(); }
  void ShowProgress() { SetActive(_objects.progress, true); }
  void HideProgress() { SetActive(_objects.progress, false); }
  void ShowReplyBtn() { SetActive(_objects.replyBtn, true); }
  void HideReplyBtn() { SetActive(_objects.replyBtn, false); }
  void ShowMainMenu() { SetActive(_objects.mainMenu, true); }
  void HideMainMenu() { SetActive(_objects.mainMenu, false); }
  void ShowSettingsButton() { SetActive(_objects.settingsButton, true); }
  void HideSettingsButton() { SetActive(_objects.settingsButton, false); }
  // The haptic toggle is offered again at every level init, showing the stored switch.
  void ShowHapticBtn() {
    RefreshHapticToggle();
    SetActive(_objects.hapticBtn, true);
  }
  // The toggle shows the stored switch again (the settings may have changed it).
  void RefreshHapticToggle();
  void HideHapticBtn() { SetActive(_objects.hapticBtn, false); }
  // The stored haptic switch.
  static bool IsHapticOn();
  void ShowTutorial();
  void HideTutorial();
  void ShowLevelUp(bool isTimeToShowResults);
  void ShowGameOver(bool isTimeToShowResults);
  void DisableAllPopups();
  void ShowMatchmakingPanel();
  bool HasMatchmakingPanel() const { return _matchmakingPanel.Get() != nullptr; }
  MatchmakingPanelController* GetMatchmakingPanel() const { return _matchmakingPanel.Get(); }
  // The tournament's reward chest over the result panel; the native strip makes room for it.
  void ShowChestPopup();
  void HideChestPopup();
  // The level-up panel and its tournament-won and level-passed blocks of the variant in use.
  const engine::Ref<engine::GameObject>& LevelUpPanelObject() const;
  const engine::Ref<engine::GameObject>& WinTournamentPanelObject() const;
  const engine::Ref<engine::GameObject>& LevelPassTextObject() const;

  // The result panels' and the HUD's buttons.
  void OnNextLevelBtnClick();
  void OnReplayBtnClick();
  // The game-over panel's skip-by-video button: a watched video skips the lost level.
  void OnSkipBtnClick();

 private:
  struct Objects {
    engine::Ref<engine::GameObject> levelText, tutorialPanel, levelUpPanel, winTournamentPanel, levelPassText,
        gameOverPanel, loseTournamentPanel, replyBtn, hapticBtn, mainMenu, settingsButton, progress,
        levelUpPanelWithLeaderboard, winTournamentPanelWithLeaderboard, levelPassTextWithLeaderboard;
  };
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  // Sets the haptic toggle from the stored switch and has its changes stored, shown and felt.
  void InitHapticToggle();
  void ShowHapticIcons(bool on);
  // Result panels and the hint also go to the trace when they show or hide.
  static void SetPanelActive(const engine::Ref<engine::GameObject>& panel, bool active);
  engine::Routine ShowGameOverLater();
  // Closes the result panels and loads the next level.
  void Advance();

  Objects _objects;
  float _gameOverPopupShowDelay = 0.1f;
  engine::RoutineHandle _gameOverRoutine;
  bool _tutorialShownSinceHidden = false;  // the port's floating-video counter steps once per showing
  std::string _levelCaption;
  engine::Ref<engine::GameObject> _hapticOn, _hapticOff;
  engine::Ref<MainPlayerProgressHandler> _playerLevelProgressController;
  engine::Ref<LevelProgressController> _singlePlayerProgressController;
  engine::Ref<BotProgressGroupValueSetter> _botLevelProgressGroupSetter;
  engine::Ref<MatchmakingPanelController> _matchmakingPanel;
  engine::Ref<TapToStartTutorialController> _tutorial;
  engine::Ref<engine::GameObject> _chestPopup;
};

}  // namespace spire
