// The knife upgrades' panel of the workshop: texts, purchases with coins and by video, the clamp past the maximum,
// the boosts and the carving knives' hit period, and the port's reports of the levels shown.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ab_testing.h"
#include "meta/upgrades/upgrade_center.h"
#include "meta/boosts/workshop_multiplier_mapper.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/rewarded_video_overlay.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "port/ads/ad_manager.h"
#include "port/bridge/wb_prefs_store.h"
#include "race/feedback/wrong_action_message.h"
#include "services/statistics/session_data.h"
#include "meta/boosts/meta_ui_scene.h"
#include "meta/onboarding/onboarding.h"
#include "meta/workshop/sculpture_knives.h"
#include "meta/workshop/statues_helper.h"
#include "scenes/scene_registry.h"
#include "scenes/workshop_scene.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::ABCohort;
using spire::UpgradeCenter;
// The tests append child paths such as /Level, /Price/Amount and /RvSection to these two, so both
// buttons have to keep the same child layout.
constexpr const char* SpeedButton = "WorkshopCanvas/UpgradePanel/SpeedUpgradeButton";
constexpr const char* PowerButton = "WorkshopCanvas/UpgradePanel/PowerUpgradeButton";

// Fixture in which a test stores a player's progress through Open, launches the workshop, clicks
// buttons by path, and then reads the outcome from texts, PlayerPrefs and the captured trace.
// Several tests call Open once per table row without a SetUp in between, so Open has to rewrite
// whatever an earlier row may have changed.
class UpgradeRun : public MetaUIScene {
 protected:
  // gtest constructs the fixture before it calls SetUp, so the hook is already set when the base
  // class starts its own preparation.
  UpgradeRun() { registerScenes = [] { spire::RegisterScenes(); }; }
  void SetUp() override {
    MetaUIScene::SetUp();
    spire::WbPrefsStore::Clear();
    spire::AdManager::Instance().Reset();
    spire::SessionData::ResetActions();
  }
  // The settings overrides, the stored port prefs, the boost multipliers and the centre's tuning
  // are not members of the fixture and would survive into the next test. A speed multiplier left
  // at 2, for instance, would halve the hit periods expected there.
  void TearDown() override {
    MetaUIScene::TearDown();
    engine::Settings::Reset();
    spire::WbPrefsStore::Clear();
    spire::WorkshopMultiplierMapper::speedMultiplier = spire::WorkshopMultiplierMapper::powerMultiplier = 1.0f;
    UpgradeCenter::ForgetTuning();
  }
  // The workshop of a player in `cohorts` with `coins` and the given counts, with a rock to carve and past its
  // onboarding, once the centre has refreshed its buttons.
  void Open(int cohorts, float coins, int speedCount = 0, int powerCount = 0) {
    UpgradeCenter::ForgetTuning();  // a fresh run takes the cohorts anew
    // Balance, upgrade counts, rocks and onboarding progress are all written before Launch, so the
    // scene finds them in place when it starts.
    engine::PlayerPrefs::SetFloat(spire::ScoreGroupUIController::CoinsKey, coins);
    engine::PlayerPrefs::SetInt(UpgradeCenter::SpeedKey, speedCount);
    engine::PlayerPrefs::SetInt(UpgradeCenter::PowerKey, powerCount);
    engine::PlayerPrefs::SetString(spire::StatuesHelper::RawSculpturesIndecesKey, "0");
    engine::PlayerPrefs::SetInt(spire::Onboarding::LastCompletedIndexKey, 2);
    Launch(cohorts, spire::WorkshopScene::BuildIndex);
    // Fetched anew on each Open, so that a row of a table works with the centre of its own launch.
    center = UpgradeCenter::Instance();
    // A failing ASSERT macro returns from the function it stands in, which is why Open has to
    // return void.
    ASSERT_NE(center, nullptr);
    // Outlasts the 0.2 s after which the centre hands the knives their hit period; a shorter wait
    // would read the period too early.
    StepSeconds(0.3f);
  }
  // The time between hits the workshop's carving knives were given.
  static spire::FloatRange HitPeriod() { return spire::SculptureKnives::Instance()->hitPeriodRange; }
  static std::string Text(const std::string& path) {
    engine::GameObject* o = engine::UI::Find(path);
    engine::Text* text = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Dereferences what it finds, so the button must be visible; the video test calls it after its
  // check for a hidden button.
  static engine::Text* PriceText(const std::string& button) {
    return engine::UI::Find(button + "/Price/Amount")->GetComponentInChildren<engine::Text>();
  }
  // Takes an element as shown when Find returns it, so the tests count on Find giving null for a
  // hidden one.
  static bool Shown(const std::string& path) { return engine::UI::Find(path) != nullptr; }
  // The "upgrade" reports the port received, as "speed=N" / "power=N".
  static std::vector<std::string> UpgradeReports(TraceCapture& trace) {
    // Keeps the order of the trace, which the expected lists depend on. Each attribute of an
    // "upgrade" event becomes one entry, and its value must be a JSON string, since
    // get<std::string> throws on a number.
    std::vector<std::string> reports;
    for (auto& e : trace.Events("sdk"))
      if (e["call"] == "CustomEvent" && e["args"]["name"] == "upgrade")
        for (auto& [feature, level] : e["args"]["attributes"].items())
          reports.push_back(feature + "=" + level.get<std::string>());
    return reports;
  }
  // Steps while the rewarded video plays; true once it has answered.
  bool WatchVideo() {
    // The 600 frames bound the wait if the overlay stays open. With no overlay at all the first
    // pass returns true, so a click that started no video passes too; true says that the close
    // button is gone, not that a reward was given.
    for (int frame = 0; frame < 600; ++frame) {
      if (!engine::UI::Find(engine::RewardedVideoOverlay::CloseButtonPath)) return true;
      Step();
    }
    return false;
  }

  // Not owned; null until Open has found the centre.
  UpgradeCenter* center = nullptr;
};

// A stored count of 0 is shown as level 2, the level the purchase would lead to, and that shown
// level is also what the port hears.
TEST_F(UpgradeRun, FreshPlayerSeesLevelTwoForThreeHundredAndThePortHearsOfEachLevelOnce) {
  // Has to exist before Open, because the first reports are made while the workshop starts.
  TraceCapture trace;
  Open(0, 1000.0f);
  for (const char* button : {SpeedButton, PowerButton}) {
    SCOPED_TRACE(button);
    EXPECT_EQ(Text(std::string(button) + "/Level"), "等级 2");
    EXPECT_EQ(Text(std::string(button) + "/Price/Amount"), "300");
    EXPECT_TRUE(Shown(std::string(button) + "/Price/Coin"));
    EXPECT_FALSE(Shown(std::string(button) + "/RvSection")) << "affordable";
  }
  EXPECT_FLOAT_EQ(UpgradeCenter::Speed(), 0.5f);
  EXPECT_FLOAT_EQ(UpgradeCenter::Power(), 1.0f);
  EXPECT_EQ(static_cast<int>(UpgradeCenter::Power()), 1) << "damage of one hit";
  // The base range of 0.9 to 1.1 s is divided by the speed: 0.9 / 0.5 = 1.8 and 1.1 / 0.5 = 2.2.
  EXPECT_FLOAT_EQ(HitPeriod().Min(), 1.8f) << "applied 0.2 s after the start";
  EXPECT_FLOAT_EQ(HitPeriod().Max(), 2.2f);
  EXPECT_TRUE(center->IsEnoughCoinsForUpgradeSpeed());

  center->UpdateButtons();  // a second refresh of the same levels reports nothing
  EXPECT_EQ(UpgradeReports(trace), (std::vector<std::string>{"speed=2", "power=2"}));
  // The last reported level is stored apart from the upgrade count. The default of -1 tells a
  // missing key from a stored level.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(UpgradeCenter::ReportedSpeedKey, -1), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(UpgradeCenter::ReportedPowerKey, -1), 2);
}

// Past the maximum a purchase still costs and counts, but leaves the effect where it was.
TEST_F(UpgradeRun, PurchasePastTheMaximumCostsCountsAndReportsButChangesNothing) {
  struct Case {
    int cohorts;
    const char* button;
    int speedCount, powerCount;
    float coins, coinsLeft;
    const char* level;
    const char* price;
    std::vector<std::string> reports;
    spire::SessionAction action;
  };
  // The shown level is the count plus 2 and the price is 300 + 20 × count. In the first row 29
  // upgrades cost 300 + 580 = 880, which leaves 120 of 1000 coins; the count of 30 then shows
  // level 32 for 900. In the second, 40 upgrades cost 1100 and leave 100, and 41 show level 43 for
  // 1120.
  const Case cases[] = {
      {0, SpeedButton, 29, 0, 1000.0f, 120.0f, "等级 32", "900", {"speed=31", "power=2", "speed=32"},
       spire::SessionAction::UpSpd},
      {static_cast<int>(ABCohort::EasierSculpting), PowerButton, 0, 40, 1200.0f, 100.0f, "等级 43", "1120",
       {"speed=2", "power=42", "power=43"}, spire::SessionAction::UpPw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Compares the characters through std::string, as == on two const char* would compare
    // addresses.
    const bool speedBought = std::string(c.button) == SpeedButton;
    TraceCapture trace;
    Open(c.cohorts, c.coins, c.speedCount, c.powerCount);
    // Read before the click, so that the checks below can show that the effect stayed at its
    // maximum.
    const float speed = UpgradeCenter::Speed(), power = UpgradeCenter::Power();
    int upgrades = 0;
    // The handler writes to a local of this iteration, so nothing may raise this centre's event
    // after the iteration ends.
    center->UpgradeEvent.Subscribe(center, [&] { ++upgrades; });
    ASSERT_TRUE(engine::UI::Click(c.button));
    EXPECT_FLOAT_EQ(spire::ScoreGroupUIController::Balance(), c.coinsLeft);
    const int speedAfter = c.speedCount + (speedBought ? 1 : 0), powerAfter = c.powerCount + (speedBought ? 0 : 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UpgradeCenter::SpeedKey, 0), speedAfter);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UpgradeCenter::PowerKey, 0), powerAfter);
    EXPECT_FLOAT_EQ(UpgradeCenter::Speed(), speed);
    EXPECT_FLOAT_EQ(UpgradeCenter::Power(), power);
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(spire::SessionData::LastExitReason, c.action);
    EXPECT_EQ(Text(std::string(c.button) + "/Level"), c.level);
    EXPECT_EQ(Text(std::string(c.button) + "/Price/Amount"), c.price);
    // The first two entries come from opening the workshop and the third from the purchase; the
    // feature that was not bought is not reported again.
    EXPECT_EQ(UpgradeReports(trace), c.reports);
    bool interstitial = false;
    // The call name is compared first, so the position is looked up just for OpenAd events; |=
    // keeps an earlier match when later events differ.
    for (auto& e : trace.Events("sdk")) interstitial |= e["call"] == "OpenAd" && e["args"]["position"] == "activity_win";
    EXPECT_TRUE(interstitial) << "a coin purchase asks for the activity_win position";
    std::vector<nlohmann::json> analytics;
    for (auto& e : trace.Events("analytics"))
      if (e["op"] == "OnUpgradeKnifeFeatures") analytics.push_back(e["args"]);
    // Exactly one event is expected, with the power count before the speed count: [0, 30] for the
    // first row and [41, 0] for the second.
    EXPECT_EQ(analytics, std::vector<nlohmann::json>{nlohmann::json::array({powerAfter, speedAfter})});
  }
}

TEST_F(UpgradeRun, SpeedBoostHalvesTheHitPeriodAtOnceAndPowerBoostDoublesTheDamage) {
  struct Case {
    int cohorts;
    float speed;
  };
  // The cohort decides the base speed, 0.5 or 1, and the expected periods are scaled by it.
  for (const Case& c : {Case{0, 0.5f}, Case{static_cast<int>(ABCohort::EasierSculpting), 1.0f},
                        Case{static_cast<int>(ABCohort::CombinedABs), 1.0f}}) {
    SCOPED_TRACE(c.cohorts);
    Open(c.cohorts, 0.0f);
    EXPECT_FLOAT_EQ(HitPeriod().Min(), 0.9f / c.speed);
    EXPECT_FLOAT_EQ(HitPeriod().Max(), 1.1f / c.speed);
    // The boosts' mapper, as a running boost sets it; the centre applies the new speed by itself.
    spire::WorkshopMultiplierMapper mapper;
    mapper.SetMultiplier(1, 2.0f);
    mapper.SetMultiplier(0, 2.0f);
    EXPECT_FLOAT_EQ(UpgradeCenter::Speed(), 2.0f * c.speed);
    // No frame is stepped between setting the multiplier and this check, so the new period must be
    // applied within the call. In cohort 0 the speed goes from 0.5 to 1 and the shortest period
    // from 1.8 to 0.9 s.
    EXPECT_FLOAT_EQ(HitPeriod().Min(), 0.45f / c.speed);
    EXPECT_FLOAT_EQ(HitPeriod().Max(), 0.55f / c.speed);
    EXPECT_EQ(static_cast<int>(UpgradeCenter::Power()), 2);
    // Open does not touch the static multipliers, so without this the next row would start with
    // both boosts running.
    spire::WorkshopMultiplierMapper::speedMultiplier = spire::WorkshopMultiplierMapper::powerMultiplier = 1.0f;
  }
}

// Short of coins the button offers a video, unless the player never sees ads or no video is ready.
TEST_F(UpgradeRun, TooFewCoinsOfferTheVideoOrRefuseWithTheNoMoneyMessage) {
  struct Case {
    const char* name;
    int cohorts;
    bool positionReady;
    const char* videoResult;
    bool badge, buttonShown, noMoney;
    int speedCount;
  };
  // Every row has 100 coins against a price of 300. Just the watched video raises the count, a
  // failed one leaves it at 0, and NoAds gets the refusal message in place of the offer.
  const Case cases[] = {
      {"video watched", 0, true, "Success", true, true, false, 1},
      {"video failed", 0, true, "Failed", true, true, false, 0},
      {"NoAds", static_cast<int>(ABCohort::NoAds), true, "Success", false, true, true, 0},
      {"no position ready", 0, false, "Success", true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Settings::Override("/port/videoSeconds", 0.5);
    engine::Settings::Override("/port/videoResult", c.videoResult);
    engine::Settings::Override("/port/ready", c.positionReady);
    // The overrides come first, then the reset, then the launch, so the ad manager and the scene
    // both start under this row's settings.
    spire::AdManager::Instance().Reset();
    Open(c.cohorts, 100.0f);
    Step();
    EXPECT_EQ(Shown(SpeedButton), c.buttonShown);
    // With the button hidden there is nothing to click, and PriceText would dereference null.
    if (!c.buttonShown) continue;
    EXPECT_EQ(Shown(std::string(SpeedButton) + "/RvSection"), c.badge);
    EXPECT_EQ(PriceText(SpeedButton)->color == engine::Color(1, 0, 0, 1), c.badge) << "red exactly while a video is offered";
    ASSERT_TRUE(engine::UI::Click(SpeedButton));
    // In the NoAds row no video opens, so this returns at once.
    ASSERT_TRUE(WatchVideo());
    Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UpgradeCenter::SpeedKey, 0), c.speedCount);
    EXPECT_FLOAT_EQ(spire::ScoreGroupUIController::Balance(), 100.0f) << "a video upgrade is free";
    EXPECT_EQ(spire::WrongActionMessage::Instance()->Message() == "Not enough coins", c.noMoney);
  }
}

}  // namespace
}  // namespace testing_support
