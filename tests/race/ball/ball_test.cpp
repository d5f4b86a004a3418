// The ball's jump forces under both fever rule sets and after the finish, landings and damage.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"
#include "race/finish/finish.h"
#include "race/flow/game_manager.h"
#include "race/fever/i_fever_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/fever/water.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"

namespace testing_support {
namespace {

// The player's fever gauge held full or empty by the test.
class HeldFever : public engine::Component, public spire::IFeverManager {
 public:
  // The tests set this directly, and both the percentage and the fever state follow from it.
  bool inFever = false;
  bool IsPlayersGauge() const override { return true; }
  float CurrentPercent() const override { return inFever ? 1.0f : 0.0f; }
  bool IsInFeverMode() const override { return inFever; }
  // Correct and wrong actions are ignored, so nothing the ball does during a test can fill or
  // empty the gauge.
  void OnCorrectAction() override {}
  void OnWrongAction() override {}
  void OnBallDamaged() override { ++damaged; }
  void SetEnabled(bool) override {}
  int damaged = 0;
};

// Builds lanes whose ball starts far above the knives, so that jumps, near misses and knife
// contacts happen only when a test asks for them.
class BallTest : public LaneScene {
 protected:
  static constexpr float JumpForce = 12.0f;
  // Height of a ball resting on a knife, above the knife's centre.
  static constexpr float RestHeight = 0.62f;

  // The caller's jumpForce and ballHeight are overwritten, since the expected forces are all
  // written in terms of JumpForce; the other options are kept.
  Lane ParkedLane(LaneOptions options = {}) {
    options.jumpForce = JumpForce;
    options.ballHeight = 40.0f;
    Lane lane = BuildLane(options);
    Step();
    StartRace();
    return lane;
  }
  // Jumps at once and returns the impulse, applied one physics step later.
  float JumpForceNow(spire::Ball* ball) {
    // The jump is only requested here. The impulse follows a physics step later, so the two steps
    // must run before the force is read.
    ball->Jump();
    Step(2, 0.02f);
    return ball->LastJumpForce();
  }
  // Adds one to the pole's fever cascade: the control is held for one frame, the cascade is
  // checked while it is still held, and then it is released.
  void NearMissLanding(Lane& lane) {
    lane.control->held = true;
    Step();
    lane.pole->CheckFeverCascade();
    lane.control->held = false;
  }
};

// The forces run 12, 24, 30 and 12 again. The bonus fits 6 plus 6 for each step of the cascade,
// with the cascade capped at two, and a jump uses the cascade up.
TEST_F(BallTest, ClassicRulesAddTheCascadeBonusAfterANearMiss) {
  Lane lane = ParkedLane();
  EXPECT_FLOAT_EQ(JumpForceNow(lane.ball), JumpForce);
  EXPECT_FALSE(lane.ball->InBallFeverMode());

  NearMissLanding(lane);  // cascade of one
  EXPECT_FLOAT_EQ(JumpForceNow(lane.ball), JumpForce + 12.0f);
  EXPECT_TRUE(lane.ball->InBallFeverMode());

  NearMissLanding(lane);
  NearMissLanding(lane);  // cascade of three counts as two
  EXPECT_FLOAT_EQ(JumpForceNow(lane.ball), JumpForce + 18.0f);

  EXPECT_FLOAT_EQ(JumpForceNow(lane.ball), JumpForce) << "a ball fever lasts one jump";
  EXPECT_FALSE(lane.ball->InBallFeverMode());
}

TEST_F(BallTest, ClassicFeverColoursTheWaterOnlyUntilTheNextPlainJump) {
  const engine::Color normal = engine::Color::Hex(0x1fa3c4);
  const engine::Color fever = engine::Color::Hex(0xe0407a);
  engine::GameObject* waterObject = engine::GameObject::Create("Water");
  auto* renderer = waterObject->AddComponent<engine::MeshRenderer>(
      engine::PrimitiveMesh::Quad(), engine::Material::Create(engine::ShaderKind::DepthGradient));
  auto* water = waterObject->AddComponent<spire::Water>();
  water->Configure(renderer, normal, fever);
  game->SetWater(water);
  // The water is part of the scenery's fever look, as in the race scene.
  engine::GameObject* scenery = engine::GameObject::Create("EnvironmentSwitch");
  auto* looks = scenery->AddComponent<spire::EnvironmentSwitchVariant>();
  scenery->AddComponent<spire::EnvironmentSwitch>()->Configure(looks, looks);
  // The colour is set per renderer in its property block, not on the material. If none was set,
  // clear comes back, which equals neither of the two expected colours.
  auto waterColor = [renderer] {
    const engine::Color* c =
        renderer->propertyBlock().FindColor(engine::PropertyToID(spire::Water::DepthGradientColorName));
    return c ? *c : engine::Color::clear();
  };

  Lane lane = ParkedLane();
  NearMissLanding(lane);
  // The jump after the near miss is what starts the ball fever, and the plain jump after it is
  // what ends it.
  JumpForceNow(lane.ball);
  ASSERT_TRUE(lane.ball->InBallFeverMode());
  EXPECT_EQ(waterColor(), fever);

  JumpForceNow(lane.ball);
  EXPECT_FALSE(lane.ball->InBallFeverMode());
  EXPECT_EQ(waterColor(), normal) << "the fever look must not outlast the ball fever";
}

// No near miss comes first, so only the base bonus of 6 applies: 12 + 6 = 18. The second jump
// gives the same, since a bonus lane's fever is not used up by jumping.
TEST_F(BallTest, BonusLaneBallIsInFeverFromTheStart) {
  LaneOptions options;
  options.isBonus = true;
  Lane lane = ParkedLane(options);
  EXPECT_TRUE(lane.ball->InBallFeverMode());
  EXPECT_FLOAT_EQ(JumpForceNow(lane.ball), JumpForce + 6.0f);
  EXPECT_FLOAT_EQ(JumpForceNow(lane.ball), JumpForce + 6.0f);
}

TEST_F(BallTest, NewRulesJumpHalfAgainAsHighInFeverAndHopOverKnives) {
  SetCohorts(static_cast<int>(spire::ABCohort::ManyBombsFever));
  // The cohort and the gauge are set up before the lane, so the lane is built with the new rules
  // already in force.
  auto* fever = engine::GameObject::Create("FeverManager")->AddComponent<HeldFever>();
  Lane lane = ParkedLane();
  EXPECT_FLOAT_EQ(JumpForceNow(lane.ball), JumpForce);
  fever->inFever = true;
  // The new rules multiply where the classic ones add: 12 * 1.5 = 18.
  EXPECT_FLOAT_EQ(JumpForceNow(lane.ball), JumpForce * 1.5f);

  // Meeting a knife from below in fever is a hop, never damage.
  Step(30, 0.02f);
  // The 30 steps above last 0.6 s, longer than the 0.4 s guard after a jump, so the contact below
  // is not ignored as a landing during a jump.
  spire::Knife* knife = lane.knives->AllKnives()[0].Get();
  engine::Vector3 below = knife->transform().position() - engine::Vector3(0.0f, 1.0f, 0.0f);
  lane.ball->transform().SetPosition({lane.ball->transform().position().x, below.y, lane.ball->transform().position().z});
  lane.ball->HitKnife(&knife->gameObject());
  EXPECT_FALSE(lane.ball->IsDamaged());
  // The ball was one unit below the knife and is lifted to half a unit above it, from where the
  // hop goes on into a normal jump.
  EXPECT_NEAR(lane.ball->transform().position().y, knife->transform().position().y + 0.5f, 1e-4f);
  EXPECT_TRUE(lane.ball->PrepareForJump());

  fever->inFever = false;
  lane.ball->ReceiveDamage(knife);
  EXPECT_EQ(fever->damaged, 1) << "the new rules tell the fever gauge about the damage";
}

TEST_F(BallTest, LandingFromAboveJumpsAndMeetingAKnifeFromBelowDamages) {
  Lane lane = ParkedLane();
  // A kinematic body is not moved by gravity or impulses, so the ball stays at the height where
  // place puts it.
  lane.ball->Body()->SetIsKinematic(true);
  spire::Knife* knife = lane.knives->AllKnives()[0].Get();
  float knifeY = knife->transform().position().y;
  auto place = [&](float y) {
    engine::Vector3 p = lane.ball->transform().position();
    lane.ball->transform().SetPosition({p.x, y, p.z});
  };
  int prepares = 0;
  auto subscription = lane.ball->PrepareForJumpEvent.Subscribe([&] { ++prepares; });

  // The height of the ball against the knife decides the outcome: 0.62 above counts as a landing,
  // while 0.5 below, further down, counts as damage.
  place(knifeY + RestHeight);
  lane.ball->HitKnife(&knife->gameObject());
  EXPECT_EQ(prepares, 1);
  lane.ball->HitKnife(&knife->gameObject());
  EXPECT_EQ(prepares, 1) << "a landing while the jump is being prepared does nothing";

  // The guard must have run out, or the contact from below would be ignored just like the repeated
  // landing above.
  StepSeconds(0.5f);
  EXPECT_FALSE(lane.ball->PrepareForJump()) << "the guard ends 0.4 s after the jump";
  place(knifeY - 0.5f);
  lane.ball->HitKnife(&knife->gameObject());
  EXPECT_TRUE(lane.ball->IsDamaged());
  EXPECT_EQ(lane.pole->FeverCount(), 0);
}

TEST_F(BallTest, AfterTheFinishTheBallJumpsSofterAndCannotBeDamaged) {
  LaneOptions options;
  options.finishHeight = 3.5f;
  Lane lane = ParkedLane(options);
  lane.ball->Body()->SetIsKinematic(true);
  // Holding the control moves the lane on until the finish, set low at 3.5, is entered; the
  // kinematic ball stays out of it meanwhile.
  lane.control->held = true;
  StepSeconds(0.6f);
  lane.control->held = false;
  Step(5);
  ASSERT_TRUE(lane.finish->Entered());

  // The body is made dynamic again before the jump force is measured.
  lane.ball->Body()->SetIsKinematic(false);
  float force = JumpForceNow(lane.ball);
  EXPECT_LT(force, JumpForce) << "the in-finish factor of the template softens the jump";
  EXPECT_GT(force, 0.0f);
  lane.ball->ReceiveDamage(lane.knives->Top());
  EXPECT_FALSE(lane.ball->IsDamaged());
}

TEST_F(BallTest, SoftBallSquashesBeforeItJumpsAndAHardBallDoesNot) {
  for (bool soft : {true, false}) {
    SCOPED_TRACE(soft ? "soft" : "hard");
    // The framework calls SetUp only once per test, so the second pass has to rebuild the scene
    // itself.
    Reset();
    SetUp();
    LaneOptions options;
    options.soft = soft;
    Lane lane = ParkedLane(options);
    lane.ball->Body()->SetIsKinematic(true);
    // Full scale is 1, so a hard ball that never squashes leaves this value untouched.
    float lowest = 1.0f;
    int jumpedAfterSteps = -1;
    spire::Knife* knife = lane.knives->AllKnives()[0].Get();
    engine::Vector3 p = lane.ball->transform().position();
    lane.ball->transform().SetPosition({p.x, knife->transform().position().y + RestHeight, p.z});
    lane.ball->HitKnife(&knife->gameObject());
    // Stops at the first jump, or after 40 steps (0.8 s) if none comes, which leaves -1 for the
    // assertion below.
    for (int step = 0; step < 40 && jumpedAfterSteps < 0; ++step) {
      Step(1, 0.02f);
      lowest = std::min(lowest, lane.ball->transform().localScale().y);
      // The force stays at zero until the ball's first jump, so a positive value marks the step in
      // which it jumped.
      if (lane.ball->LastJumpForce() > 0.0f) jumpedAfterSteps = step;
    }
    ASSERT_GE(jumpedAfterSteps, 0) << "the squash ends in a jump";
    // The squash settles (a step changes the scale by 0.1 or less) on its third physics step.
    if (soft) {
      EXPECT_LT(lowest, 0.85f);
      // Steps count from 0, so 2 is the third step; a hard ball has to jump within the first two.
      EXPECT_GE(jumpedAfterSteps, 2);
    } else {
      EXPECT_FLOAT_EQ(lowest, 1.0f);
      EXPECT_LE(jumpedAfterSteps, 1);
    }
  }
}

}  // namespace
}  // namespace testing_support
