// The advertising hub: placements reach their port positions (the NONE position for a placement without
// one of its own), and an interstitial always completes.
#include <gtest/gtest.h>

#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/ui.h"
#include "port/ads/ad_manager.h"
#include "services/ads/ads_manager.h"
#include "support/headless_scene.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::ADNAME;
using spire::AdManager;
using spire::KelvaraGames::AdsManager;

// The hub is created last, once the ad manager is reset and input, renderer and UI are in place.
// TearDown takes the scene down before the UI, then clears the settings overrides, the publisher
// and the ad manager, which are global and would otherwise carry over into the next test.
class AdsHub : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    AdManager::Instance().Reset();
    engine::Input::Install();
    // TearDown leaves the renderer installed, so from the second test on there may already be one.
    if (!engine::Renderer::isInstalled()) engine::Renderer::Install({});
    engine::UI::Install();
    hub = AdsManager::EnsureExists();
  }
  void TearDown() override {
    HeadlessScene::TearDown();
    engine::UI::Uninstall();
    engine::Settings::Reset();
    engine::PublisherSdk::Reset();
    AdManager::Instance().Reset();
  }
  AdsManager* hub = nullptr;
};

TEST_F(AdsHub, PlacementsMapToTheirPortPositions) {
  struct Case {
    const char* placement;
    ADNAME position;
  };
  // Several placements may share a position, as the two upgrades do. The lookup is case-sensitive:
  // "GaugeUsage" has a position, while "gaugeusage" falls back to NONE.
  for (const Case& c : {Case{"OpenChest", ADNAME::box_mfzs}, Case{"GaugeUsage", ADNAME::level_win_mfzs},
                        Case{"SkinPurche", ADNAME::skin_mfzs}, Case{"PowerUpgrade", ADNAME::level_up_mfzs},
                        Case{"SpeedUpgrade", ADNAME::level_up_mfzs},
                        Case{"SculpturePlacePurchase", ADNAME::upgrade_dj_mfzs}, Case{"ForcedRV", ADNAME::NONE},
                        Case{"AddInitialKnives", ADNAME::NONE}, Case{"gaugeusage", ADNAME::NONE}}) {
    SCOPED_TRACE(c.placement);
    EXPECT_EQ(AdManager::AdName(c.placement), c.position);
  }
}

TEST_F(AdsHub, RewardedVideoOpensItsPositionAndAPlacementWithoutOneOpensNone) {
  // Shortens the video to half a second, so that each wait of 0.6 seconds below outlasts it.
  engine::Settings::Override("/port/videoSeconds", 0.5);
  TraceCapture trace;
  // The callbacks store their bool here as 0 or 1, so -1 means that no answer has come yet.
  int gauge = -1, offer = -1;
  hub->ShowRewardedVideo([&gauge](bool ok) { gauge = ok; }, "GaugeUsage");
  EXPECT_EQ(gauge, -1) << "the video plays first";
  StepSeconds(0.6f);
  EXPECT_EQ(gauge, 1);
  hub->ShowRewardedVideo([&offer](bool ok) { offer = ok; }, "AddInitialKnives");
  EXPECT_EQ(offer, -1);
  StepSeconds(0.6f);
  EXPECT_EQ(offer, 1);
  std::vector<std::string> opened;
  for (auto& e : trace.Events("sdk"))
    if (e["call"] == "OpenAd") opened.push_back(e["args"]["position"]);
  // A placement without a position still opens an ad, under the name NONE, and its callback still
  // reports success.
  EXPECT_EQ(opened, (std::vector<std::string>{"level_win_mfzs", "NONE"}));
}

TEST_F(AdsHub, InterstitialsCompleteAtOnceAndAvailabilityFollowsThePublisher) {
  int completed = 0;
  hub->ShowInterstitial([&completed] { ++completed; });
  hub->ShowForcedInterstitial([&completed] { ++completed; });
  // An empty callback must be accepted; the count stays at 2, and no frame is stepped before it is
  // checked.
  hub->ShowInterstitial(nullptr);
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(hub->IsRewardedVideoAvailable());
  engine::Settings::Override("/publisher/rewardedVideoAvailable", false);
  EXPECT_FALSE(hub->IsRewardedVideoAvailable());
  std::vector<bool> reported;
  hub->RewardedVideoAvailabilityChangeEvent.Subscribe(hub, [&reported](bool a) { reported.push_back(a); });
  // With no delay frames the publisher reports during Initialize itself, so the list can be
  // checked without a step. It holds a single false because the override above is still in force.
  engine::Settings::Override("/publisher/initDelayFrames", 0);
  engine::PublisherSdk::Initialize();
  EXPECT_EQ(reported, std::vector<bool>{false});
}

}  // namespace
}  // namespace testing_support
