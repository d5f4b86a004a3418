/*
 * Drives the hidden developer screens through simulated taps and direct calls. Two presses in a
 * screen corner make DebugUIEnabler open the cohort selection, and applying its toggles replaces
 * the mask held by ABTesting. The last test plays this inside the boot scene, where an open
 * selection delays the main scene until it is applied or times out. Input, SDK and settings are
 * global state, so they are reset around the tests, and ABTesting is created before the selector
 * is built.
 */
#include <string>
#include <vector>

#include "foundation/ab_test_selector.h"
#include "foundation/ab_testing.h"
#include "foundation/debug_ui_enabler.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/scene_registry.h"
#include "support/headless_scene.h"

using namespace engine;
using namespace spire;
using testing_support::HeadlessScene;

namespace {
class DeveloperScreens : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    Input::Install();
    Input::Reset();
    PublisherSdk::Reset();
    GameObject::Create("ABTesting")->AddComponent<ABTesting>();
    _selector = ABTestSelector::Build();
  }
  void TearDown() override {
    Input::Reset();
    PublisherSdk::Reset();
    Settings::Reset();
    HeadlessScene::TearDown();
  }
  // Press and release are fed in separate frames, so one tap takes two steps.
  static void Tap(Vector2 position) {
    Input::FeedPointerButton(0, true, position);
    Step();
    Input::FeedPointerButton(0, false, position);
    Step();
  }
  ABTestSelector* _selector = nullptr;
};
}  // namespace

TEST_F(DeveloperScreens, SecondCornerPressOpensTheSelection) {
  auto* enabler = GameObject::Create("enabler")->AddComponent<DebugUIEnabler>();
  // Wired by hand here, because the enabler is created alone and not by the boot scene.
  enabler->_testSelector = _selector;
  int raised = 0;
  enabler->DebugViewEnabled.Subscribe(enabler, [&] { ++raised; });
  // Screen 540 x 960: the corner is x < 180 and y > 768 (from the bottom).
  Tap({200, 900});  // too far right
  Tap({50, 700});   // too low
  Tap({50, 900});
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(_selector->gameObject().activeSelf());
  Tap({170, 950});
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(_selector->gameObject().activeInHierarchy());
  // The enabler switches itself off once it has opened the screen, so two more presses in the
  // corner raise nothing.
  EXPECT_FALSE(enabler->enabled());
  Tap({50, 900});
  Tap({50, 900});
  EXPECT_EQ(raised, 1);
}

TEST_F(DeveloperScreens, ApplyingTheTogglesReplacesTheMask) {
  _selector->Open();
  Step();
  std::vector<Toggle*> toggles;
  _selector->TogglePanel()->GetComponentsInChildren(toggles);
  // One toggle for each boolean field of the record, in the same order, so indexes 0 and 7 below
  // are NoAds and CameraV2.
  ASSERT_EQ(toggles.size(), 23u);
  for (Toggle* t : toggles) EXPECT_FALSE(t->isOn());
  EXPECT_EQ(toggles.front()->gameObject().name(), "NoAds");
  EXPECT_EQ(toggles.back()->gameObject().name(), "ForcedRV");
  EXPECT_FALSE(_selector->ApplyButton()->activeSelf());  // the SDK has not initialised

  // With no delay, the SDK is ready by the next step, and the apply button appears then.
  Settings::Override("/publisher/initDelayFrames", 0);
  PublisherSdk::Initialize();
  Step();
  EXPECT_TRUE(_selector->ApplyButton()->activeSelf());

  toggles[0]->SetIsOn(true);  // NoAds
  toggles[7]->SetIsOn(true);  // CameraV2
  int applied = 0;
  _selector->ApplyedChangesEvent.Subscribe(_selector, [&] { ++applied; });
  _selector->Apply();
  // The mask comes from the toggles that are on: 1 + 256 = 257.
  EXPECT_EQ(ABTesting::Cohorts(), 257);
  EXPECT_EQ(applied, 1);
  EXPECT_FALSE(_selector->TogglePanel()->activeSelf());
  Step();
  auto* info = FindObjectOfType<ABTestInfoView>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->_text->text, "Variant:\nNoAds, CameraV2");
}

TEST_F(DeveloperScreens, OpenDeveloperViewHoldsTheBootUntilApplyOrTimeOut) {
  for (bool apply : {true, false}) {
    SCOPED_TRACE(apply ? "apply" : "time-out");
    // Each round starts from a cleared scene and input, or the selector left by the first round
    // could be found in the second.
    Reset();
    Input::Reset();
    PublisherSdk::Reset();
    // The two taps take four frames, so the screen opens well before the SDK finishes at around
    // ten. A shorter delay could let the main scene load before the second tap.
    Settings::Override("/publisher/initDelayFrames", 10);
    RegisterScenes();
    SceneManager::Register(1, "MainGame", [](Scene&) {});
    SceneManager::LoadScene(0);
    Tap({50, 900});
    Tap({50, 900});
    auto* selector = FindObjectOfType<ABTestSelector>();
    ASSERT_NE(selector, nullptr);
    Step(20);  // the SDK has finished; the open screen holds the load
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
    if (apply) {
      selector->Apply();
      Step(2);
      EXPECT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr);
    } else {
      // Brackets the time-out: after four more seconds the load is still held, and within the
      // fifth it goes through and the screen closes itself.
      StepSeconds(4.0f);
      EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), nullptr);
      StepSeconds(1.0f);
      EXPECT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr);
      EXPECT_FALSE(selector->gameObject().activeSelf());
    }
  }
}
