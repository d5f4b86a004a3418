#pragma once
// A headless run with the services the boot scene leaves alive (cohorts, timer updater, ads hub, a short
// rewarded video) and meta scenes registered by their builders, loaded as the menu loads them.
#include <functional>

#include "foundation/ab_testing.h"
#include "foundation/timer_updater.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "port/ads/ad_manager.h"
#include "services/ads/ads_manager.h"
#include "support/headless_scene.h"

namespace testing_support {

// The canvas "MetaCanvas" for a test scene's interface.
inline engine::GameObject* CreateMetaCanvas() {
  engine::GameObject* canvas = engine::GameObject::Create("MetaCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  return canvas;
}

class MetaUIScene : public HeadlessScene {
 protected:
  static constexpr float VideoSeconds = 0.5f;

  void SetUp() override {
    HeadlessScene::SetUp();
    engine::PlayerPrefs::DeleteAll();
    engine::Settings::Override("/port/videoSeconds", VideoSeconds);
  }
  void TearDown() override {
    HeadlessScene::TearDown();
    engine::UI::Uninstall();
    engine::Settings::Reset();
    engine::PublisherSdk::Reset();
    spire::AdManager::Instance().Reset();
    engine::PlayerPrefs::DeleteAll();
  }
  // A fresh run (the store kept) in `cohorts`; the scenes are registered again and `first` is loaded.
  void Launch(int cohorts, int first) {
    Reset();
    spire::AdManager::Instance().Reset();
    engine::Input::Install();
    if (!engine::Renderer::isInstalled()) engine::Renderer::Install({});
    engine::UI::Install();
    engine::GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
    spire::ABTesting::Init(cohorts);
    spire::TimerUpdater::EnsureExists();
    spire::KelvaraGames::AdsManager::EnsureExists();
    if (registerScenes) registerScenes();
    Load(first);
  }
  static void Load(int scene) {
    engine::SceneManager::LoadScene(scene);
    Step(2);
  }
  static bool Shown(const char* path) { return engine::UI::Find(path) != nullptr; }
  // Clicks a video button and watches the video to its end.
  static bool WatchVideo(const char* path) {
    if (!engine::UI::Click(path)) return false;
    StepSeconds(VideoSeconds + 0.1f);
    return true;
  }

  std::function<void()> registerScenes;
};

}  // namespace testing_support
