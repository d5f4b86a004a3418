// The haptics service: the per-frame limit of the soft and step haptics, the unlimited impacts and the
// stored switch.
#include "race/feedback/vibration_manager.h"

#include <gtest/gtest.h>

#include "platform/prefs/player_prefs.h"
#include "race/feedback/feedback_keys.h"
#include "support/headless_scene.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::VibrationManager;

class VibrationManagerTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::PlayerPrefs::DeleteAll();
    // Init comes after the store is emptied, and the extra frame gives each test a fresh per-frame
    // allowance.
    VibrationManager::Init(true);
    Step();
  }
  void TearDown() override {
    engine::PlayerPrefs::DeleteAll();
    HeadlessScene::TearDown();
  }
};

TEST_F(VibrationManagerTest, LimitedHapticsPlayOncePerFrameImpactsEveryTime) {
  struct Case {
    const char* name;
    void (*call)();
    size_t perFrame;  // haptics from two calls in one frame
  };
  const Case cases[] = {
      {"soft", VibrationManager::OnSoftImpact, 1},   {"light", VibrationManager::OnStep, 1},
      {"light", VibrationManager::OnLightImpact, 2}, {"medium", VibrationManager::OnMediumImpact, 2},
      {"heavy", VibrationManager::OnHeavyImpact, 2}, {"rigid", VibrationManager::OnRigidImpact, 2},
  };
  for (const Case& c : cases) {
    // The previous case ended with a call in the current frame. Without this step, that soft
    // haptic would use up the shared limit and the first step haptic here would be dropped.
    Step();
    TraceCapture trace;
    c.call();
    c.call();
    Step();
    c.call();  // a new frame lifts the limit
    auto events = trace.Events("haptic");
    // A limited haptic gives 1 + 1 = 2 events and an impact 2 + 1 = 3. OnStep and OnLightImpact
    // both report the type light, so only this count tells them apart.
    ASSERT_EQ(events.size(), c.perFrame + 1) << c.name;
    for (const auto& event : events) EXPECT_EQ(event["type"], c.name);
  }
}

TEST_F(VibrationManagerTest, OneLimitedHapticPerFrameWhateverItsKind) {
  // No frame passes in this test, so all four calls compete for one allowance: soft takes it, the
  // step and transient haptics are dropped, and heavy goes through.
  TraceCapture trace;
  VibrationManager::OnSoftImpact();
  VibrationManager::OnStep();
  VibrationManager::TransientHaptic(0.5f, 0.5f);
  VibrationManager::OnHeavyImpact();  // not limited, and not counted against the limit
  auto events = trace.Events("haptic");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["type"], "soft");
  EXPECT_EQ(events[1]["type"], "heavy");
}

TEST_F(VibrationManagerTest, TheStoredSwitchIsOffByDefaultAndSilencesEveryHaptic) {
  // SetUp called Init(true) on an empty store, so false here also shows that Init turns haptics on
  // without saving the switch.
  EXPECT_FALSE(VibrationManager::GetHapticEnabledFromStore());
  TraceCapture trace;
  VibrationManager::OnHapticStateChanged(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(spire::FeedbackKeys::IsVibrationOn, -1), 0);
  VibrationManager::OnHeavyImpact();
  VibrationManager::OnSoftImpact();
  // The new frame keeps the silenced soft call from mattering to the per-frame limit when the next
  // soft call is made.
  Step();
  VibrationManager::OnHapticStateChanged(true);
  EXPECT_TRUE(VibrationManager::GetHapticEnabledFromStore());
  VibrationManager::OnSoftImpact();
  auto events = trace.Events("haptic");
  // The capture was running during the two calls made while off, so a single event proves that
  // both were silent.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["type"], "soft");
}

}  // namespace
}  // namespace testing_support
