#include "app/run_setup.h"

#include "platform/core/data_folder.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/application.h"
#include "platform/scene/scene_manager.h"

namespace spire {

void RegisterScenes();  // scenes/scene_registry.h

bool PrepareRun(const CommandLine& cl, uint64_t defaultSeed, std::string* error) {
  std::string folder = engine::DataFolder::Resolve(cl.dataDir);
  if (!engine::DataFolder::Create(folder, error)) return false;
  engine::DataFolder::SetPath(folder);

  engine::Settings::Load(engine::DataFolder::File("settings.json"));
  for (const std::string& cohort : cl.cohorts) engine::Settings::Override("/publisher/remoteConfig/" + cohort, true);
  if (!cl.screenshotDir.empty()) engine::Settings::Override("/render/screenshotDir", cl.screenshotDir);

  engine::Random::InitState(cl.seed.value_or(defaultSeed));
  // A store that cannot be opened is logged; the game still runs, keeping its values in memory.
  engine::PlayerPrefs::Open(engine::DataFolder::File("prefs.sqlite"));
  engine::Input::Install();
  RegisterScenes();
  return true;
}

bool LoadFirstScene(int buildIndex, std::string* error) {
  if (!engine::SceneManager::IsRegistered(buildIndex)) {
    *error = "scene " + std::to_string(buildIndex) + " is not registered";
    return false;
  }
  engine::SceneManager::LoadScene(buildIndex);
  return true;
}

void FinishRun() {
  engine::Application::Quit();
  engine::SceneManager::Shutdown();  // OnDestroy handlers may still store values
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Close();
}

}  // namespace spire
