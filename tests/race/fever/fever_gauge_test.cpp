// The fever gauges: the player's and the bots' shared one follow the same fill, fever and drain rules.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/ab_cohort.h"
#include "foundation/ab_testing.h"
#include "opponents_and_results/bots/bot_fever_manager.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "race/fever/fever_gauge.h"
#include "race/fever/fever_manager.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

using spire::ABCohort;

// Records what a gauge announces from the moment of construction, so where a test builds it
// decides which events count. The handlers capture this, so a recorder must stay where it was
// built: a copy would leave them writing to the first object.
struct GaugeRecorder {
  std::vector<bool> states;
  std::vector<bool> visibility;
  int percentEvents = 0;
  std::vector<engine::Subscription> subscriptions;
  explicit GaugeRecorder(spire::FeverGauge& gauge) {
    subscriptions.push_back(gauge.FeverStateChangedEvent.Subscribe([this](bool b) { states.push_back(b); }));
    subscriptions.push_back(gauge.VisibilityStateChangedEvent.Subscribe([this](bool e) { visibility.push_back(e); }));
    subscriptions.push_back(gauge.FeverPercentUpdatedEvent.Subscribe([this](float) { ++percentEvents; }));
  }
};

class FeverGaugeTest : public HeadlessScene, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::Input::Reset();
    engine::Input::Install();
    engine::GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
    // The cohort is chosen before any gauge is created. The player's gauge works in this one,
    // while under HarderFeverMode it stays disabled.
    spire::ABTesting::Init(static_cast<int32_t>(ABCohort::ManyBombsFever));
  }
  void TearDown() override {
    // Input state is static, so a pointer still held at the end of a test is cleared here and
    // cannot stop the drain in the next.
    engine::Input::Reset();
    HeadlessScene::TearDown();
  }
  // The player's gauge (param true) or the bots' shared gauge.
  spire::FeverGauge* MakeGauge() {
    engine::GameObject* object = engine::GameObject::Create("Fever");
    if (GetParam()) return object->AddComponent<spire::FeverManager>();
    return object->AddComponent<spire::BotFeverManager>();
  }
  // Steps one frame after feeding the pointer so the gauge runs with the new state; callers that
  // count time have to include that frame.
  static void Hold(bool down) {
    engine::Input::FeedPointerButton(0, down, {270.0f, 480.0f});
    Step();
  }
};

TEST_P(FeverGaugeTest, TenKnivesInOneHoldStartFeverAtTheTenthAndFeverAddsNothing) {
  spire::FeverGauge* gauge = MakeGauge();
  GaugeRecorder recorder(*gauge);
  Hold(true);
  for (int i = 1; i <= 9; ++i) {
    gauge->OnCorrectAction();
    // The nine waits add up to 90 frames, or 1.5 s. Draining at 5 percent per second would take
    // 0.075, far beyond the tolerance of the check below.
    Step(10);  // held: no drain between throws
  }
  EXPECT_NEAR(gauge->CurrentPercent(), 0.9f, 1e-5f);
  EXPECT_FALSE(gauge->IsInFeverMode());
  // The tenth action brings 0.9 to 1.0 and starts fever inside the call itself, with no frame
  // needed.
  gauge->OnCorrectAction();
  EXPECT_TRUE(gauge->IsInFeverMode());
  EXPECT_EQ(recorder.states, std::vector<bool>{true});
  // Read and compared within one frame, so the drain of the running fever cannot hide a change
  // made by the action.
  const float before = gauge->CurrentPercent();
  gauge->OnCorrectAction();
  EXPECT_FLOAT_EQ(gauge->CurrentPercent(), before);
}

TEST_P(FeverGaugeTest, FeverEndsFourSecondsAfterItStartsEvenWhileKnivesAreThrown) {
  spire::FeverGauge* gauge = MakeGauge();
  GaugeRecorder recorder(*gauge);
  Hold(true);
  for (int i = 0; i < 10; ++i) gauge->OnCorrectAction();
  ASSERT_TRUE(gauge->IsInFeverMode());
  for (int frame = 0; frame < 234; ++frame) {  // 3.9 s at 60 frames per second
    // An action in every frame would keep the gauge full if fever accepted any; instead 3.9 of 4
    // seconds have gone and about 0.025 is left.
    gauge->OnCorrectAction();
    Step();
  }
  EXPECT_TRUE(gauge->IsInFeverMode());
  EXPECT_NEAR(gauge->CurrentPercent(), 1.0f - 3.9f / 4.0f, 0.01f);
  // Seven more frames make 241, or 4.017 s, just past the four-second end.
  Step(7);
  EXPECT_FALSE(gauge->IsInFeverMode());
  EXPECT_FLOAT_EQ(gauge->CurrentPercent(), 0.0f);
  EXPECT_EQ(recorder.states, (std::vector<bool>{true, false}));
}

TEST_P(FeverGaugeTest, DrainsFivePercentPerSecondOnlyWhileReleased) {
  spire::FeverGauge* gauge = MakeGauge();
  // Five actions give 0.5. The pointer is not down yet, but no frame passes before the hold, so
  // nothing drains.
  for (int i = 0; i < 5; ++i) gauge->OnCorrectAction();
  Hold(true);
  StepSeconds(2.0f);
  EXPECT_NEAR(gauge->CurrentPercent(), 0.5f, 1e-5f);
  Hold(false);
  StepSeconds(2.0f);
  // With the frame inside Hold, up to 121 frames drain: 0.5 - 121 / 60 * 0.05 = 0.3992, which the
  // tolerance allows for.
  EXPECT_NEAR(gauge->CurrentPercent(), 0.4f, 0.002f);
}

TEST_P(FeverGaugeTest, WrongActionEmptiesTheGaugeAndLeavesFever) {
  spire::FeverGauge* gauge = MakeGauge();
  for (int i = 0; i < 10; ++i) gauge->OnCorrectAction();
  // Built once fever is already running, so the ten fill events and the entry into fever stay out
  // of the counts.
  GaugeRecorder recorder(*gauge);
  gauge->OnWrongAction();
  EXPECT_FALSE(gauge->IsInFeverMode());
  EXPECT_FLOAT_EQ(gauge->CurrentPercent(), 0.0f);
  EXPECT_EQ(recorder.percentEvents, 1);
  EXPECT_EQ(recorder.states, std::vector<bool>{false});
}

TEST_P(FeverGaugeTest, BallDamageResetsSilentlyAndOnlyTellsTheBar) {
  spire::FeverGauge* gauge = MakeGauge();
  for (int i = 0; i < 10; ++i) gauge->OnCorrectAction();
  GaugeRecorder recorder(*gauge);
  gauge->OnBallDamaged();
  EXPECT_FALSE(gauge->IsInFeverMode());
  EXPECT_FLOAT_EQ(gauge->CurrentPercent(), 0.0f);
  // This is the difference from a wrong action: the values are reset just the same, but listeners
  // to percent and fever state hear nothing and only the visibility event fires.
  EXPECT_EQ(recorder.percentEvents, 0);
  EXPECT_TRUE(recorder.states.empty());
  EXPECT_EQ(recorder.visibility, std::vector<bool>{true});
}

TEST_P(FeverGaugeTest, DisabledGaugeIgnoresActionsUntilEnabled) {
  spire::FeverGauge* gauge = MakeGauge();
  gauge->SetEnabled(false);
  gauge->OnCorrectAction();
  EXPECT_FLOAT_EQ(gauge->CurrentPercent(), 0.0f);
  // Subscribed after the gauge was disabled, so the one visibility event expected at the end is
  // the one from enabling it.
  GaugeRecorder recorder(*gauge);
  gauge->OnWrongAction();
  EXPECT_TRUE(recorder.states.empty());
  gauge->SetEnabled(true);
  gauge->OnCorrectAction();
  EXPECT_NEAR(gauge->CurrentPercent(), 0.1f, 1e-6f);
  EXPECT_EQ(recorder.visibility, std::vector<bool>{true});
}

// Bool() yields false and true, so each TEST_P runs once for the bots' gauge and once for the
// player's, and the lambda puts that word into the test name.
INSTANTIATE_TEST_SUITE_P(PlayerAndBots, FeverGaugeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Player" : "Bots"; });

// A suite cannot mix TEST_F and TEST_P, so the unparameterised tests need a fixture of their own.
// They must not call MakeGauge, because GetParam has no value outside a TEST_P.
class PlayerFeverOutsideTheCohorts : public FeverGaugeTest {};

TEST_F(PlayerFeverOutsideTheCohorts, StaysDisabledWhateverItIsTold) {
  // Replaces the cohort chosen in SetUp, and has to come before the component is added so that the
  // gauge starts under it.
  spire::ABTesting::Init(static_cast<int32_t>(ABCohort::HarderFeverMode));
  auto* fever = engine::GameObject::Create("Fever")->AddComponent<spire::FeverManager>();
  GaugeRecorder recorder(*fever);
  EXPECT_FALSE(fever->IsEnabled());
  fever->SetEnabled(true);
  EXPECT_FALSE(fever->IsEnabled());
  // Ten actions would fill a working gauge and start fever, so the zero below is a real refusal
  // and not just too few throws.
  for (int i = 0; i < 10; ++i) fever->OnCorrectAction();
  fever->OnWrongAction();
  Step(10);
  EXPECT_FLOAT_EQ(fever->CurrentPercent(), 0.0f);
  EXPECT_FALSE(fever->IsInFeverMode());
  EXPECT_TRUE(recorder.states.empty());
  EXPECT_TRUE(recorder.visibility.empty());
  EXPECT_EQ(recorder.percentEvents, 0);
}

TEST_F(PlayerFeverOutsideTheCohorts, CombinedExperimentTurnsTheNewRulesOn) {
  spire::ABTesting::Init(static_cast<int32_t>(ABCohort::CombinedABs));
  auto* fever = engine::GameObject::Create("Fever")->AddComponent<spire::FeverManager>();
  EXPECT_TRUE(fever->IsEnabled());
}

}  // namespace
}  // namespace testing_support
