// The port's advertising bridge on the porting SDK stand-in: ad-test mode, the per-level gate, readiness
// kept once found, results of the rewarded video overlay, and the mini-video's holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/debug.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/sdk/rewarded_video_overlay.h"
#include "platform/ui/ui.h"
#include "port/ads/ad_manager.h"
#include "port/ads/rodiz_ht_panel.h"
#include "port/bridge/call_activity.h"
#include "port/bridge/wb_prefs_store.h"
#include "support/headless_scene.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::ADNAME;
using spire::AdManager;

// Fixture around the process-wide AdManager. The tests steer it through Settings overrides and
// judge it by the answers it gives and by the "sdk" events a TraceCapture collects. Preferences,
// the WbPrefsStore and the manager's own memory all outlive a test, so they are wiped both before
// and after each one.
class PortAds : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::PlayerPrefs::DeleteAll();
    spire::WbPrefsStore::Clear();
    AdManager::Instance().Reset();
    engine::Input::Install();
    // TearDown uninstalls the UI but leaves the renderer in place, so a later test in the same
    // process may find it already installed.
    if (!engine::Renderer::isInstalled()) engine::Renderer::Install({});
    engine::UI::Install();
  }
  void TearDown() override {
    HeadlessScene::TearDown();
    engine::UI::Uninstall();
    // Overrides such as "/port/ready" set to false would otherwise carry over into the next test.
    engine::Settings::Reset();
    engine::PlayerPrefs::DeleteAll();
    spire::WbPrefsStore::Clear();
    AdManager::Instance().Reset();
    engine::Debug::SetListener(nullptr);
  }
  // Opens a rewarded position and steps until it answers; -1 while none came.
  int Rewarded(ADNAME name, bool close = false) {
    // Three states are needed: 1 for true, 0 for false, and -1 so that a missing answer is not
    // mistaken for a refusal.
    int answer = -1;
    AdManager::Instance().OpenAd(name, [&answer](bool ok) { answer = ok ? 1 : 0; });
    // The button is looked up right after OpenAd, so a position that is answered without an
    // overlay skips the press and just returns its answer.
    if (close && engine::UI::Find(engine::RewardedVideoOverlay::CloseButtonPath)) {
      Step();
      engine::UI::Click(engine::RewardedVideoOverlay::CloseButtonPath);
    }
    // The cap keeps a missing answer from hanging the test; the -1 then returned matches neither
    // answer the callers expect.
    for (int frame = 0; frame < 300 && answer < 0; ++frame) Step();
    Step();  // an answered overlay goes at the end of its frame
    return answer;
  }
  // An event of the right call that carries no position is read as an empty string, so it is
  // simply not counted.
  static int Count(TraceCapture& trace, const std::string& call, const std::string& position) {
    int n = 0;
    for (auto& e : trace.Events("sdk"))
      n += e["call"] == call && e["args"].value("position", "") == position;
    return n;
  }
};

TEST_F(PortAds, AdTestModeNeedsTheHostDebugFlagOrReviewModeAndThenShowsNothing) {
  struct Case {
    bool debugMenu, debugVideo, pingCe, testMode;
  };
  // Test mode comes out as pingCe, or debugMenu together with debugVideo. The video flag alone
  // (first case) and the menu flag alone (last case) both leave real ads on.
  for (const Case& c : {Case{false, true, false, false}, Case{true, true, false, true}, Case{false, false, true, true},
                        Case{true, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.debugMenu << c.debugVideo << c.pingCe);
    engine::Settings::Override("/host/ISDEBGMENU", c.debugMenu);
    engine::Settings::Override("/host/IsPingCe", c.pingCe);
    engine::Settings::Override("/port/videoSeconds", 0.5);
    spire::CallActivity::SetAdVideo(c.debugVideo);
    EXPECT_EQ(spire::CallActivity::IsAdDebug(), c.testMode);
    // A new capture for each case keeps the counts at 0 or 1 instead of adding up over the loop.
    TraceCapture trace;
    AdManager::Instance().OpenAd(ADNAME::level_win);
    // The answer is 1 in both modes, so only the trace counts below can tell a played video from a
    // skipped one.
    EXPECT_EQ(Rewarded(ADNAME::box_mfzs), 1) << "a video succeeds either way here";
    EXPECT_EQ(Count(trace, "OpenAd", "level_win"), c.testMode ? 0 : 1);
    EXPECT_EQ(Count(trace, "OpenAd", "box_mfzs"), c.testMode ? 0 : 1) << "no video is played in test mode";
  }
}

TEST_F(PortAds, GatedLevelKeepsLevelEndPositionsClosedWithTheLogLine) {
  engine::Settings::Override("/host/LOGENABLE", true);
  engine::Settings::Override("/port/blockedLevels", nlohmann::json{{"level_win", {1}}, {"level_fail", {2}}});
  std::vector<std::string> lines;
  // The view is copied into a string because the line is looked for only after the calls have
  // returned.
  engine::Debug::SetListener([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  TraceCapture trace;
  AdManager::Instance().OpenAd(ADNAME::level_win);   // gated on level 1
  AdManager::Instance().OpenAd(ADNAME::level_fail);  // gated on level 2 only
  EXPECT_EQ(Count(trace, "OpenAd", "level_win"), 0);
  EXPECT_EQ(Count(trace, "OpenAd", "level_fail"), 1);
  // The whole line is compared, colour markup included, so any change to the logged text must be
  // repeated here.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<color=yellow>IsAdBeOpenInLevel---返回false</color>"), lines.end());
}

TEST_F(PortAds, ReadyPositionIsNeverAskedAgainAndReportedEachTime) {
  TraceCapture trace;
  EXPECT_TRUE(AdManager::Instance().IsAdReady(ADNAME::skin_mfzs));
  // Turning readiness off affects only positions not yet found ready: skin_mfzs keeps its earlier
  // true, while box_mfzs is asked for the first time and gets false.
  engine::Settings::Override("/port/ready", false);
  EXPECT_TRUE(AdManager::Instance().IsAdReady(ADNAME::skin_mfzs)) << "kept from the first answer";
  EXPECT_FALSE(AdManager::Instance().IsAdReady(ADNAME::box_mfzs));
  EXPECT_EQ(Count(trace, "IsAdReady", "skin_mfzs"), 1);
  int reports = 0;
  for (auto& e : trace.Events("sdk"))
    reports += e["call"] == "CustomEvent" && e["args"]["name"] == "ad_video_ready" &&
               e["args"]["attributes"]["ad_pos"] == "skin_mfzs";
  // Two calls for skin_mfzs make two reports but only one question to the SDK.
  EXPECT_EQ(reports, 2);
}

TEST_F(PortAds, RewardedResultIsTrueOnlyForAVideoWatchedToItsEnd) {
  struct Case {
    const char* result;
    bool close;
    int answer;
  };
  // One second leaves time for the close press, which comes a single frame after the video opens.
  engine::Settings::Override("/port/videoSeconds", 1.0);
  // The last case would succeed if left alone; closing it early is what turns its answer into 0.
  for (const Case& c : {Case{"Success", false, 1}, Case{"Failed", false, 0}, Case{"NotReady", false, 0},
                        Case{"Success", true, 0}}) {
    SCOPED_TRACE(std::string(c.result) + (c.close ? " closed" : ""));
    engine::Settings::Override("/port/videoResult", c.result);
    EXPECT_EQ(Rewarded(ADNAME::level_win_mfzs, c.close), c.answer);
    EXPECT_EQ(engine::UI::Find(engine::RewardedVideoOverlay::CloseButtonPath), nullptr) << "the overlay is gone";
  }
  engine::Settings::Override("/port/ready", false);
  // Readiness once found is kept, so it has to be forgotten before the override can decide the
  // next request.
  AdManager::Instance().Reset();
  EXPECT_EQ(Rewarded(ADNAME::box_mfzs), 0) << "not ready: false without a video";
}

TEST_F(PortAds, MiniVideoShowsOnlyOnceEveryScreenHoldingItBackHasClosed) {
  auto* panel = engine::GameObject::Create("RodizHTPanel")->AddComponent<spire::RodizHTPanel>();
  EXPECT_FALSE(panel->HTState()) << "starts hidden";
  panel->SetHTState(true);
  EXPECT_TRUE(panel->HTState());
  // From the shown state the holds go 1, 2, then 1 after one screen closes, which still hides the
  // panel, and 0 after the second closes.
  panel->SetHTState(false);  // a screen opens
  panel->SetHTState(false);  // and another
  panel->SetHTState(true);   // one closes
  EXPECT_FALSE(panel->HTState());
  panel->SetHTState(true);
  EXPECT_TRUE(panel->HTState());
  // A release with nothing held must leave the count at 0; at -1 the next screen to open would
  // only bring it back to 0 and hold nothing back.
  panel->SetHTState(true);
  EXPECT_EQ(panel->HTNumber(), 0) << "never below none";
}

}  // namespace
}  // namespace testing_support
