#include "scenes/race_scene.h"

#include "opponents_and_results/ui_controller.h"
#include "platform/scene/game_object.h"
#include "race/game_manager.h"
#include "race/level_complete_detector.h"
#include "race/level_loader.h"
#include "race/level_manager.h"

namespace spire::RaceScene {

using engine::GameObject;

Managers BuildManagers(LevelDataProvider::Content content) {
  Managers m;
  // The level collaborators share one object, as the manager finds them with GetComponent.
  GameObject* levelObject = GameObject::Create("LevelManager");
  m.loader = levelObject->AddComponent<LevelLoader>();
  m.detector = levelObject->AddComponent<LevelCompleteDetector>();
  m.provider = levelObject->AddComponent<LevelDataProvider>();
  m.provider->SetContent(std::move(content));
  m.levelManager = levelObject->AddComponent<LevelManager>();
  m.levelContainer = GameObject::Create("LevelContainer");
  m.loader->SetLevelContainer(m.levelContainer);
  m.game = GameObject::Create("GameManager")->AddComponent<GameManager>();
  return m;
}

UIController* BuildInterface() {
  GameObject* root = GameObject::Create("UIController");
  auto* ui = root->AddComponent<UIController>();
  auto panel = [root](const char* name, bool active) {
    GameObject* obj = GameObject::Create(name, &root->transform());
    obj->SetActive(active);
    return obj;
  };
  UIController::Parts parts;
  parts.levelText = panel("LevelText", true);
  parts.tutorialPanel = panel("TutorialPanel", false);
  parts.levelUpPanel = panel("LevelUpPanel", false);
  parts.winTournamentPanel = panel("WinTournamentPanel", false);
  parts.levelPassText = panel("LevelPassText", false);
  parts.gameOverPanel = panel("GameOverPanel", false);
  parts.loseTournamentPanel = panel("LoseTournamentPanel", false);
  parts.replyBtn = panel("ReplyBtn", false);
  parts.hapticBtn = panel("HapticBtn", true);
  parts.mainMenu = panel("MainMenu", true);
  parts.settingsButton = panel("SettingsButton", true);
  parts.progress = panel("Progress", true);
  ui->Configure(parts);
  return ui;
}

}  // namespace spire::RaceScene
