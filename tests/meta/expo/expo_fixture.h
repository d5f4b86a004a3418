/*
 * Lets tests enter the exhibition with chosen stored values and then inspect or tap it. A test
 * first writes places, coins and generators to the preferences, then calls Enter(), which builds
 * the scene from the real builder; the lookups and taps work on that scene. The simulated clock is
 * set before either step, so saved ages and elapsed time share one starting point.
 */
#pragma once
// The exhibition as the game builds it, headless, on a simulated clock, with the stored values a test
// lays down before entering.
#include <string>

#include "meta/boosts/expo_multiplier_mapper.h"
#include "meta/expo/expo_gate.h"
#include "meta/expo/expo_sculptures.h"
#include "meta/workshop/invariant_time.h"
#include "meta/expo/sculpture_holder_view_controller.h"
#include "meta/expo/statue_coins_generator.h"
#include "meta/expo/world_tap_picker.h"
#include "platform/camera/camera.h"
#include "platform/clock/clock.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/expo_scene.h"
#include "meta/boosts/meta_ui_scene.h"

namespace testing_support {

class ExpoHallScene : public MetaUIScene {
 protected:
  static inline const engine::Clock::TimePoint Start = *engine::Clock::ParseIsoUtc("2026-12-18T02:25:26Z");

  void SetUp() override {
    MetaUIScene::SetUp();
    // Set before a test saves a generator, because SetGenerator() counts back from this clock.
    engine::Clock::Simulate(Start);
    registerScenes = [] {
      engine::SceneManager::Register(spire::ExpoScene::BuildIndex, "Expo", spire::ExpoScene::Build);
    };
  }
  void TearDown() override {
    MetaUIScene::TearDown();
    // The multipliers are static and outlive the scene, so a boost left on would change the next
    // test.
    spire::ExpoMultiplierMapper::capacityMultiplier = 1.0f;
    spire::ExpoMultiplierMapper::speedMultiplier = 1.0f;
    engine::Clock::UseSystemClock();
  }

  void Enter(int cohorts = 0) { Launch(cohorts, spire::ExpoScene::BuildIndex); }

  static void SetInt(const std::string& key, int value) { engine::PlayerPrefs::SetInt(key, value); }
  static void SetPlace(int id, spire::SculptureHolderState state) {
    SetInt(spire::SculptureHolderViewController::StateKeyPrefix + std::to_string(id), static_cast<int>(state));
  }
  static void SetCoins(float coins) { engine::PlayerPrefs::SetFloat("Coins", coins); }
  // A generator saved with `count` coins `secondsAgo` before now.
  static void SetGenerator(int id, float count, int secondsAgo) {
    // Count and time are a pair under the same id. With secondsAgo at 60, the stored time lies one
    // minute before the simulated now.
    engine::PlayerPrefs::SetFloat(spire::StatueCoinsGenerator::CountKeyPrefix + std::to_string(id), count);
    engine::PlayerPrefs::SetString(spire::StatueCoinsGenerator::TimeKeyPrefix + std::to_string(id),
                                   spire::InvariantTime::Format(engine::Clock::UtcNow() - std::chrono::seconds(secondsAgo)));
  }

  static spire::SculptureHolderViewController* Place(int id) {
    spire::ExpoSculptures* sculptures = spire::ExpoSculptures::Instance();
    // Null when no exhibition is loaded, which Shows() and TapPlace() turn into false.
    return sculptures ? sculptures->GetHolderById(id) : nullptr;
  }
  static spire::ExpoGate* Gate(int id) {
    for (spire::ExpoGate* gate : engine::FindObjectsOfType<spire::ExpoGate>())
      if (gate->GateId() == id && !gate->gameObject().isDestroyed()) return gate;
    return nullptr;
  }
  // Whether the child `path` of `root` is shown.
  static bool Shows(engine::Component* root, const char* path) {
    engine::Transform* found = root ? root->transform().Find(path) : nullptr;
    // An active child under a hidden parent counts as not shown.
    return found && found->gameObject().activeInHierarchy();
  }
  static bool LookShown(int place, const char* look) { return Shows(Place(place), (std::string("View/") + look).c_str()); }
  // A finger's tap on a scene object's centre, as the player makes it.
  static bool TapWorld(engine::Vector3 point) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    // The point goes through the camera to screen coordinates, so the tap depends on the view and
    // on what the picker hits there.
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    return spire::WorldTapPicker::TapAt({screen.x, screen.y});
  }
  // Aims one unit above the place's origin.
  static bool TapPlace(int id) { return Place(id) && TapWorld(Place(id)->transform().position() + engine::Vector3{0, 1.0f, 0}); }
};

}  // namespace testing_support
