// Obstacles on a lane's pole: passing, hits outside and inside fever, bonus lanes, shattering.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_shatter.h"
#include "platform/render/renderer_component.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/hazards/obstacle.h"
#include "race/hazards/obstacle_container.h"
#include "race/hazards/obstacle_crash.h"
#include "race/hazards/obstacles.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"
#include "test_fever_gauge.h"

namespace testing_support {
namespace {

using spire::Knife;
using spire::Obstacle;
using spire::ObstacleDescription;

constexpr float ObstacleHeight = 3.5f;  // the second knife thrown after the lane's first

// A slider resting at `x` for a long time (start and end both there, so it never leaves).
ObstacleDescription RestingSlider(float x) {
  ObstacleDescription d;
  d.height = ObstacleHeight;
  d.start = d.end = {x, 0.0f, -1.9f};
  d.animationDuration = 5.0f;
  d.pauseDuration = 5.0f;
  return d;
}

// Builds a lane with one obstacle and counts hits from two sources: laneHits from the zone's event
// and noFeverHits from the obstacle set's. The pair tells the outcomes apart: a normal hit gives 1
// and 1, a hit in fever 0 and 0, a bonus-lane hit 0 and 1.
class ObstacleTest : public LaneScene {
 protected:
  Lane Build(ObstacleDescription description, bool isBonus = false) {
    LaneOptions options;
    options.isBonus = isBonus;
    options.obstacles = {description};
    Lane lane = BuildLane(options);
    Step(2);
    // The ball is lifted out of the knives' way.
    lane.ball->Body()->SetIsKinematic(true);
    // The body is kinematic by now, so physics does not pull the ball back down from 60 into the
    // knives' path.
    lane.ball->transform().SetPosition({0.0f, 60.0f, -1.4f});
    lane.zone->KnifeHitObstacleEvent.Subscribe(lane.zone, [this] { ++laneHits; });
    obstacles = lane.zone->GetObstacles();
    // Fetched before any throw, because NextObstacle returns null once the only obstacle has been
    // passed.
    obstacle = obstacles->NextObstacle();
    obstacles->NoFeverKnifeHitEvent.Subscribe(lane.zone, [this] { ++noFeverHits; });
    return lane;
  }
  // Reads through `obstacle`, so it may be called only while the obstacle has not been shattered.
  float Alpha() const { return obstacle->Renderer()->material()->color().a; }
  // Live pieces of the shattered obstacle, which go back under its set.
  int Pieces() const {
    // The set's first child is taken as the parent of the pieces; a piece counts when it carries a
    // MeshShatter and is not yet marked destroyed.
    int n = 0;
    for (engine::Transform* child : obstacles->transform().children()[0]->children())
      if (child->gameObject().GetComponent<engine::MeshShatter>() && !child->gameObject().isDestroyed()) ++n;
    return n;
  }

  spire::Obstacles* obstacles = nullptr;
  engine::Ref<Obstacle> obstacle;  // a hit obstacle breaks apart and is freed
  int laneHits = 0;
  int noFeverHits = 0;
};

TEST_F(ObstacleTest, KnifeThroughTheContainerWhileTheObstacleIsAwayPassesAndTheObstacleStopsAndFades) {
  // At -1.7 the slider rests beside the knife's path, so the second knife goes through the
  // container without touching the obstacle.
  Lane lane = Build(RestingSlider(-1.7f));
  ThrowAndFly(lane);
  EXPECT_FALSE(obstacle->Container()->KnifeEntered()) << "the knife below the obstacle's height stays out";
  engine::Ref<Knife> knife = ThrowAndFly(lane);

  ASSERT_TRUE(knife);
  EXPECT_FALSE(knife->Crashed());
  EXPECT_NEAR(knife->transform().position().y, ObstacleHeight, 1e-4f);
  EXPECT_TRUE(obstacle->ContainerEntered());
  EXPECT_TRUE(obstacle->IsUsed());
  EXPECT_FALSE(obstacle->Hit());
  EXPECT_EQ(obstacles->NextObstacle(), nullptr);
  EXPECT_EQ(noFeverHits, 0);
  EXPECT_EQ(laneHits, 0);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the fade waits 0.1 s";

  engine::Vector3 stoppedAt = obstacle->transform().position();
  // One second covers the 0.1 s wait and enough of the fade to bring alpha under 0.5.
  StepSeconds(1.0f);
  EXPECT_LT(Alpha(), 0.5f) << "faded to the hide colour";
  EXPECT_EQ(obstacle->transform().position(), stoppedAt) << "the motion stopped";
}

TEST_F(ObstacleTest, HitOutsideFeverCrashesTheKnifeUndoesAndShattersTheObstacle) {
  Lane lane = Build(RestingSlider(0.0f));
  ThrowAndFly(lane);
  engine::Ref<Knife> knife = ThrowAndFly(lane);
  Step();

  EXPECT_FALSE(knife) << "the crashed knife is gone";
  EXPECT_FALSE(obstacle) << "the hit obstacle broke apart";
  EXPECT_EQ(noFeverHits, 1);
  EXPECT_EQ(laneHits, 1);
  EXPECT_TRUE(lane.zone->KnivesUndoIsInProcess());
  Step(3);
  EXPECT_GE(Pieces(), 2);
  StepSeconds(2.5f);
  EXPECT_GE(Pieces(), 2) << "pieces last 3 s";
  // With the 2.5 s above this makes a little over 3.2 s, past the pieces' 3 s life, while the
  // previous check still fell inside it.
  StepSeconds(0.7f);
  EXPECT_EQ(Pieces(), 0);
}

TEST_F(ObstacleTest, HitInFeverLeavesTheKnifeStuckRaisesNothingAndStillShatters) {
  SetCohorts(static_cast<int>(spire::ABCohort::ManyBombsFever));
  auto* gauge = engine::GameObject::Create("FeverGauge")->AddComponent<TestFeverGauge>();
  Lane lane = Build(RestingSlider(0.0f));
  ThrowAndFly(lane);
  // Fever begins after the first knife, so the second one, which reaches the obstacle, is thrown
  // in fever.
  gauge->SetFever(true);
  engine::Ref<Knife> knife = ThrowAndFly(lane);
  Step(2);

  ASSERT_TRUE(knife);
  EXPECT_FALSE(knife->Crashed());
  EXPECT_NEAR(knife->transform().position().y, ObstacleHeight, 1e-4f);
  EXPECT_FALSE(obstacle) << "the hit obstacle broke apart";
  EXPECT_EQ(noFeverHits, 0);
  EXPECT_EQ(laneHits, 0);
  EXPECT_FALSE(lane.zone->KnivesUndoIsInProcess());
  // Pieces may still hang under the set, but none of them carries an Obstacle.
  EXPECT_EQ(lane.zone->GetObstacles()->GetComponentInChildren<Obstacle>(), nullptr) << "the obstacle broke apart";
}

TEST_F(ObstacleTest, OnABonusLaneAHitCrashesTheKnifeEvenInFeverAndPiecesGoAfterOneSecond) {
  // Bonus-lane knives stick where they have risen to: the second one thrown here at 3.0.
  ObstacleDescription d = RestingSlider(0.0f);
  d.height = 3.0f;
  Lane lane = Build(d, true);
  ThrowAndFly(lane);
  engine::Ref<Knife> knife = ThrowAndFly(lane);
  Step();
  EXPECT_FALSE(knife);
  EXPECT_EQ(noFeverHits, 1);
  EXPECT_EQ(laneHits, 0) << "a bonus lane runs no undo";
  EXPECT_TRUE(lane.knives->Current() && lane.knives->Current()->IsLoading()) << "the knife in hand reloads for 1 s";
  Step(3);
  EXPECT_GE(Pieces(), 2);
  // Longer than the pieces' one second here; on an ordinary lane they would still be counted at
  // this point, as they last 3 s.
  StepSeconds(1.1f);
  EXPECT_EQ(Pieces(), 0);
}

TEST_F(ObstacleTest, FeverRecoloursAnObstacleStillWaitingAndTheExitRestoresIt) {
  SetCohorts(static_cast<int>(spire::ABCohort::ManyBombsFever));
  auto* gauge = engine::GameObject::Create("FeverGauge")->AddComponent<TestFeverGauge>();
  // No knife is thrown and the slider rests at the side, so the obstacle stays unused and can take
  // both colour changes.
  Build(RestingSlider(-1.7f));
  engine::Color normal = obstacle->Renderer()->material()->color();
  gauge->SetFever(true);
  StepSeconds(0.8f);
  EXPECT_NE(obstacle->Renderer()->material()->color(), normal);
  gauge->SetFever(false);
  StepSeconds(0.8f);
  engine::Color back = obstacle->Renderer()->material()->color();
  EXPECT_NEAR(back.r, normal.r, 1e-4f);
  EXPECT_NEAR(back.g, normal.g, 1e-4f);
  EXPECT_NEAR(back.b, normal.b, 1e-4f);
}

TEST_F(ObstacleTest, SliderMovesToTheEndRestsAndComesBack) {
  ObstacleDescription d = RestingSlider(-1.7f);
  d.end = {1.7f, 0.0f, -1.9f};
  d.animationDuration = 0.5f;
  d.pauseDuration = 0.5f;
  Build(d);
  float x0 = obstacle->transform().localPosition().x;
  // The cycle is 0.5 s moving, 0.5 s resting, then the same back. 0.75 s falls in the middle of
  // the rest at the end, and 1.75 s in the middle of the rest at the start, so the frames Build
  // has already stepped do not disturb the readings.
  StepSeconds(0.75f);
  float atEnd = obstacle->transform().localPosition().x;
  StepSeconds(1.0f);
  float back = obstacle->transform().localPosition().x;
  EXPECT_NEAR(x0, -1.7f, 0.05f);
  EXPECT_NEAR(atEnd, 1.7f, 0.05f);
  EXPECT_NEAR(back, -1.7f, 0.05f);
}

TEST_F(ObstacleTest, LookAheadSeesTheNextObstacleOnlyWhileItIsInTheKnifesWay) {
  struct Case {
    const char* name;
    float x;
    bool inFront;
  } cases[] = {{"in the path", 0.0f, true}, {"away to the side", -1.7f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh scene. The first TearDown closes the one gtest set up, and the last
    // SetUp is closed by gtest's own TearDown, so the calls stay paired.
    TearDown();
    SetUp();
    Lane lane = Build(RestingSlider(c.x));
    // Uses up the knife below the obstacle, which leaves the one at ObstacleHeight in hand.
    ThrowAndFly(lane);
    Step(2);
    Knife* inHand = lane.knives->Current();
    ASSERT_NEAR(inHand->transform().position().y, ObstacleHeight, 1e-4f);
    EXPECT_EQ(obstacle->Container()->IsDangerous(), c.inFront);
    EXPECT_EQ(inHand->IsInFrontOfObstacle(obstacles), c.inFront);
  }
}

}  // namespace
}  // namespace testing_support
