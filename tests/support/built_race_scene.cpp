/*
 * Launches the race scene for a test and clears the global state it leaves behind. LoadRace wipes
 * scenes and preferences, stores the level, installs input, renderer and interface, and creates
 * the cohort holder and boot services before it loads the scene and steps one frame. TearDown
 * takes the scene down first and then the systems it was using.
 */
#include "built_race_scene.h"

#include "foundation/ab_testing.h"
#include "platform/core/random.h"
#include "platform/core/run_options.h"
#include "platform/core/run_report.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"
#include "race/flow/level_manager.h"
#include "scenes/race_scene.h"

namespace testing_support {

void BuiltRaceScene::SetUp() {
  HeadlessScene::SetUp();
  engine::PlayerPrefs::DeleteAll();
  engine::Input::Reset();
}

void BuiltRaceScene::TearDown() {
  HeadlessScene::TearDown();
  engine::UI::Uninstall();
  // A test that never called LoadRace has no renderer to remove.
  if (engine::Renderer::isInstalled()) engine::Renderer::Uninstall();
  engine::RenderSettings::Reset();
  engine::RunOptions::autoplay = false;
  engine::RunOptions::headless = false;
  engine::PlayerPrefs::DeleteAll();
  engine::Input::Reset();
}

void BuiltRaceScene::LoadRace(int cohorts, int levelIndex, bool autoplay) {
  Reset();
  engine::PlayerPrefs::DeleteAll();
  // Must follow DeleteAll, which would erase the level again.
  engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, levelIndex);
  // A fixed seed makes each launch draw the same random numbers.
  engine::Random::InitState(1);
  engine::RunReport::Reset();
  engine::Physics::Reset();
  engine::RunOptions::headless = true;
  engine::RunOptions::autoplay = autoplay;
  engine::Input::Install();
  if (!engine::Renderer::isInstalled()) engine::Renderer::Install({});
  engine::UI::Install();
  // The boot scene's cohort holder outlives the scene load, as in the game.
  engine::GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
  spire::ABTesting::Init(cohorts);
  AddBootServices();
  engine::SceneManager::Register(spire::RaceScene::BuildIndex, "MainGame", spire::RaceScene::Build);
  engine::SceneManager::LoadScene(spire::RaceScene::BuildIndex);
  Step();
}

}  // namespace testing_support
