// The rewarded offers on the race screen the game builds: the free knives from level 3 on (not on level 2,
// not on a bonus level, gone once the race starts) lift the ball onto 15 new steps, and the flying gift
// crosses the screen at most once every two minutes and opens a popup whose claimed gift is paid.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ab_cohort.h"
#include "foundation/timer_updater.h"
#include "meta/offers/flyer_button_controller.h"
#include "meta/offers/gift_popup.h"
#include "meta/workshop/statues_helper.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/time.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/ui.h"
#include "port/ads/ad_manager.h"
#include "race/ball/ball.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"
#include "scenes/race_scene.h"
#include "services/ads/ads_manager.h"
#include "support/built_race_scene.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using engine::PlayerPrefs;
using spire::ABCohort;
using spire::StatuesHelper;

// Drives the built race screen with clicks, pointer presses and stepped frames, then reads the
// outcome from the UI tree, the wallet, the knives and the store. The fixture shortens the
// rewarded video and clears the flyer's static appearance time around each test, because that time
// outlives a scene load. A test loads a race by cohort and zero-based level index, steps a little,
// acts, and steps past the video before it checks what was paid.
constexpr const char* FreeKnives = "HUDCanvas/AddKnives";
constexpr const char* Flyer = "HUDCanvas/FlyerGift/View";
constexpr const char* GiftPanel = "HUDCanvas/GiftPopup/Panel";
constexpr const char* Claim = "HUDCanvas/GiftPopup/Panel/ClaimButton";
constexpr const char* NoThanks = "HUDCanvas/GiftPopup/Panel/NoThanksButton";
// Tests wait this long plus 0.1 s, so 0.6 s of stepped time takes them past the end of a video.
constexpr float VideoSeconds = 0.5f;
constexpr int NewRVs = static_cast<int>(ABCohort::NewRVs);
constexpr int FlyingGift = static_cast<int>(ABCohort::NewRVsAndFlyingGift);

class OffersInRace : public BuiltRaceScene {
 protected:
  void SetUp() override {
    BuiltRaceScene::SetUp();
    engine::Settings::Override("/port/videoSeconds", VideoSeconds);
    // The two-minute rule counts from this static value, so one left by an earlier test could hold
    // the flyer back here.
    spire::FlyerButtonController::shownTime = 0.0f;
  }
  void TearDown() override {
    BuiltRaceScene::TearDown();
    engine::Settings::Reset();
    engine::PublisherSdk::Reset();
    spire::AdManager::Instance().Reset();
    spire::FlyerButtonController::shownTime = 0.0f;
  }
  void AddBootServices() override {
    spire::AdManager::Instance().Reset();
    spire::TimerUpdater::EnsureExists();
    spire::KelvaraGames::AdsManager::EnsureExists();
  }
  // Find gives null for a hidden object as well as for an absent one, so false does not tell the
  // two apart.
  static bool Shown(const char* path) { return engine::UI::Find(path) != nullptr; }
  // Looked up again on each call, so after LoadNextLevel it gives the new level's zone.
  static spire::Zone* Yours() { return spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone(); }
  // Presses where the autoplayer presses until the race runs (through matchmaking when it is due).
  static void StartRace() {
    const engine::Vector2 at(engine::Screen::width * 0.5f, engine::Screen::height * 0.45f);
    // Even frames press and odd frames release, so two frames make one fresh tap. The loop gives
    // up silently after 900 frames, so a caller that needs the race running has to assert it.
    for (int i = 0; i < 900 && !spire::GameManager::Instance()->IsGameStarted(); ++i) {
      engine::Input::FeedPointerButton(0, i % 2 == 0, at);
      Step();
    }
    // The loop can end right after a press; this release keeps the pointer from staying down for
    // the rest of the test.
    engine::Input::FeedPointerButton(0, false, at);
    Step();
  }
};

TEST_F(OffersInRace, FreeKnivesAreOfferedFromLevelThreeOnBeforeTheRace) {
  struct Case {
    int cohorts;
    int levelIndex;
    bool offered;
  };
  // The index counts from zero: 1 is level 2, too early for the offer, and 2 is level 3, the first
  // to have it. The last case has the right level but no cohort.
  for (const Case& c : {Case{NewRVs, 1, false}, Case{NewRVs, 2, true}, Case{NewRVs, 5, true},
                        Case{static_cast<int>(ABCohort::NewRVsAnd2Rocks), 2, true}, Case{0, 2, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.levelIndex + 1) + " cohorts " + std::to_string(c.cohorts));
    LoadRace(c.cohorts, c.levelIndex);
    Step(2);
    EXPECT_EQ(Shown(FreeKnives), c.offered);
    if (!c.offered) continue;
    StartRace();
    ASSERT_TRUE(spire::GameManager::Instance()->IsGameStarted());
    EXPECT_FALSE(Shown(FreeKnives)) << "gone once the race runs";
  }
}

TEST_F(OffersInRace, WatchedFreeKnivesPutTheBallOnFifteenNewSteps) {
  LoadRace(NewRVs, 2);
  Step(30);
  spire::Zone* yours = Yours();
  const int knivesBefore = yours->GetKnives()->AllKnivesCount();
  const float ballBefore = yours->GetBall()->transform().position().y;
  // Starts before the click so that the ad request the click leads to falls inside the capture.
  TraceCapture trace;
  ASSERT_TRUE(engine::UI::Click(FreeKnives));
  StepSeconds(VideoSeconds + 0.1f);
  EXPECT_FALSE(Shown(FreeKnives)) << "paid once";
  // The knives are granted when the video ends; this extra time lets them and the ball arrive
  // before they are measured.
  StepSeconds(1.5f);
  EXPECT_EQ(yours->GetKnives()->AllKnivesCount(), knivesBefore + 15);
  spire::Knife* top = yours->GetKnives()->Top();
  ASSERT_NE(top, nullptr);
  const float ball = yours->GetBall()->transform().position().y;
  // Fifteen steps must lift the ball by more than 14 units, and the checks below keep it less than
  // 3 units above the top knife, so neither a ball left behind nor one thrown too high passes.
  EXPECT_GT(ball, ballBefore + 14.0f) << "the ball stands on the new steps";
  EXPECT_GT(ball, top->transform().position().y) << "above the top knife";
  EXPECT_LT(ball, top->transform().position().y + 3.0f);
  bool requested = false;
  for (auto& e : trace.Events("ads")) requested |= e["name"] == "AddInitialKnives";
  EXPECT_TRUE(requested);
}

TEST_F(OffersInRace, TheNextLevelOffersAgainButABonusLevelDoesNot) {
  LoadRace(NewRVs, 2);
  Step(2);
  StartRace();
  spire::LevelManager::Instance()->LoadNextLevel();
  Step(2);
  // LoadRace took index 2, which is level 3, so the next one is 4: CurrentLevel counts from one.
  EXPECT_EQ(spire::LevelManager::Instance()->CurrentLevel(), 4);
  EXPECT_TRUE(Shown(FreeKnives)) << "level 4";
  StartRace();
  // The bonus mark has to be set before LoadNextLevel, which loads the level it applies to.
  spire::LevelManager::Instance()->SetNextLevelAsBonus();
  spire::LevelManager::Instance()->LoadNextLevel();
  Step(2);
  ASSERT_TRUE(Yours()->IsBonus());
  EXPECT_FALSE(Shown(FreeKnives)) << "the bonus level";
}

TEST_F(OffersInRace, FlyerCrossesOnceAndComesBackOnlyTwoMinutesAfterItAppeared) {
  LoadRace(FlyingGift, 2);
  EXPECT_FALSE(Shown(Flyer)) << "hidden until its random start";
  float appeared = -1.0f;
  // Up to 960 frames, 16 s at 60 frames a second, which outlasts the latest start allowed below.
  for (int i = 0; i < 16 * 60 && appeared < 0.0f; ++i) {
    Step();
    if (Shown(Flyer)) appeared = engine::Time::time;
  }
  // A flyer that never came leaves -1 here, so this check catches that as well as a start before 5
  // s.
  ASSERT_GE(appeared, 5.0f);
  EXPECT_LE(appeared, 15.1f);
  EXPECT_NEAR(spire::FlyerButtonController::shownTime, appeared, 0.02f);
  StepSeconds(8.2f);
  EXPECT_FALSE(Shown(Flyer)) << "hidden after its crossing";

  // A reload 100 s after it appeared brings none; one after 120 s does.
  StepSeconds(appeared + 100.0f - engine::Time::time);
  // The load builds the screen anew while the static shownTime keeps its value, and the new screen
  // decides from it whether to have a flyer.
  engine::SceneManager::LoadScene(spire::RaceScene::BuildIndex);
  Step(2);
  EXPECT_EQ(engine::UI::Find("HUDCanvas/FlyerGift"), nullptr);
  // 100 s plus 21 s is just past the two minutes.
  StepSeconds(21.0f);
  engine::SceneManager::LoadScene(spire::RaceScene::BuildIndex);
  Step(2);
  // Looks up the flyer's own object and not its View, which is still hidden this soon after a
  // load.
  EXPECT_NE(engine::UI::Find("HUDCanvas/FlyerGift"), nullptr);
}

TEST_F(OffersInRace, ClaimedGiftPaysItsCoinsOrItsRock) {
  LoadRace(FlyingGift, 2);
  auto* wallet = spire::ScoreGroupUIController::Instance();
  auto* popup = spire::GiftPopup::Instance();
  ASSERT_NE(popup, nullptr);
  // Each claim is paid as offered, whichever the draw gives.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const int coins = wallet->GetCoinAmount();
    const size_t rocks = StatuesHelper::RawSculpturesIndeces().size();
    popup->Show();
    ASSERT_TRUE(Shown(GiftPanel));
    // Read before the claim, because the checks after the popup has closed need to know what was
    // offered.
    const auto gift = popup->CurrentGift();
    ASSERT_TRUE(engine::UI::Click(Claim));
    StepSeconds(VideoSeconds + 0.1f);
    EXPECT_FALSE(Shown(GiftPanel));
    // A coins gift adds 150 and no rock, a rock gift adds one raw sculpture and no coins. Checking
    // both totals also catches a gift paid twice or in the wrong kind.
    EXPECT_EQ(wallet->GetCoinAmount(), coins + (gift == spire::GiftPopup::GiftType::Coins ? 150 : 0));
    EXPECT_EQ(StatuesHelper::RawSculpturesIndeces().size(), rocks + (gift == spire::GiftPopup::GiftType::Rock ? 1 : 0));
  }
  // Declined: nothing paid.
  const int coins = wallet->GetCoinAmount();
  popup->Show();
  ASSERT_TRUE(engine::UI::Click(NoThanks));
  Step();
  EXPECT_FALSE(Shown(GiftPanel));
  EXPECT_EQ(wallet->GetCoinAmount(), coins);
}

TEST_F(OffersInRace, WithEveryRockGivenTheGiftIsCoins) {
  LoadRace(FlyingGift, 2);
  std::string all;
  // Joins the indices with commas and puts none before the first: a count of 4 would give
  // "0,1,2,3".
  for (int i = 0; i < StatuesHelper::StatuesCount; ++i) all += (i ? "," : "") + std::to_string(i);
  PlayerPrefs::SetString(StatuesHelper::ReadyStatuesIndecesKey, all);
  auto* popup = spire::GiftPopup::Instance();
  // The gift is drawn, so a single coins result would prove little; eight rounds give a stray rock
  // several chances to show.
  for (int round = 0; round < 8; ++round) {
    popup->Show();
    EXPECT_EQ(popup->CurrentGift(), spire::GiftPopup::GiftType::Coins);
    popup->Close();
  }
}

TEST_F(OffersInRace, OutsideTheFlyingGiftCohortThereIsNoFlyerNorPopup) {
  LoadRace(NewRVs, 2);
  Step(2);
  EXPECT_EQ(engine::UI::Find("HUDCanvas/FlyerGift"), nullptr);
  EXPECT_EQ(spire::GiftPopup::Instance(), nullptr);
}

}  // namespace
}  // namespace testing_support
