// Dangerous areas and their sliding safe parts (cohort AimingMechanic).
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/hazards/dangerous_area.h"
#include "race/hazards/dangerous_area_safe_part.h"
#include "race/hazards/dangerous_area_safe_parts.h"
#include "race/hazards/dangerous_areas.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"
#include "test_fever_gauge.h"

namespace testing_support {
namespace {

using spire::ABCohort;
using spire::DangerousAreaSafePart;
using spire::Knife;

constexpr float AreaHeight = 3.5f;  // the second knife thrown after the lane's first

// Builds one lane with a two-step dangerous area starting at 3.5 and records both reports of a
// hit: the lane's own event in laneHits and the area's event in crashes.
class DangerousAreaTest : public LaneScene {
 protected:
  // The default idle time of 100 s keeps the safe parts still unless a test moves them. Tests of
  // the group's own movement pass 0.5 instead. Moves last 0.1 s, so the 12 frames stepped after an
  // order are enough to finish one.
  Lane Build(int cohorts, float idleTime = 100.0f) {
    SetCohorts(cohorts);
    spire::DangerousAreaDescription area;
    area.height = AreaHeight;
    area.steps = 2;
    area.moveSize = 0.65f;
    area.moveDuration = 0.1f;
    area.feverMoveDuration = 0.1f;
    area.idleTime = idleTime;
    area.partsMovementInterval = 0.2f;
    LaneOptions options;
    options.hazards = {area};
    Lane lane = BuildLane(options);
    Step(2);
    // The ball is frozen far above the lane, so a hit recorded here comes from a knife and an
    // area.
    lane.ball->Body()->SetIsKinematic(true);
    lane.ball->transform().SetPosition({0.0f, 60.0f, -1.4f});
    lane.zone->KnifeHitObstacleEvent.Subscribe(lane.zone, [this] { ++laneHits; });
    // Outside the cohort the lane has no areas and the pointer is null, so only the lane's event
    // is watched.
    if (spire::DangerousAreas* areas = lane.zone->GetDangerousAreas())
      areas->NoFeverKnifeHitObstacleEvent.Subscribe(lane.zone, [this](bool isYours) { crashes.push_back(isYours); });
    return lane;
  }
  // Finds a safe part by its place among the group's children, 0 being the lowest step. The lane
  // must have been built with AimingMechanic and the index must be 0 or 1, as neither is checked.
  static DangerousAreaSafePart* Part(Lane& lane, int index) {
    auto* group = lane.zone->GetDangerousAreas()->GetComponentInChildren<spire::DangerousAreaSafeParts>();
    return group->transform().children()[index]->gameObject().GetComponent<DangerousAreaSafePart>();
  }

  int laneHits = 0;
  std::vector<bool> crashes;
};

// Makes the same two throws that end in a crash in the next test, so the cohort alone explains the
// different result.
TEST_F(DangerousAreaTest, OutsideTheCohortNoAreaExistsAndKnivesPass) {
  Lane lane = Build(0);
  EXPECT_EQ(lane.zone->GetDangerousAreas(), nullptr);
  ThrowAndFly(lane);
  engine::Ref<Knife> knife = ThrowAndFly(lane);
  Step(2);
  ASSERT_TRUE(knife);
  EXPECT_FALSE(knife->Crashed());
  EXPECT_EQ(laneHits, 0);
}

TEST_F(DangerousAreaTest, KnifeMissingTheSafePartCrashesAndTheLaneUndoes) {
  Lane lane = Build(static_cast<int>(ABCohort::AimingMechanic));
  DangerousAreaSafePart* part = Part(lane, 0);
  ASSERT_TRUE(part->MoveRight());
  // Lets the part finish its 0.65 slide before the throws, so the path at 3.5 is uncovered when
  // the second knife arrives.
  Step(12);
  ThrowAndFly(lane);
  // The first throw sticks at 2.5, below the area, and this one meets it at 3.5. A Ref turns empty
  // when its object is destroyed, so the test can ask about a crashed knife that a plain pointer
  // would leave dangling.
  engine::Ref<Knife> knife = ThrowAndFly(lane);
  Step(2);
  EXPECT_FALSE(knife) << "crashed and gone";
  EXPECT_EQ(crashes, std::vector<bool>{true});
  EXPECT_EQ(laneHits, 1);
  EXPECT_TRUE(lane.zone->KnivesUndoIsInProcess());
  // Only a knife that lands in a part stops it, so a miss leaves it free to move.
  EXPECT_FALSE(part->Stopped());
}

TEST_F(DangerousAreaTest, LookAheadSeesTheAreaUnlessTheSafePartIsInFront) {
  Lane lane = Build(static_cast<int>(ABCohort::AimingMechanic));
  ThrowAndFly(lane);
  Step(2);
  Knife* inHand = lane.knives->Current();
  // After one throw the waiting knife is level with the area. Without this height the two
  // look-ahead checks below would say nothing about the safe part.
  ASSERT_NEAR(inHand->transform().position().y, AreaHeight, 1e-4f);
  EXPECT_FALSE(inHand->IsInFrontOfDangerousAreaObstacle()) << "the centred safe part covers the path";
  Part(lane, 0)->MoveRight();
  Step(12);
  EXPECT_TRUE(inHand->IsInFrontOfDangerousAreaObstacle());
}

// The knife meets the area and the centred safe part in the same step, and the part has to win
// whichever contact is handled first.
TEST_F(DangerousAreaTest, KnifeLandingInASafePartInTheSameStepSurvivesAndStopsIt) {
  Lane lane = Build(static_cast<int>(ABCohort::AimingMechanic));
  ThrowAndFly(lane);
  engine::Ref<Knife> knife = ThrowAndFly(lane);
  Step(2);
  ASSERT_TRUE(knife);
  EXPECT_FALSE(knife->Crashed());
  EXPECT_NEAR(knife->transform().position().y, AreaHeight, 1e-4f);
  EXPECT_TRUE(crashes.empty());
  DangerousAreaSafePart* part = Part(lane, 0);
  EXPECT_TRUE(part->Stopped());
  float x = part->transform().localPosition().x;
  // Orders a move directly, with 6 frames for its 0.05 s, to show that a stopped part ignores even
  // an explicit target.
  part->Move(x + 1.0f, 0.05f);
  Step(6);
  EXPECT_FLOAT_EQ(part->transform().localPosition().x, x) << "a stopped part no longer moves";
}

TEST_F(DangerousAreaTest, InFeverKnivesPassAndSafePartsGoToTheCentreAndRefuseOrders) {
  auto* gauge = engine::GameObject::Create("FeverGauge")->AddComponent<TestFeverGauge>();
  Lane lane = Build(static_cast<int>(ABCohort::AimingMechanic) | static_cast<int>(ABCohort::ManyBombsFever));
  DangerousAreaSafePart* part = Part(lane, 0);
  ASSERT_TRUE(part->MoveLeft());
  // The part has to be off centre when the fever starts, or its return to the centre would prove
  // nothing.
  Step(12);
  gauge->SetFever(true);
  EXPECT_TRUE(part->InFeverMode());
  // The refusal is reported by the return value, and the position check below shows that the part
  // went to the centre instead of right.
  EXPECT_FALSE(part->MoveRight());
  Step(12);
  EXPECT_NEAR(part->transform().localPosition().x, part->CenterX(), 1e-4f);

  // The second step's part is moved away by hand: fever still saves the knife.
  Part(lane, 1)->Move(1.0f, 0.01f);
  Step(2);
  ThrowAndFly(lane);
  ThrowAndFly(lane);
  // The three throws stick at 2.5, 3.5 and 4.5, so this last one passes the second step, whose
  // part no longer covers it.
  engine::Ref<Knife> knife = ThrowAndFly(lane);
  Step(2);
  ASSERT_TRUE(knife);
  EXPECT_FALSE(knife->Crashed());
  EXPECT_TRUE(crashes.empty());
}

// Only the first part moves at the start of a pass, and the second follows 0.2 s later. Each check
// is timed after one part's move has ended and before the next order, so the 0.02 tolerance covers
// small timing differences only.
TEST_F(DangerousAreaTest, GroupMovesEachPartInTurnRightCentreLeftCentre) {
  Lane lane = Build(static_cast<int>(ABCohort::AimingMechanic), 0.5f);
  DangerousAreaSafePart* first = Part(lane, 0);
  DangerousAreaSafePart* second = Part(lane, 1);
  const float centre = first->CenterX();
  auto x = [](DangerousAreaSafePart* p) { return p->transform().localPosition().x; };
  // Idle 0.5 s, then part 1 right; 0.2 s later part 2 right; 0.2 s + 0.5 s idle; then both to the centre
  // the same way, then left. Each move takes 0.1 s.
  StepSeconds(0.5f + 0.15f);
  EXPECT_NEAR(x(first), centre + 0.65f, 0.02f);
  EXPECT_NEAR(x(second), centre, 0.02f);
  StepSeconds(0.2f);
  EXPECT_NEAR(x(second), centre + 0.65f, 0.02f);
  // Now at 1.55 s. The pass to the centre began at 0.5 + 0.2 + 0.2 + 0.5 = 1.4 s, so the first
  // part has arrived, and Direction gives 1 for this second pass.
  StepSeconds(0.2f + 0.5f);
  EXPECT_NEAR(x(first), centre, 0.02f);
  EXPECT_EQ(lane.zone->GetDangerousAreas()->GetComponentInChildren<spire::DangerousAreaSafeParts>()->Direction(), 1);
  // Now at 2.55 s. The pass to the left began at 2.3 s, after two intervals of 0.2 s and another
  // idle time.
  StepSeconds(0.4f + 0.5f + 0.1f);
  EXPECT_NEAR(x(first), centre - 0.65f, 0.02f);
}

TEST_F(DangerousAreaTest, FeverBreaksOffAPassWhichRestartsFromTheFirstPartGoingRight) {
  auto* gauge = engine::GameObject::Create("FeverGauge")->AddComponent<TestFeverGauge>();
  Lane lane = Build(static_cast<int>(ABCohort::AimingMechanic) | static_cast<int>(ABCohort::ManyBombsFever), 0.5f);
  auto* group = lane.zone->GetDangerousAreas()->GetComponentInChildren<spire::DangerousAreaSafeParts>();
  DangerousAreaSafePart* first = Part(lane, 0);
  auto x = [](DangerousAreaSafePart* p) { return p->transform().localPosition().x; };
  // These add up to 1.45 s, 0.05 s into the pass that started at 1.4 s: the first part is on its
  // way to the centre and the second has not yet been ordered there.
  StepSeconds(0.5f + 0.2f + 0.2f + 0.5f + 0.05f);  // the second pass (centre) has begun
  ASSERT_EQ(group->Direction(), 1);
  gauge->SetFever(true);
  StepSeconds(0.5f);
  EXPECT_EQ(group->Direction(), 0) << "the pass was abandoned";
  EXPECT_NEAR(x(first), first->CenterX(), 1e-3f);
  gauge->SetFever(false);
  // Shorter than the 0.5 s idle time, so the group does not idle in full again after the fever.
  // Had it carried on with the broken-off pass, the first part would still be at the centre.
  StepSeconds(0.2f);
  EXPECT_NEAR(x(first), first->CenterX() + 0.65f, 0.02f) << "the pass restarts with the first part going right";
}

}  // namespace
}  // namespace testing_support
