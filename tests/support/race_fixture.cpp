/*
 * Builds small marker levels and drives the race's level flow over them without a display. Launch
 * drops the previous scene, installs the services, builds the interface and managers, and steps
 * one frame. The pointers it stores serve LoadedLevelName, TapToStart and CompleteLevel, so it
 * must run before them. A cohort mask or extra service set later waits for the next Launch.
 */
#include "race_fixture.h"

#include "foundation/ab_testing.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "race/flow/game_manager.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/flow/race_layers.h"
#include "race/lane/zone.h"
#include "scenes/race_interface.h"
#include "scenes/race_scene.h"

namespace testing_support {

// The scope opens before the root exists and closes on return, once the zones are configured and
// handed to the environment. Without an opponent, SetZones gets null as its second zone.
engine::GameObject* MarkerLevelTemplate::Instantiate(engine::Transform* parent) const {
  engine::InstantiateScope scope;
  auto* root = engine::GameObject::Create(_name, parent);
  auto* environment = root->AddComponent<spire::LevelEnvironment>();
  auto* lane = engine::GameObject::Create("YourLane", &root->transform());
  auto* yours = lane->AddComponent<spire::Zone>();
  spire::Zone::Parts parts;
  parts.isYours = true;
  parts.isBonus = _isBonus;
  yours->Configure(parts);
  spire::Zone* opponent = nullptr;
  if (_withOpponent) {
    auto* other = engine::GameObject::Create("OpponentLane", &root->transform());
    other->transform().SetLocalPosition({9.0f, 0.0f, 5.0f});
    opponent = other->AddComponent<spire::Zone>();
    spire::Zone::Parts opponentParts;
    opponentParts.isBonus = _isBonus;
    opponent->Configure(opponentParts);
  }
  environment->SetZones(yours, opponent);
  return root;
}

spire::LevelData MarkerLevel(const std::string& name, bool isBonus, bool withOpponent) {
  return {std::make_shared<MarkerLevelTemplate>(name, isBonus, withOpponent)};
}

// Both lists get `count` levels: 2 gives L0, L1 and Long0, Long1. One tutorial level is built
// whatever `tutorialLevelsCount` says.
spire::LevelDataProvider::Content MarkerContent(int count, int tutorialLevelsCount) {
  spire::LevelDataProvider::Content content;
  for (int i = 0; i < count; ++i) {
    content.levelData.push_back(MarkerLevel("L" + std::to_string(i)));
    content.longerLevelData.push_back(MarkerLevel("Long" + std::to_string(i)));
  }
  content.bonusLevelData = MarkerLevel("Bonus", true);
  content.longerBonusLevelData = MarkerLevel("LongerBonus", true);
  content.tutorialLevel0 = MarkerLevel("Tutorial0");
  content.tutorialLevelsCount = tutorialLevelsCount;
  return content;
}

void FlowScene::SetUp() {
  HeadlessScene::SetUp();
  // Preferences and input are static state that outlives a scene, so they are cleared here and
  // again in TearDown.
  engine::PlayerPrefs::DeleteAll();
  engine::Input::Reset();
  engine::Input::pointerOverUIHook = nullptr;
  _cohorts = 0;
}

void FlowScene::TearDown() {
  engine::DOTween::Clear();
  HeadlessScene::TearDown();
  engine::PlayerPrefs::DeleteAll();
  engine::Input::Reset();
  engine::Input::pointerOverUIHook = nullptr;
}

void FlowScene::SetCohorts(int mask) { _cohorts = mask; }

void FlowScene::Launch(spire::LevelDataProvider::Content content) {
  engine::DOTween::Clear();
  Reset();
  engine::Physics::Reset();
  engine::Input::Install();
  spire::RaceLayers::Install();
  engine::GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
  spire::ABTesting::Init(_cohorts);
  // Runs after the cohorts are set, so extra services can depend on them.
  if (extraServices) extraServices();
  {
    engine::InstantiateScope scope;
    ui = spire::RaceInterface::Build();
    spire::RaceScene::Managers managers = spire::RaceScene::BuildManagers(std::move(content));
    game = managers.game;
    levels = managers.levelManager;
    detector = managers.detector;
    provider = managers.provider;
    container = managers.levelContainer;
  }
  Step();
}

std::string FlowScene::LoadedLevelName() const {
  std::string name;
  // Each child overwrites the name, so the last one wins: with L0 leaving and L1 added after it,
  // the result is L1. An empty container gives an empty string.
  for (engine::Transform* child : container->transform().children()) name = child->gameObject().name();
  return name;
}

void FlowScene::Tap(float x, float y) {
  // Press and release each get their own frame.
  engine::Input::FeedPointerButton(0, true, {x, y});
  Step();
  engine::Input::FeedPointerButton(0, false, {x, y});
  Step();
}

void FlowScene::TapToStart() {
  Tap();
  // Gives up silently after 600 frames, so a caller that needs a started race should check
  // IsGameStarted.
  for (int i = 0; i < 600 && !game->IsGameStarted(); ++i) Step();
}

void FlowScene::CompleteLevel() { detector->OnWin(spire::LevelWinType::FirstPlace); }

}  // namespace testing_support
