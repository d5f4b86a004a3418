/*
 * Checks how a remote config record becomes the bit mask of experiment cohorts. A record is placed
 * in the settings, the loader reads it, logs a line for each boolean field and passes the combined
 * bits to ABTesting, whose static queries are then checked. Further tests cover the local debug
 * record, damaged records, the text form of masks, and the boot scene, which does the same work
 * before it loads the main scene. The mask, the settings and the log listener outlive a single
 * object, so the fixture resets or detaches what it touches.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/ab_testing.h"
#include "foundation/remote_configs_loader.h"
#include "platform/core/debug.h"
#include "platform/core/settings.h"
#include "platform/sdk/publisher_sdk.h"
#include "scenes/scene_registry.h"
#include "support/headless_scene.h"

using namespace engine;
using namespace spire;
using testing_support::HeadlessScene;

namespace {
// Collects the text of each log message in `_log`, whatever its level, so tests can check both the
// wording and the order.
class Cohorts : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    Settings::Reset();
    PublisherSdk::Reset();
    // The record is static and would otherwise carry over from the test before.
    RemoteConfigsLoader::ABTestRemoteConfig = {};
    _log.clear();
    Debug::SetListener([this](LogLevel, std::string_view text) { _log.emplace_back(text); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it is detached before the fixture goes away.
    Debug::SetListener(nullptr);
    Settings::Reset();
    PublisherSdk::Reset();
    HeadlessScene::TearDown();
  }
  // Creates both services and returns the loader. The mask stays 0 until InitializeABTest or
  // ABTesting::Init is called.
  static RemoteConfigsLoader* MakeServices() {
    GameObject::Create("ABTesting")->AddComponent<ABTesting>();
    return GameObject::Create("RemoteConfigsLoader")->AddComponent<RemoteConfigsLoader>();
  }
  static void SetRemote(nlohmann::json record) { Settings::Override("/publisher/remoteConfig", std::move(record)); }
  std::vector<std::string> _log;
};
}  // namespace

TEST_F(Cohorts, RecordWithNoAdsAndCameraV2) {
  SetRemote({{"DebugString", "B"}, {"NoAds", true}, {"CameraV2", true}});
  MakeServices()->InitializeABTest();
  // NoAds is 1 and CameraV2 is 256, which makes 257. Asking for several cohorts at once needs each
  // of their bits: NoAds with LowerAdFrequency asks for 3, of which 257 holds just the 1.
  EXPECT_EQ(ABTesting::Cohorts(), 257);
  EXPECT_TRUE(ABTesting::HasCohorts(ABCohort::NoAds));
  EXPECT_TRUE(ABTesting::HasCohorts(ABCohort::CameraV2));
  EXPECT_TRUE(ABTesting::HasCohorts(ABCohort::NoAds | ABCohort::CameraV2));
  EXPECT_FALSE(ABTesting::HasCohorts(ABCohort::NoAds | ABCohort::LowerAdFrequency));
  EXPECT_EQ(ToString(static_cast<ABCohort>(ABTesting::Cohorts())), "NoAds, CameraV2");
  // One line per boolean field in declaration order, then the summary.
  ASSERT_EQ(_log.size(), 24u);
  EXPECT_EQ(_log[0], "NoAds: System.Boolean VALUE: True");
  EXPECT_EQ(_log[1], "LowerAdFrequency: System.Boolean VALUE: False");
  EXPECT_EQ(_log[7], "CameraV2: System.Boolean VALUE: True");
  EXPECT_EQ(_log[22], "ForcedRV: System.Boolean VALUE: False");
  EXPECT_EQ(_log[23], "currentCohort: NoAds, CameraV2 B");
  EXPECT_EQ(RemoteConfigsLoader::Instance()->_DebugRemoteConfig.DebugString, "B");
}

// The combined experiment does not switch on HoldTutorial for HasCohorts; code that should react
// to the combined group has to ask IsInCombinedAb as well. With no DebugString in the record, the
// summary ends in "Default".
TEST_F(Cohorts, CombinedAbsCountsOnlyThroughIsInCombinedAb) {
  SetRemote({{"CombinedABs", true}});
  MakeServices()->InitializeABTest();
  EXPECT_TRUE(ABTesting::IsInCombinedAb());
  EXPECT_FALSE(ABTesting::HasCohorts(ABCohort::HoldTutorial));
  EXPECT_EQ(_log.back(), "currentCohort: CombinedABs Default");
}

// Control is the value 0, so it asks for no bits and holds even beside other cohorts. A true
// answer here does not mean that the player is in no experiment.
TEST_F(Cohorts, ControlHoldsForEveryMask) {
  MakeServices();
  for (int32_t mask : {0, 1, 257, 524288, 0x00FFFFFB, -1}) {
    ABTesting::Init(mask);
    EXPECT_TRUE(ABTesting::HasCohorts(ABCohort::Control)) << mask;
  }
}

TEST_F(Cohorts, EveryExperimentIsOffBeforeTheMaskIsSet) {
  // The queries are static and must answer without an instance, as code may ask before the
  // services exist.
  EXPECT_EQ(ABTesting::Cohorts(), 0);  // no instance at all
  EXPECT_FALSE(ABTesting::HasCohorts(ABCohort::NoAds));
  MakeServices();
  EXPECT_FALSE(ABTesting::HasCohorts(ABCohort::ForcedRV));
  EXPECT_FALSE(ABTesting::IsInCombinedAb());
  ABTesting::Init(8);  // the live instance takes the mask
  EXPECT_TRUE(ABTesting::HasCohorts(ABCohort::RollBack3Knives));
}

TEST_F(Cohorts, NoRemoteItemGivesTheDefaultRecord) {
  MakeServices()->InitializeABTest();
  EXPECT_EQ(ABTesting::Cohorts(), 0);
  EXPECT_EQ(_log.back(), "currentCohort: Control Default");
}

TEST_F(Cohorts, LocalDebugRecordWins) {
  SetRemote({{"NoAds", true}});
  RemoteConfigsLoader* loader = MakeServices();
  // Set before InitializeABTest, which then ignores the remote record: if both were merged, NoAds
  // would make the mask 8388609 instead of 8388608.
  loader->useLocalDebug = true;
  loader->_DebugRemoteConfig.ForcedRV = true;
  loader->_DebugRemoteConfig.DebugString = "local";
  loader->InitializeABTest();
  EXPECT_EQ(ABTesting::Cohorts(), 8388608);
  EXPECT_EQ(RemoteConfigsLoader::ABTestRemoteConfig.DebugString, "local");
}

// A field of the wrong type keeps its default and is named in one joint message, while Zoning,
// with a value of 8192, still counts. The complaint comes first in the log, ahead of the lines for
// the fields.
TEST_F(Cohorts, MalformedRecordIsReportedAndKeepsTheGoodFields) {
  SetRemote({{"NoAds", "yes"}, {"Zoning", true}, {"DebugString", 5}});
  MakeServices()->InitializeABTest();
  EXPECT_EQ(ABTesting::Cohorts(), 8192);
  EXPECT_EQ(_log.front(), "Bad remote config record: DebugString is not a string; NoAds is not a boolean");

  std::string error;
  // A record that is no object at all yields the default record together with an error.
  ABTestRemoteConfig fromArray = ABTestRemoteConfig::FromJson(nlohmann::json::array(), &error);
  EXPECT_EQ(error, "ABTestRemoteConfig is not a JSON object");
  EXPECT_EQ(fromArray.DebugString, "Default");
}

// DebugString has no boolean value and is passed over without a line. Foo is boolean but names no
// cohort, so it is logged and adds no bit; "zoning" matches despite its lower case.
TEST_F(Cohorts, FieldsThatAreNoCohortAreLoggedAndSkipped) {
  std::vector<RemoteConfigField> fields = {
      {"DebugString", "System.String", std::nullopt},
      {"Foo", "System.Boolean", true},
      {"zoning", "System.Boolean", true},
  };
  EXPECT_EQ(RemoteConfigsLoader::ParseAndSetABTests(fields), 8192);
  EXPECT_EQ(_log, (std::vector<std::string>{"Couldn't parse cohort: Foo of type: System.Boolean",
                                            "zoning: System.Boolean VALUE: True"}));
}

// A mask holding a bit without a name is written as a plain number as a whole: 5 becomes "5", not
// "NoAds, 4". Parsing ignores case but needs the full name, so "NoAd" gives nothing.
TEST_F(Cohorts, TextFormAndNames) {
  struct Case {
    int32_t mask;
    const char* text;
  } cases[] = {{0, "Control"},
               {1, "NoAds"},
               {257, "NoAds, CameraV2"},
               {8388608 | 2, "LowerAdFrequency, ForcedRV"},
               {4, "4"},
               {5, "5"}};
  for (const Case& c : cases) EXPECT_EQ(ToString(static_cast<ABCohort>(c.mask)), c.text);
  EXPECT_EQ(ParseABCohort("newrvsand2rocks"), ABCohort::NewRVsAnd2Rocks);
  EXPECT_EQ(ParseABCohort("CONTROL"), ABCohort::Control);
  EXPECT_EQ(ParseABCohort("NoAd"), std::nullopt);
}

TEST_F(Cohorts, ServicesSurviveSceneLoadsAndOnlyTheFirstLoaderLives) {
  RemoteConfigsLoader* first = MakeServices();
  // This scene creates a second loader, as happens when a scene holding the services is loaded
  // again. The first one must remain the instance and the newcomer must be gone after the step.
  SceneManager::Register(7, "other", [](Scene&) {
    GameObject::Create("RemoteConfigsLoader")->AddComponent<RemoteConfigsLoader>();
  });
  SceneManager::LoadScene(7);
  Step();
  EXPECT_EQ(RemoteConfigsLoader::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<RemoteConfigsLoader>().size(), 1u);
  EXPECT_NE(ABTesting::Instance(), nullptr);
}

TEST_F(Cohorts, BootSceneFillsTheMaskAndLoadsTheMainScene) {
  SetRemote({{"DebugString", "boot"}, {"FeverCoins", true}});
  Settings::Override("/publisher/initDelayFrames", 2);
  RegisterScenes();
  // Registered after RegisterScenes, so that the empty scene is the one that stands under index 1.
  SceneManager::Register(1, "MainGame", [](Scene&) {});  // the boot sequence alone, not the race
  SceneManager::LoadScene(0);
  EXPECT_EQ(ABTesting::Cohorts(), 0);
  // The loop is bounded, so a boot that never loads the main scene fails at the assertion below
  // instead of hanging.
  for (int i = 0; i < 10 && !SceneManager::GetSceneByBuildIndex(1); ++i) Step();
  ASSERT_NE(SceneManager::GetSceneByBuildIndex(1), nullptr);
  EXPECT_EQ(ABTesting::Cohorts(), 128);
  EXPECT_NE(std::find(_log.begin(), _log.end(), "currentCohort: FeverCoins boot"), _log.end());
  EXPECT_NE(RemoteConfigsLoader::Instance(), nullptr);
}
