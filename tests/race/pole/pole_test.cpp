// Hit counting, the classic fever cascade, near-miss windows and the progress marks of the pole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ab_cohort.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/knives/knife.h"
#include "race/knives/knife_color_changer.h"
#include "race/knives/knives.h"
#include "race/pole/near_miss_detector.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"

namespace testing_support {
namespace {

class PoleTest : public LaneScene {
 protected:
  // A started lane whose ball is parked high above the stack, out of the way.
  Lane ParkedBallLane(LaneOptions options = {}) {
    // Replaces whatever ball height the caller passed in. The options come by value, so the
    // caller's own copy is unchanged.
    options.ballHeight = 40.0f;
    Lane lane = BuildLane(options);
    Step();
    lane.ball->Body()->SetIsKinematic(true);
    StartRace();
    return lane;
  }
  // Holding for one step gives one throw, and the four steps after it let the knife land, so its
  // score can be read when this returns.
  void ThrowOne(Lane& lane) {
    lane.control->held = true;
    Step();
    lane.control->held = false;
    Step(4);
  }
};

TEST_F(PoleTest, KnivesEnteringThePoleScoreUnlessTheBallIsDamaged) {
  Lane lane = ParkedBallLane();
  EXPECT_EQ(lane.pole->ThrownKnivesCount(), 0) << "the lane's first knife is not listed on a normal lane";
  ThrowOne(lane);
  ThrowOne(lane);
  EXPECT_EQ(lane.pole->ThrownKnivesCount(), 2);
  EXPECT_EQ(lane.pole->Score(), 2);
  EXPECT_EQ(lane.pole->CurrentHitsCount(), 2);

  // The ball is hit while the next knife is in flight.
  lane.control->held = true;
  // This step launches the knife and the damage comes before it lands. The order matters: the
  // landing has to find the ball already damaged.
  Step();
  lane.control->held = false;
  lane.ball->ReceiveDamage(nullptr);
  Step(4);
  EXPECT_EQ(lane.pole->ThrownKnivesCount(), 3) << "listed";
  EXPECT_EQ(lane.pole->Score(), 2) << "but not scored";
  // The hit count follows the score here, not the list of knives.
  EXPECT_EQ(lane.pole->CurrentHitsCount(), 2);
}

TEST_F(PoleTest, FirstKnifeOfABonusLaneIsListed) {
  LaneOptions options;
  options.isBonus = true;
  Lane lane = ParkedBallLane(options);
  // Gives the first knife time to reach the pole's list without any throw.
  Step(2);
  EXPECT_EQ(lane.pole->ThrownKnivesCount(), 1);
  EXPECT_EQ(lane.pole->Score(), 0) << "bonus lanes list knives without scoring them";
}

TEST_F(PoleTest, CascadeOfTwoNearMissesThenAPlainLandingTriplesTheScore) {
  Lane lane = ParkedBallLane();
  ThrowOne(lane);
  ThrowOne(lane);
  ThrowOne(lane);
  int feverStarts = 0;
  auto subscription = lane.pole->StartFeverModeEvent.Subscribe([&] { ++feverStarts; });

  // Input held: every landing is a near miss.
  lane.control->held = true;
  // Throws another knife, so the score is read after this step and not before it.
  Step();
  int score = lane.pole->Score();
  // Each call stands for one landing judged by the near-miss rule. With the input held both count,
  // and each raises the fever event.
  lane.pole->CheckFeverCascade();
  lane.pole->CheckFeverCascade();
  EXPECT_EQ(lane.pole->FeverCount(), 2);
  EXPECT_EQ(feverStarts, 2);
  EXPECT_EQ(lane.pole->Score(), score) << "the score is multiplied only when the cascade ends";

  lane.control->held = false;
  // Half a second without input is past the near-miss window, so the next check is a plain
  // landing. The score is read again because a knife in flight may have landed meanwhile.
  StepSeconds(0.5f);
  score = lane.pole->Score();
  lane.pole->CheckFeverCascade();
  // The factor is the number of near misses plus one: two give 3, so a score of 4 would become 12.
  // The count then starts again from 0, and ending a cascade raises no further event.
  EXPECT_EQ(lane.pole->Score(), score * 3);
  EXPECT_EQ(lane.pole->FeverCount(), 0);
  EXPECT_EQ(feverStarts, 2);
}

TEST_F(PoleTest, EndlessCascadesSaturateTheScoreInsteadOfWrapping) {
  Lane lane = ParkedBallLane();
  ThrowOne(lane);
  ThrowOne(lane);
  Step();
  // Forty cascades of one near miss each double the score forty times: far past what an int holds.
  for (int cascade = 0; cascade < 40; ++cascade) {
    // One round is a near miss with the input held and then a plain landing after the pause, which
    // ends the cascade with a factor of 2.
    lane.control->held = true;
    Step();
    lane.pole->CheckFeverCascade();
    lane.control->held = false;
    StepSeconds(0.5f);
    lane.pole->CheckFeverCascade();
    // Checked in every round, because a wrapped score could turn positive again by the end. From
    // 2, thirty doublings reach 2147483648, one more than an int holds, so the limit is met well
    // before round forty.
    ASSERT_GT(lane.pole->Score(), 0) << "after cascade " << cascade;
  }
  EXPECT_EQ(lane.pole->Score(), 2147483647);
}

TEST_F(PoleTest, KnivesAreTintedByScoreOnlyWhileACascadeRuns) {
  Lane lane = ParkedBallLane();
  auto colorOf = [&] {
    const auto& knives = lane.knives->AllKnives();
    // Reads the newest knife in the list, so it follows each throw.
    return knives.back()->GetComponent<spire::KnifeColorChanger>()->LastColor();
  };
  const engine::Color first = engine::Color::Hex(0x2aa8c4);  // the test knife's colour for score 0
  ThrowOne(lane);
  // The score is already 1 here, yet the knife has the colour for 0: without a cascade the score
  // does not tint it.
  EXPECT_EQ(colorOf(), first);

  lane.control->held = true;
  Step();
  // Starts the cascade while the second knife is still on its way, so that it lands with the count
  // at 1.
  lane.pole->CheckFeverCascade();
  ASSERT_EQ(lane.pole->FeverCount(), 1);
  Step(4);
  lane.control->held = false;
  Step(2);
  // Two knives scored: colour index 2 of the three-colour palette.
  EXPECT_EQ(lane.pole->Score(), 2);
  EXPECT_EQ(colorOf(), engine::Color::Hex(0x4c7bf0));
}

TEST_F(PoleTest, NearMissWindowDependsOnCohortAndSide) {
  struct Case {
    const char* name;
    int cohorts;
    bool isYours;
    float idle;
    bool nearMiss;
  };
  const int newFever = static_cast<int>(spire::ABCohort::ManyBombsFever);
  const int harder = static_cast<int>(spire::ABCohort::HarderFeverMode);
  for (Case c : {Case{"just released", 0, true, 0.1f, true}, Case{"released too long ago", 0, true, 0.3f, false},
                 Case{"opponent, classic rules", 0, false, 0.3f, false},
                 Case{"opponent, new rules", newFever, false, 0.5f, true},
                 Case{"opponent, new rules, too late", newFever, false, 0.7f, false},
                 Case{"harder window", harder, true, 0.15f, false}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a new scene, since the cohorts have to be in place before the lane and its
    // detector are built.
    Reset();
    SetUp();
    SetCohorts(c.cohorts);
    LaneOptions options;
    options.isYours = c.isYours;
    options.withBall = false;
    Lane lane = BuildLane(options);
    // The first value is the usual window and the second the harder one. An idle time of 0.15
    // would pass under 0.2 but fails under 0.1, so the last case shows which one is used.
    lane.nearMiss->SetWindows(0.2f, 0.1f);
    Step();
    StartRace();
    // No input is given, so the idle time grows with these seconds. The opponent's cases at 0.5
    // and 0.7 lie on either side of its own limit under the new rules, which these two windows do
    // not set.
    StepSeconds(c.idle);
    EXPECT_EQ(lane.nearMiss->IsNearMissOld(), c.nearMiss) << "idle " << lane.nearMiss->IdleTime();
  }
}

TEST_F(PoleTest, ProgressMarksSitAtAQuarterHalfAndThreeQuartersOfTheTargets) {
  // Declared before the lane because the callback keeps a reference to it and fills it while the
  // lane is set up.
  std::vector<std::pair<engine::Vector3, std::string>> marks;
  LaneOptions options;
  options.withBall = false;
  options.firstKnifeHeight = 1.5f;
  options.finishHeight = 11.5f;  // ten target heights: 1.5 .. 10.5
  options.progressMarks = [&marks](engine::Transform* parent, engine::Vector3 position, const std::string& text) {
    marks.emplace_back(position, text);
    return engine::GameObject::Create("Mark", parent);
  };
  Lane lane = BuildLane(options);
  Step();
  ASSERT_EQ(lane.knives->TargetsPositions().size(), 10u);
  ASSERT_EQ(marks.size(), 3u);
  // 2.5 rounds to 2 and 7.5 to 8.
  const float heights[] = {3.5f, 6.5f, 9.5f};
  const char* texts[] = {"25%", "50%", "75%"};
  // Each mark sits at the first height plus its rounded share of the ten targets: 1.5 + 2 = 3.5,
  // 1.5 + 5 = 6.5 and 1.5 + 8 = 9.5. Halves go to the even number, so always rounding up would put
  // the first mark at 4.5.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(marks[i].first.y, heights[i], 1e-4f);
    EXPECT_NEAR(marks[i].first.x, -1.01f, 1e-4f);
    EXPECT_NEAR(marks[i].first.z, PoleZ - 1.01f + 1.0f, 1e-4f);
    EXPECT_EQ(marks[i].second, texts[i]);
  }
}

}  // namespace
}  // namespace testing_support
