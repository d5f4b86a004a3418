// Statue coin generators and their collection, in the hall as built: time away, the capacity, the pile
// and the payout in equal parts, over visits in a row.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "expo_fixture.h"
#include "meta/expo/sculpture_view_controller.h"
#include "platform/scene/application.h"
#include "platform/ui/ui.h"
#include "meta/expo/statue_coins_collector.h"
#include "meta/onboarding/onboarding.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "services/analytics/analytics_manager.h"
#include "support/counting_allocator.h"
#include "support/trace_capture.h"

namespace {

using spire::SculptureHolderState;
using spire::StatueCoinsGenerator;
using testing_support::TraceCapture;

class StatueCoins : public testing_support::ExpoHallScene {
 protected:
  static constexpr float EnterSlack = 0.2f;
  // Stored times keep whole seconds: up to one second's coins may be added or left out.
  static constexpr float StoredSecond = StatueCoinsGenerator::GenerationStepCount / StatueCoinsGenerator::GenerationPeriod;
  // Place 0 shows a statue whose generator was saved with `count` coins `secondsAgo` before now (the
  // frames of entering add a few hundredths of a coin).
  void StatueWith(float count, int secondsAgo = 0) {
    SetPlace(0, SculptureHolderState::WithStatue);
    SetGenerator(0, count, secondsAgo);
  }
  static StatueCoinsGenerator* Generator() { return Place(0) ? Place(0)->CoinsGenerator() : nullptr; }
  static bool TapCollector() {
    return TapWorld(Generator()->transform().Find("Collector")->position() + engine::Vector3{0, 1.5f, -1.0f});
  }
  static float StoredCount() { return engine::PlayerPrefs::GetFloat("StatueCoinsGenerator_Count_0"); }
};

TEST_F(StatueCoins, TimeAwayFillsUpToTheCapacityAndALaterVisitAddsNothing) {
  StatueWith(50, 60);
  Enter();
  ASSERT_NE(Generator(), nullptr);
  EXPECT_FLOAT_EQ(Generator()->GeneratedCoinsCount(), 200.0f);
  EXPECT_TRUE(Generator()->IsMax());
  EXPECT_EQ(Generator()->GetVisualCoinsCount(), 10);
  EXPECT_FLOAT_EQ(StoredCount(), 200.0f);
  StepSeconds(10.0f);
  Enter();
  EXPECT_FLOAT_EQ(Generator()->GeneratedCoinsCount(), 200.0f);
  EXPECT_EQ(Generator()->GetVisualCoinsCount(), 10);
}

TEST_F(StatueCoins, TimeAwayIsCountedOnceAndTheHallKeepsGeneratingWhileOpen) {
  StatueWith(0, 6);  // 20 coins away
  Enter();
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), 20.0f, 0.1f);
  StepSeconds(3.05f);
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), 30.0f, 0.1f);
  // Leaving and coming back at once adds only the moment between.
  Enter();
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), 30.0f, 0.5f);
}

TEST_F(StatueCoins, APauseSavesTheTimeAndTheReturnAddsTheTimeAway) {
  StatueWith(0);
  Enter();
  engine::Application::NotifyPause(true);
  EXPECT_FALSE(Generator()->IsRunning());
  const float before = Generator()->GeneratedCoinsCount();
  engine::Clock::Simulate(engine::Clock::UtcNow() + std::chrono::seconds(30));
  engine::Application::NotifyPause(false);
  EXPECT_TRUE(Generator()->IsRunning());
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), before + 100.0f, StoredSecond);
  // A focus lost and regained at once counts from the return, not from the pause.
  engine::Application::NotifyFocus(false);
  engine::Application::NotifyFocus(true);
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), before + 100.0f, 2 * StoredSecond);
}

TEST_F(StatueCoins, TheHandPointsAtAFullGeneratorUntilTheFirstCollection) {
  StatueWith(200);
  Enter();
  Step();
  engine::GameObject* hand = engine::UI::Find("OnboardingHandCanvas/Hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->activeSelf());
  ASSERT_TRUE(TapCollector());
  Step();
  EXPECT_FALSE(hand->activeSelf());
  StepSeconds(70.0f);  // full again, but the player knows how to collect now
  EXPECT_TRUE(Generator()->IsMax());
  EXPECT_FALSE(hand->activeSelf());
}

TEST_F(StatueCoins, TheHallsFramesBetweenGenerationStepsAllocateNothing) {
  StatueWith(120);
  SetPlace(1, SculptureHolderState::CanBeBought);
  SetInt(spire::Onboarding::LastCompletedIndexKey, 6);
  Enter();
  StepSeconds(1.4f);  // the looks have popped in
  EXPECT_EQ(testing_support::AllocationsDuring([] { StepSeconds(1.4f); }), 0);
}

TEST_F(StatueCoins, AFullGeneratorPaysInTenPartsOfTwenty) {
  StatueWith(200);
  SetCoins(7);
  std::vector<int> reported;
  Enter();
  spire::KelvaraGames::AnalyticsManager::EnsureExists()->ExpoCoinsCollectEvent.Subscribe(
      Generator(), [&reported](int coins) { reported.push_back(coins); });
  ASSERT_TRUE(TapCollector());
  Step();
  // The first part is claimed at once.
  EXPECT_FLOAT_EQ(Generator()->GeneratedCoinsCount(), 180.0f);
  StepSeconds(2.0f);
  EXPECT_NEAR(engine::PlayerPrefs::GetFloat("Coins"), 207.0f, 1e-3f);
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), 0.0f, 1e-3f);
  EXPECT_EQ(Generator()->GetVisualCoinsCount(), 0);
  EXPECT_EQ(reported, std::vector<int>{200});
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(spire::StatueCoinsCollector::IsStatueCoinsCollectedKey));
}

TEST_F(StatueCoins, AFractionStaysInTheGeneratorAfterNineEqualParts) {
  StatueWith(195.5f);
  Enter();
  EXPECT_EQ(Generator()->GetVisualCoinsCount(), 9);
  ASSERT_TRUE(TapCollector());
  Step();
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), 195.5f - 195.0f / 9.0f, EnterSlack);
  StepSeconds(2.0f);
  EXPECT_NEAR(engine::PlayerPrefs::GetFloat("Coins"), 195.0f, 1e-3f);
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), 0.5f, EnterSlack);
  EXPECT_EQ(Generator()->GetVisualCoinsCount(), 0);
}

TEST_F(StatueCoins, AnEmptyPileShowsTheAdAndReportsButPaysNothing) {
  StatueWith(15);
  SetCoins(3);
  TraceCapture trace;
  Enter();
  EXPECT_EQ(Generator()->GetVisualCoinsCount(), 0);
  ASSERT_TRUE(TapCollector());
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Coins"), 3.0f);
  EXPECT_NEAR(Generator()->GeneratedCoinsCount(), 15.0f, EnterSlack);
  int failPositions = 0, collects = 0;
  for (const auto& event : trace.Events("sdk"))
    if (event["call"] == "OpenAd" && event["args"]["position"] == "activity_fail") ++failPositions;
  for (const auto& event : trace.Events("analytics"))
    if (event["op"] == "ExpoCoinsCollect" && event["args"][0] == 15) ++collects;
  EXPECT_EQ(failPositions, 1);
  EXPECT_EQ(collects, 1);
}

TEST_F(StatueCoins, TheCapacityBoostDoublesTheCapacityAndHalvesThePileStep) {
  spire::ExpoMultiplierMapper::capacityMultiplier = 2.0f;
  StatueWith(200);
  Enter();
  EXPECT_FLOAT_EQ(StatueCoinsGenerator::MaxCount(), 400.0f);
  EXPECT_FALSE(Generator()->IsMax());
  EXPECT_EQ(Generator()->GetVisualCoinsCount(), 5);
}

TEST_F(StatueCoins, TheMenuCallsTheGeneratorsIdleWhenNoneIsPartlyFilled) {
  struct Case {
    std::vector<std::pair<float, int>> generators;  // count, seconds since the save
    bool idle;
  };
  const std::vector<Case> cases = {
      {{}, false},                  // nothing ever stored
      {{{0.0f, 0}}, true},          // collected
      {{{200.0f, 0}}, true},        // full
      {{{0.0f, 0}, {120.0f, 0}}, false},
      {{{150.0f, 60}}, true},       // filled up while away
      {{{0.0f, 3}}, false},         // 10 coins made while away
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    engine::PlayerPrefs::DeleteAll();
    for (size_t id = 0; id < cases[i].generators.size(); ++id)
      SetGenerator(static_cast<int>(id), cases[i].generators[id].first, cases[i].generators[id].second);
    EXPECT_EQ(StatueCoinsGenerator::IsAllGeneratorsIdle(), cases[i].idle) << "case " << i;
  }
}

TEST_F(StatueCoins, AnUnreadableStoredTimeAddsNothing) {
  for (const char* text : {"", "garbage", "13/40/2026 25:00:00", "12/18/2026 02:25:26 extra"}) {
    engine::PlayerPrefs::SetString("StatueCoinsGenerator_Time_3", text);
    EXPECT_EQ(StatueCoinsGenerator::GetOfflineTimeGeneration("StatueCoinsGenerator_Time_3"), 0.0f) << text;
  }
  EXPECT_EQ(StatueCoinsGenerator::GetOfflineTimeGeneration("StatueCoinsGenerator_Time_4"), 0.0f);
  // A clock set back gives nothing rather than taking coins away.
  SetGenerator(5, 0, -600);
  EXPECT_EQ(StatueCoinsGenerator::GetOfflineTimeGeneration("StatueCoinsGenerator_Time_5"), 0.0f);
}

}  // namespace
