// The timed boosts through the panels the game builds: a watched video turns the button into a 02:00
// countdown and doubles the multiplier until the interval is over; the boost survives scene loads and
// a relaunch; outside the new rewarded-video cohorts nothing shows and every multiplier stays 1.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ab_cohort.h"
#include "meta/boosts/expo_multiplier_manager.h"
#include "meta/boosts/expo_multiplier_mapper.h"
#include "meta/boosts/multiplier_ui_controller.h"
#include "meta/boosts/workshop_multiplier_manager.h"
#include "meta/boosts/workshop_multiplier_mapper.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/boost_interface.h"
#include "meta_ui_scene.h"

namespace testing_support {
namespace {

using engine::PlayerPrefs;
using spire::ExpoMultiplierMapper;
using spire::WorkshopMultiplierMapper;

constexpr int WorkshopScene = 3;
constexpr int ExpoScene = 4;
// These paths must match the names the panel builder gives its objects. Shown() is true only when
// the lookup finds something, so a wrong path would make the "not shown" checks pass for nothing.
constexpr const char* SpeedButton = "MetaCanvas/WorkshopBoosts/SpeedBoost/Button";
constexpr const char* SpeedTimer = "MetaCanvas/WorkshopBoosts/SpeedBoost/Timer";
constexpr const char* SpeedTime = "MetaCanvas/WorkshopBoosts/SpeedBoost/Timer/Time/Label";

// A scene with the boost managers and a place's panel, as the workshop and the exhibition show them.
template <void (*BuildPanel)(engine::GameObject*)>
void BuildBoostScene(engine::Scene&) {
  engine::InstantiateScope scope;
  // Runs on every scene load, so after the first load it meets managers that are still alive, and
  // the new ones have to give way.
  spire::BoostInterface::BuildManagers();
  BuildPanel(CreateMetaCanvas());
}

// Sets up both boost scenes for the base fixture, whose Launch() resets the run, calls
// registerScenes and then loads the first scene.
class BoostPanel : public MetaUIScene {
 protected:
  BoostPanel() {
    // Only stored here. It runs inside every Launch(), after the reset, so a relaunch within one
    // test has its scenes again.
    registerScenes = [] {
      engine::SceneManager::Register(WorkshopScene, "Workshop", BuildBoostScene<spire::BoostInterface::BuildWorkshopPanel>);
      engine::SceneManager::Register(ExpoScene, "Expo", BuildBoostScene<spire::BoostInterface::BuildExpoPanel>);
    };
  }
  void Launch(int cohorts) { MetaUIScene::Launch(cohorts, WorkshopScene); }
  static std::string TimeText() {
    engine::GameObject* label = engine::UI::Find(SpeedTime);
    // A missing label gives a text no timer shows, so the comparison fails with a readable message
    // instead of following a null pointer.
    return label ? label->GetComponent<engine::Text>()->text : "<none>";
  }
  static float Bar() {
    engine::GameObject* bar = engine::UI::Find("MetaCanvas/WorkshopBoosts/SpeedBoost/Timer/Progress");
    // A missing bar gives -1, far from the fraction a test expects.
    return bar ? bar->GetComponent<engine::Slider>()->value() : -1.0f;
  }
  // ASSERT_TRUE leaves only this helper: a failed click is recorded and the calling test goes on.
  static void WatchSpeedVideo() { ASSERT_TRUE(WatchVideo(SpeedButton)); }
};

constexpr int NewRVs = static_cast<int>(spire::ABCohort::NewRVs);

TEST_F(BoostPanel, WatchedSpeedVideoCountsDownFromTwoMinutesAndReturnsToOne) {
  Launch(NewRVs);
  int speedChanges = 0;
  // Subscribed after Launch(), so changes made during start-up are not counted.
  auto changes = WorkshopMultiplierMapper::SpeedMultiplierChangedEvent.Subscribe([&] { ++speedChanges; });
  EXPECT_TRUE(Shown(SpeedButton));
  EXPECT_FALSE(Shown(SpeedTimer));
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 1.0f);

  WatchSpeedVideo();
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 2.0f);
  EXPECT_EQ(WorkshopMultiplierMapper::powerMultiplier, 1.0f) << "only the watched boost";
  EXPECT_EQ(speedChanges, 1) << "the upgrades re-apply the speed at once";
  EXPECT_FALSE(Shown(SpeedButton));
  ASSERT_TRUE(Shown(SpeedTimer));
  EXPECT_EQ(TimeText(), "02:00");
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("WorkshopSpeedBoostActive", -1), 1);

  // The boost started as the video ended, a tenth of a second ago; the text truncates to whole seconds.
  StepSeconds(64.5f);
  // 120 - 0.1 - 64.5 leaves 55.4 seconds, shown as 55, while the bar keeps the fraction: 55.4 /
  // 120, about 0.46. Another 50 seconds leave 5.4.
  EXPECT_EQ(TimeText(), "00:55");
  EXPECT_NEAR(Bar(), 55.4f / 120.0f, 0.01f);
  StepSeconds(50.0f);
  EXPECT_EQ(TimeText(), "00:05");
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 2.0f);

  // Six seconds are more than the 5.4 left, so the boost ends here.
  StepSeconds(6.0f);
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 1.0f);
  // One change at the start and one at the end; the seconds between raise none.
  EXPECT_EQ(speedChanges, 2);
  EXPECT_TRUE(Shown(SpeedButton));
  EXPECT_FALSE(Shown(SpeedTimer));
  // The key stays in the store with 0, so a later launch finds the boost off.
  EXPECT_EQ(PlayerPrefs::GetInt("WorkshopSpeedBoostActive", -1), 0);
}

TEST_F(BoostPanel, RunningBoostKeepsCountingInTheNextSceneAndRunsAFullIntervalAfterARelaunch) {
  Launch(NewRVs);
  WatchSpeedVideo();
  StepSeconds(30.0f);
  // The managers live on; the new scene's panel shows the same running timer.
  Load(WorkshopScene);
  ASSERT_TRUE(Shown(SpeedTimer));
  EXPECT_FALSE(Shown(SpeedButton));
  // 30.1 seconds have run, which leaves 89.9, and the two frames of the load take too little to
  // reach the next second.
  EXPECT_EQ(TimeText(), "01:29");
  StepSeconds(2.0f);
  EXPECT_EQ(TimeText(), "01:27") << "the new panel follows the timer";

  // A relaunch keeps the stored preferences but rebuilds everything else. Only the active flag
  // comes back, so the boost starts over with its whole interval.
  Launch(NewRVs);
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 2.0f);
  ASSERT_TRUE(Shown(SpeedTimer));
  EXPECT_EQ(TimeText(), "02:00") << "the remaining time is not stored";
  StepSeconds(121.0f);
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 1.0f);
}

TEST_F(BoostPanel, ExpoCapacityBoostDoublesTheCapacityAtOnce) {
  Launch(NewRVs);
  Load(ExpoScene);
  ASSERT_TRUE(engine::UI::Click("MetaCanvas/ExpoBoosts/CapacityBoost/Button"));
  // The video's length and a tenth more, so the reward has been given before the check.
  StepSeconds(VideoSeconds + 0.1f);
  EXPECT_EQ(ExpoMultiplierMapper::capacityMultiplier, 2.0f);
  EXPECT_EQ(200.0f * ExpoMultiplierMapper::capacityMultiplier, 400.0f);
  EXPECT_EQ(ExpoMultiplierMapper::speedMultiplier, 1.0f);
  // The workshop's multipliers are separate from the exhibition's and must not move with them.
  EXPECT_EQ(WorkshopMultiplierMapper::powerMultiplier, 1.0f);
}

TEST_F(BoostPanel, ClosedVideoStartsNoBoost) {
  Launch(NewRVs);
  ASSERT_TRUE(engine::UI::Click(SpeedButton));
  // Gives the overlay a frame to appear before its close button is clicked.
  Step();
  ASSERT_TRUE(engine::UI::Click("RewardedVideoOverlay/CloseButton"));
  // Twice the video's length, so a reward that still arrived after closing would show up below.
  StepSeconds(1.0f);
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 1.0f);
  EXPECT_TRUE(Shown(SpeedButton));
  // Closing early must write nothing, not even a 0; SetUp() emptied the store, so the key can only
  // come from this run.
  EXPECT_FALSE(PlayerPrefs::HasKey("WorkshopSpeedBoostActive"));
}

TEST_F(BoostPanel, OutsideTheCohortsThereIsNoPanelAndAStoredBoostStaysOff) {
  // Stored before Launch(), which keeps the preferences, so the managers start with a boost marked
  // active. The cohort must win over that flag.
  PlayerPrefs::SetInt("WorkshopSpeedBoostActive", 1);
  Launch(0);
  EXPECT_FALSE(Shown("MetaCanvas/WorkshopBoosts"));
  Load(ExpoScene);
  EXPECT_FALSE(Shown("MetaCanvas/ExpoBoosts"));
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 1.0f);
  EXPECT_EQ(WorkshopMultiplierMapper::powerMultiplier, 1.0f);
  EXPECT_EQ(ExpoMultiplierMapper::speedMultiplier, 1.0f);
  EXPECT_EQ(ExpoMultiplierMapper::capacityMultiplier, 1.0f);
}

TEST_F(BoostPanel, ASecondManagerOfAKindRemovesItselfAndChangesNothing) {
  Launch(NewRVs);
  spire::WorkshopMultiplierManager* first = spire::WorkshopMultiplierManager::Instance();
  ASSERT_NE(first, nullptr);
  WatchSpeedVideo();
  engine::GameObject* second = engine::GameObject::Create("SecondManager");
  second->AddComponent<WorkshopMultiplierMapper>();
  // Uses the key of the running boost with other numbers, so a second manager that took effect
  // could disturb the multiplier checked below.
  second->AddComponent<spire::WorkshopMultiplierManager>()->Configure({{"WorkshopSpeedBoostActive", 3, 10.0f}});
  // The removal is looked at after a frame has passed.
  Step();
  EXPECT_EQ(spire::WorkshopMultiplierManager::Instance(), first);
  EXPECT_EQ(WorkshopMultiplierMapper::speedMultiplier, 2.0f);
  // The whole object goes, along with the mapper added to it.
  EXPECT_EQ(engine::UI::Find("SecondManager"), nullptr);
  // Uniqueness holds for each kind, so the exhibition's manager lives beside the workshop's.
  EXPECT_NE(spire::ExpoMultiplierManager::Instance(), nullptr);
}

TEST(BoostTimerText, FormatsMinutesAndSeconds) {
  struct Case {
    int seconds, minutes;
    const char* text;
  };
  // Seconds come first and minutes second, the reverse of the text: {5, 1} reads 01:05. Both parts
  // are padded to two digits.
  for (const Case& c : {Case{0, 2, "02:00"}, Case{5, 1, "01:05"}, Case{59, 0, "00:59"}, Case{10, 0, "00:10"}}) {
    EXPECT_EQ(spire::MultiplierUIController::FormatTimer(c.seconds, c.minutes), c.text);
  }
}

}  // namespace
}  // namespace testing_support
