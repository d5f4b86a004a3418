#include "app/run_setup.h"

#include "app/back_key.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_library.h"
#include "platform/core/assets_folder.h"
#include "platform/core/data_folder.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/haptics/haptics.h"
#include "platform/input/gamepad.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/scene/application.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui.h"
#include "scenes/race_scene.h"
#include "scenes/scene_registry.h"

namespace spire {

namespace {
// settings.json's "network": true or false fixes the answer; without it headless runs are online and
// the window build asks the machine's interfaces.
void ConfigureNetwork(bool headless) {
  const auto& network = engine::Settings::Get("/network");
  if (network.is_boolean()) {
    engine::Network::SetReachable(network.get<bool>());
    return;
  }
  if (!network.is_null()) engine::Debug::LogWarning("Settings: \"network\" must be true or false; ignoring it");
  if (headless)
    engine::Network::SetReachable(true);
  else
    engine::Network::UseInterfaceCheck();
}
}  // namespace

bool PrepareRun(const CommandLine& cl, bool headless, uint64_t defaultSeed, std::string* error) {
  std::string folder = engine::DataFolder::Resolve(cl.dataDir);
  if (!engine::DataFolder::Create(folder, error)) return false;
  engine::DataFolder::SetPath(folder);

  engine::Settings::Load(engine::DataFolder::File("settings.json"));
  for (const std::string& cohort : cl.cohorts) engine::Settings::Override("/publisher/remoteConfig/" + cohort, true);
  ConfigureNetwork(headless);

  engine::Random::InitState(cl.seed.value_or(defaultSeed));
  // A store that cannot be opened is logged; the game still runs, keeping its values in memory.
  engine::PlayerPrefs::Open(engine::DataFolder::File("prefs.sqlite"));
  RegisterScenes();
  // Malformed level content stops the run at once, naming the file and the field.
  const std::string assets = engine::AssetsFolder::Path();
  if (!RaceScene::LoadContent(assets, error)) {
    *error = assets + "/" + *error;  // an installed copy or $SPIREDASH_ASSETS may not be where one thinks
    return false;
  }
  return true;
}

void InstallFacilities(bool headless) {
  engine::Input::Install();
  if (headless) engine::Renderer::Install({});
  engine::UI::Install();  // after the renderer, whose overlay it draws in
  engine::HttpClient::Install();
  BackKey::Install();  // after the interface, whose clicks it makes
}

void OpenDevices() {
  std::string error;
  // Only a real device ever mixes a clip, so only then are the clips rendered, off the frame loop.
  if (engine::Audio::OpenDevice(&error))
    engine::SoundLibrary::RenderInBackground();
  else
    engine::Debug::LogWarning("No sound: " + error);
  engine::Haptics::UseGameControllers();
  engine::Gamepad::Install();  // fails only with the rumble, which says so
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
  engine::HttpClient::Shutdown();
  engine::Haptics::Shutdown();
  engine::Gamepad::Shutdown();
  engine::Audio::UseNullBackend();
}

}  // namespace spire
