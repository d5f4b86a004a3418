// Knife flight, the first knife, the aiming ray, undo, targets and crashes.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ab_cohort.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "race/ball/ball.h"
#include "race/knives/knife.h"
#include "race/knives/knife_bender.h"
#include "race/knives/knives.h"
#include "race/pole/pole.h"
#include "race/flow/race_layers.h"
#include "race/knives/target.h"
#include "support/lane_fixture.h"

namespace testing_support {
namespace {

using spire::Knife;

class KnifeThrowTest : public LaneScene {
 protected:
  // A lane without a ball, so throws cannot hit one; the race started when asked.
  Lane BallessLane(bool startRace = true) {
    // The lane is stepped once before the race starts, so its first knife is already stuck and the
    // next one waits in hand when the test begins.
    LaneOptions options;
    options.withBall = false;
    Lane lane = BuildLane(options);
    Step();
    if (startRace) StartRace();
    return lane;
  }
};

TEST_F(KnifeThrowTest, FirstKnifeSticksAtOnceAndTheNextWaitsOneStepHigher) {
  Lane lane = BallessLane(false);

  // The count is 1 although a second knife is already waiting: AllKnives() lists the stuck knife
  // and not the one in hand.
  ASSERT_EQ(lane.knives->AllKnivesCount(), 1);
  Knife* first = lane.knives->AllKnives()[0].Get();
  EXPECT_TRUE(first->IsInitial());
  EXPECT_TRUE(first->Used());
  EXPECT_NEAR(first->transform().position().z, PoleZ - Knife::StickDistance, 1e-4f);
  EXPECT_NEAR(first->transform().position().y, 1.5f, 1e-4f);
  EXPECT_FALSE(first->GetKnifeBender()->DeformersEnabled()) << "the first knife shows no throw effects";

  Knife* current = lane.knives->Current();
  ASSERT_NE(current, nullptr);
  EXPECT_NE(current, first);
  // One Interval above the first knife, at 2.5. The tests below take their heights from this
  // starting point.
  EXPECT_NEAR(current->transform().position().y, 1.5f + spire::Knives::Interval, 1e-4f);
  EXPECT_FALSE(current->Used());
}

TEST_F(KnifeThrowTest, ThrownKnifeFliesForFiftyMillisecondsAndSticksInFrontOfThePole) {
  Lane lane = BallessLane();
  Knife* knife = lane.knives->Current();
  float startZ = knife->transform().position().z;

  lane.control->held = true;
  // One step of 0.02 s ends inside the 0.05 s flight, so the knife is seen on its way. The control
  // is let go straight after it, so the hold gives a single throw.
  Step(1, 0.02f);
  lane.control->held = false;
  EXPECT_TRUE(knife->Used());
  EXPECT_TRUE(knife->IsThrowing());
  float midZ = knife->transform().position().z;
  EXPECT_GT(midZ, startZ);
  EXPECT_LT(midZ, PoleZ - Knife::StickDistance);

  // With the first step this makes 0.08 s, past the end of the flight. The knife has to stop
  // exactly at the stick distance and not run on with the spare time.
  Step(3, 0.02f);
  EXPECT_FALSE(knife->IsThrowing());
  EXPECT_NEAR(knife->transform().position().z, PoleZ - Knife::StickDistance, 1e-4f);
  EXPECT_NEAR(knife->transform().position().y, 2.5f, 1e-4f);
  EXPECT_EQ(lane.knives->AllKnivesCount(), 2);
  // The next knife is one step above the one that just stuck: 2.5 + 1 = 3.5.
  EXPECT_NEAR(lane.knives->Current()->transform().position().y, 3.5f, 1e-4f);
  EXPECT_TRUE(knife->GetKnifeBender()->DeformersEnabled()) << "a thrown knife wobbles once it sticks";
}

// The knives a lane needs to reach its finish are built with it, asleep; throws wake them one by one in
// the spot they wait at, and build new knives only once they are used up.
TEST_F(KnifeThrowTest, ThrowsWakeTheKnivesBuiltWithTheLaneAndBuildMoreOnlyOnceThoseAreUsedUp) {
  Lane lane = BallessLane();
  // Counts the living knives of one state. A knife counts when its active flag differs from the
  // argument, so true gives the sleeping ones and false the ones awake. Destroyed objects are
  // skipped because they can still be in the scene's list.
  auto knives = [](bool asleep) {
    int n = 0;
    for (auto& obj : engine::SceneManager::GetActiveScene()->objects())
      if (obj->name() == "Knife" && !obj->isDestroyed() && obj->activeInHierarchy() != asleep) ++n;
    return n;
  };
  // Nine steps from 1.5 up to the finish at 10.5: the first knife was built as the lane woke, the one in
  // hand is the first spare woken.
  ASSERT_EQ(lane.knives->TargetsPositions().size(), 9u);
  // Ten knives exist at this point: the first one and nine spares, of which one is awake in hand
  // and eight sleep.
  EXPECT_EQ(knives(true), 8);
  EXPECT_EQ(knives(false), 2);
  // Each throw moves one knife from asleep to awake: 7 and 3 after the first, 0 and 10 after the
  // eighth. The ninth finds no sleeper, so a new knife is built and 11 are awake, which is why the
  // expected sleepers are held at 0.
  for (int thrown = 1; thrown <= 9; ++thrown) {
    ThrowAndFly(lane);
    Knife* inHand = lane.knives->Current();
    ASSERT_NE(inHand, nullptr);
    EXPECT_TRUE(inHand->gameObject().activeInHierarchy());
    EXPECT_EQ(inHand->GetZone(), lane.zone) << "awoken in its lane";
    EXPECT_NEAR(inHand->transform().position().y, 2.5f + thrown * spire::Knives::Interval, 1e-4f);
    // A spare was built long before it is thrown, so the position it counts as its start has to
    // match the spot where it wakes.
    EXPECT_NEAR(inHand->InitalPosition().y, inHand->transform().position().y, 1e-4f);
    EXPECT_EQ(knives(true), std::max(0, 8 - thrown));
    EXPECT_EQ(knives(false), 2 + thrown);
  }
}

TEST_F(KnifeThrowTest, KnifeWhoseAimingRayHitsNothingIsNeverThrown) {
  Lane lane = BallessLane();
  // Without the pole's collider nothing is in front of the knife.
  engine::GameObject::Destroy(lane.pole->GetComponent<engine::BoxCollider>());
  // Lets the removal of the collider take effect before the control is held.
  Step();

  lane.control->held = true;
  // A full second of holding is twenty times the length of a flight, so a throw that was merely
  // late would show up. The one knife counted below is the lane's first.
  StepSeconds(1.0f);
  EXPECT_EQ(lane.knives->AllKnivesCount(), 1);
  EXPECT_FALSE(lane.knives->Current()->Used());
}

// Seven stuck knives give up five, or three in the RollBack3Knives cohort. With two stuck only the
// upper one goes, and with one stuck the list is empty, because the lowest knife has to stay.
TEST_F(KnifeThrowTest, UndoTakesTheHighestKnivesButNeverTheLowest) {
  struct Case {
    int cohorts;
    int stuck;
    int expected;
  };
  for (Case c : {Case{0, 7, 5}, Case{static_cast<int>(spire::ABCohort::RollBack3Knives), 7, 3}, Case{0, 2, 1},
                 Case{0, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "cohorts " << c.cohorts << ", stuck " << c.stuck);
    // All cases run in one test body, so the scene is torn down and set up again by hand for each.
    // The cohorts are set before the lane is built.
    Reset();
    SetUp();
    SetCohorts(c.cohorts);
    LaneOptions options;
    options.withBall = false;
    options.acceleration = ConstantPeriod(0.05f);
    Lane lane = BuildLane(options);
    Step();
    StartRace();
    // Held input throws knife after knife, and the loop below lets go as soon as the wanted number
    // is reached.
    lane.control->held = true;
    while (lane.knives->AllKnivesCount() < c.stuck) Step();
    lane.control->held = false;
    Step(5);
    // Checked again after five more steps: a further knife thrown before the release would make
    // the expected numbers wrong.
    ASSERT_EQ(lane.knives->AllKnivesCount(), c.stuck);

    std::vector<Knife*> undo = lane.knives->KnivesToUndo();
    ASSERT_EQ(static_cast<int>(undo.size()), c.expected);
    Knife* lowest = lane.knives->AllKnives()[0].Get();
    for (size_t i = 0; i < undo.size(); ++i) {
      EXPECT_NE(undo[i], lowest);
      if (i > 0) {
        // The list runs strictly from the highest knife down, so its front is the top of the
        // stack.
        EXPECT_GT(undo[i - 1]->transform().position().y, undo[i]->transform().position().y);
      }
    }
    if (!undo.empty()) {
      EXPECT_EQ(lane.knives->Top(), undo.front());
    }
  }
}

TEST_F(KnifeThrowTest, UndoneKnifeFliesBackAndIsInHandAgain) {
  Lane lane = BallessLane();
  Knife* knife = lane.knives->Current();
  engine::Vector3 from = knife->transform().position();
  lane.control->held = true;
  Step();
  lane.control->held = false;
  Step(5);
  ASSERT_TRUE(knife->Used());
  // The throw has put a newer knife in hand. It is removed so that the undone knife can take that
  // place, which the check of Current() below relies on.
  engine::GameObject::Destroy(&lane.knives->Current()->gameObject());

  bool done = false;
  knife->Undo([&] { done = true; });
  StepSeconds(0.1f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(knife->Used());
  EXPECT_EQ(lane.knives->Current(), knife);
  // Only the lane's first knife is left in the list: an undone knife leaves it as well as the
  // pole.
  EXPECT_EQ(lane.knives->AllKnivesCount(), 1);
  EXPECT_NEAR((knife->transform().position() - from).magnitude(), 0.0f, 1e-4f);

  bool again = false;
  // There is no step between this call and the check, so the callback has to run inside Undo
  // itself.
  knife->Undo([&] { again = true; });
  EXPECT_TRUE(again) << "undo of a knife in hand completes at once";
}


// Stuck knives sit out the frame's passes; one back in hand spins again.
TEST_F(KnifeThrowTest, OnlyTheKnifeInHandSpinsAndAnUndoneKnifeSpinsAgain) {
  LaneOptions options;
  options.withBall = false;
  // A clear spin speed, so that a short wait turns the knife by an angle well above the 10 degree
  // limit below.
  options.idleRotationSpeed = 90.0f;
  Lane lane = BuildLane(options);
  Step();
  StartRace();
  Knife* knife = lane.knives->Current();
  auto angle = [](Knife* k) { return k->transform().eulerAngles().z; };
  const float before = angle(knife);
  StepSeconds(0.2f);
  // DeltaAngle takes the shortest way round, so a turn past 360 does not distort the result. At 90
  // degrees a second, 0.2 s gives about 18.
  EXPECT_GT(std::fabs(engine::Mathf::DeltaAngle(before, angle(knife))), 10.0f) << "spins while waiting";
  lane.control->held = true;
  Step();
  lane.control->held = false;
  Step(5);
  ASSERT_TRUE(knife->Used());
  const float stuck = angle(knife);
  StepSeconds(0.2f);
  // Near-exact equality on purpose: even a slow leftover spin would fail.
  EXPECT_FLOAT_EQ(angle(knife), stuck) << "a stuck knife stays put";
  engine::GameObject::Destroy(&lane.knives->Current()->gameObject());
  // Undo is called without a callback here, so the test waits a fixed time and then asserts that
  // the knife is in hand.
  knife->Undo(nullptr);
  StepSeconds(0.1f);
  ASSERT_EQ(lane.knives->Current(), knife);
  // Read again after the return, because the flight back may itself turn the knife.
  const float back = angle(knife);
  StepSeconds(0.2f);
  EXPECT_GT(std::fabs(engine::Mathf::DeltaAngle(back, angle(knife))), 10.0f) << "spins again in hand";
}

TEST_F(KnifeThrowTest, UndoLeavesOnlyTheTargetsOfTheKnifeInHand) {
  LaneOptions options;
  options.ballHeight = 40.0f;
  options.acceleration = ConstantPeriod(0.1f);
  options.targets = true;
  Lane lane = BuildLane(options);
  Step();
  // A kinematic body does not fall, so the ball stays at height 40 while the stack is built and
  // again where the test puts it later.
  lane.ball->Body()->SetIsKinematic(true);
  StartRace();
  lane.control->held = true;
  while (lane.knives->AllKnivesCount() < 6) Step();
  lane.control->held = false;
  Step(3);
  // The next knife flies into the ball.
  engine::Vector3 p = lane.ball->transform().position();
  // Only the height changes. The ball keeps its own x and z, which puts it in the path of the
  // knife now in hand.
  lane.ball->transform().SetPosition({p.x, lane.knives->Current()->transform().position().y, p.z});
  lane.control->held = true;
  Step();
  lane.control->held = false;
  Step(5);
  ASSERT_TRUE(lane.ball->IsDamaged());
  // Long enough for the damage to play out and the knives to be taken back before the targets are
  // looked at.
  StepSeconds(3.0f);

  std::vector<spire::Target*> shown;
  for (spire::Target* target : engine::FindObjectsOfType<spire::Target>())
    if (target->Alpha() > 0.0f) shown.push_back(target);
  // Targets are told apart by alpha, since hidden ones still exist. One left visible at the wrong
  // height would pass the count, so its height is checked too.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0]->transform().position().y, lane.knives->Current()->transform().position().y, 1e-4f);
}


TEST_F(KnifeThrowTest, CrashedKnifeLeavesThePoleAndItsPiecesAreGoneLater) {
  Lane lane = BallessLane();
  lane.control->held = true;
  Step();
  lane.control->held = false;
  Step(4);
  // A Ref turns empty when its object is destroyed, which is what the test looks for after the
  // crash. A raw pointer would dangle there.
  engine::Ref<Knife> knife = lane.knives->Top();
  ASSERT_TRUE(knife);
  // Two knives are stuck, but the pole lists only the thrown one, so the count can fall to 0 after
  // the crash.
  ASSERT_EQ(lane.pole->ThrownKnivesCount(), 1);

  knife->Crash();
  Step(3);
  EXPECT_FALSE(knife) << "the knife object is gone after two frames";
  EXPECT_EQ(lane.pole->ThrownKnivesCount(), 0);
  // Counts only moving bodies on the crashed layer, so kinematic bodies are left out.
  auto crashedPieces = [] {
    int n = 0;
    for (engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>())
      if (body->gameObject().layer() == spire::RaceLayers::CrashedKnife && !body->isKinematic()) ++n;
    return n;
  };
  Step(3);
  EXPECT_GT(crashedPieces(), 1) << "the mesh is shattered into falling pieces";
  // Half a second more than the 3 s the pieces last, so the check does not fall on the exact
  // moment they go.
  StepSeconds(3.5f);
  EXPECT_EQ(crashedPieces(), 0) << "pieces are gone after 3 s";
}

}  // namespace
}  // namespace testing_support
