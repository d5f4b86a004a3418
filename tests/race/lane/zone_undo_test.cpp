/*
 * Runs whole levels from the game's own content and checks how a lane takes its knives back after
 * an obstacle hit or a damaged ball. The fixture launches a level, parks the ball out of the way,
 * throws knives through the lane's control and reads back the heights that stay stuck. A test has
 * to launch first, because the launch fills the zone and knives pointers that the other helpers
 * use. The tests then cover overlapping undos, bonus lanes and hits forgiven during fever.
 */
#include <algorithm>
#include <vector>

#include "foundation/ab_cohort.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/control/control.h"
#include "race/fever/i_fever_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knife_material_handler.h"
#include "race/knives/knives.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/race_fixture.h"
#include "templates/level_template.h"

using spire::ABCohort;
using spire::Knife;
using testing_support::FlowScene;

namespace {

// The first level of the game's own content: the player's lane alone.
class ZoneUndo : public FlowScene {
 protected:
  // Cohorts are set before the launch, so the level is built under them. A failed ASSERT in here
  // only leaves this helper, and the calling test goes on.
  void LaunchFirstLevel(int cohorts) {
    SetCohorts(cohorts);
    Launch(spire::ReadRaceContent(SPIRE_ASSETS_DIR));
    zone = levels->CurrentLevelEnvironment()->YourZone();
    ASSERT_NE(zone, nullptr);
    knives = zone->GetKnives();
    Step(2);  // the control starts and sticks the lane's first knife
  }
  void LaunchBonusLevel() {
    Launch(spire::ReadRaceContent(SPIRE_ASSETS_DIR));
    // Launch has already loaded an ordinary level, so the bonus flag needs a second load to take
    // effect. The pointers are read only after it, since the earlier level's lane is not the one
    // under test.
    levels->SetNextLevelAsBonus();
    levels->LoadCurrentLevel();
    Step(2);
    zone = levels->CurrentLevelEnvironment()->YourZone();
    knives = zone->GetKnives();
  }
  // Lifts the ball out of the knives' way so that throws cannot hit it.
  void ParkBall() {
    spire::Ball* ball = zone->GetBall();
    // Made kinematic before it is moved, so gravity does not bring the ball back down into the
    // stack.
    ball->Body()->SetIsKinematic(true);
    ball->transform().SetPosition({0.0f, 60.0f, -1.4f});
  }
  void ThrowKnives(int count) {
    for (int i = 0; i < count; ++i) {
      // Throws straight through the control, without input or its timing. Each flight ends before
      // the next throw, so every knife counted is a stuck one.
      zone->GetControl()->ThrowAndCreateNew(false, false);
      Step(6);  // the 0.05 s flight
    }
  }
  // Heights are rounded to one decimal so that they can be compared with == against literals:
  // 2.50001 becomes 25 tenths and then 2.5. Destroyed knives are skipped, and sorting makes the
  // order of the list irrelevant.
  std::vector<float> StuckHeights() const {
    std::vector<float> heights;
    for (const auto& knife : knives->AllKnives())
      if (knife) heights.push_back(std::round(knife->transform().position().y * 10.0f) / 10.0f);
    std::sort(heights.begin(), heights.end());
    return heights;
  }
  // With no knife in hand this gives -1, which is below every real height, so a missing knife
  // fails the comparison instead of crashing.
  float HeightInHand() const { return knives->Current() ? knives->Current()->transform().position().y : -1.0f; }

  // Both belong to the loaded level and are replaced at each launch. They must not be kept across
  // one.
  spire::Zone* zone = nullptr;
  spire::Knives* knives = nullptr;
};

}  // namespace

TEST_F(ZoneUndo, ObstacleUndoTakesBackTheHighestKnivesButNeverTheFirst) {
  // Six throws and the first knife fill 1.5 to 7.5. Taking five back leaves 1.5 and 2.5, and the
  // lowest knife taken back waits at 3.5. Taking three back leaves four, with 5.5 in hand.
  struct Case {
    const char* name;
    int cohorts;
    int thrown;  // besides the lane's first knife
    std::vector<float> left;
    float inHand;
  } cases[] = {
      {"five by default", 0, 6, {1.5f, 2.5f}, 3.5f},
      {"three with RollBack3Knives", static_cast<int>(ABCohort::RollBack3Knives), 6, {1.5f, 2.5f, 3.5f, 4.5f}, 5.5f},
      {"two stuck knives", 0, 1, {1.5f}, 2.5f},
      {"only the first knife: a new knife waits above it", 0, 0, {1.5f}, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case launches the level anew, so no knife or running undo carries over from the case
    // before.
    LaunchFirstLevel(c.cohorts);
    ParkBall();
    ThrowKnives(c.thrown);
    ASSERT_EQ(StuckHeights().size(), static_cast<size_t>(c.thrown + 1));
    std::vector<int> hits;
    auto sub = zone->KnifeHitObstacleEvent.Subscribe([&] { hits.push_back(1); });
    zone->OnObstacleHit();
    // Checked before any step: the event and the start of the undo both happen inside
    // OnObstacleHit.
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_TRUE(zone->KnivesUndoIsInProcess());
    StepSeconds(2.0f);
    EXPECT_FALSE(zone->KnivesUndoIsInProcess());
    EXPECT_EQ(StuckHeights(), c.left);
    EXPECT_NEAR(HeightInHand(), c.inHand, 0.01f);
  }
}

TEST_F(ZoneUndo, SecondObstacleHitDuringAnUndoRaisesItsEventButDoesNotUndoAgain) {
  LaunchFirstLevel(0);
  ParkBall();
  ThrowKnives(6);
  int hits = 0;
  auto sub = zone->KnifeHitObstacleEvent.Subscribe([&] { ++hits; });
  zone->OnObstacleHit();
  // Half a second falls inside the first undo, which is what makes the second hit overlap it.
  StepSeconds(0.5f);
  zone->OnObstacleHit();
  StepSeconds(2.0f);
  EXPECT_EQ(hits, 2);
  // Seven knives less five leaves two. A second undo would have taken the one at 2.5 as well.
  EXPECT_EQ(StuckHeights(), (std::vector<float>{1.5f, 2.5f}));
}

TEST_F(ZoneUndo, DamageDuringAnObstacleUndoRunsItsOwnUndoAndRespawnsTheBall) {
  LaunchFirstLevel(0);
  spire::Ball* ball = zone->GetBall();
  engine::Ref<spire::Ball> damaged(ball);  // a new ball may take the freed one's address
  engine::Vector3 initial = ball->InitalPosition();
  ParkBall();
  ThrowKnives(6);
  int changes = 0;
  engine::Vector3 respawnedAt;
  // The position is read inside the handler, at the moment of the change. Read later, the new ball
  // might already have moved.
  auto sub = zone->BallChangedEvent.Subscribe([&] {
    ++changes;
    respawnedAt = zone->GetBall()->transform().position();
  });
  zone->OnObstacleHit();
  StepSeconds(1.1f);  // the obstacle undo is under way
  ASSERT_TRUE(zone->KnivesUndoIsInProcess());
  // Damage goes in through the ball, so the zone hears of it the same way as in play.
  ball->ReceiveDamage(nullptr);
  StepSeconds(0.5f);
  EXPECT_EQ(zone->GetBall(), ball);  // still waiting out the 0.75 s
  StepSeconds(1.5f);
  EXPECT_FALSE(zone->KnivesUndoIsInProcess());
  // The obstacle undo left two knives; the damage undo takes the upper one, never the first.
  EXPECT_EQ(StuckHeights(), (std::vector<float>{1.5f}));
  // The knife taken back from 2.5 is now in hand, and the respawn height of 12.5 below is counted
  // from it.
  EXPECT_NEAR(HeightInHand(), 2.5f, 0.01f);
  ASSERT_EQ(changes, 1);
  spire::Ball* respawned = zone->GetBall();
  ASSERT_NE(respawned, nullptr);
  // The Ref shows that the old ball is really gone. Comparing raw pointers could mislead if the
  // new ball reuses the address.
  EXPECT_EQ(damaged.Get(), nullptr);
  EXPECT_NEAR(respawnedAt.x, initial.x, 0.01f);
  EXPECT_NEAR(respawnedAt.z, initial.z, 0.01f);
  EXPECT_NEAR(respawnedAt.y, 12.5f, 0.01f);  // 10 above the knife in hand
}

TEST_F(ZoneUndo, DamageOnABonusLaneUndoesNothing) {
  LaunchBonusLevel();
  ASSERT_TRUE(zone->IsBonus());
  ParkBall();
  ThrowKnives(3);
  spire::Ball* ball = zone->GetBall();
  // Calls the zone's handler directly, so the ball itself takes no damage and only the lane's
  // answer is tested.
  zone->OnBallDamaged();
  StepSeconds(2.0f);
  EXPECT_EQ(zone->GetBall(), ball);
  // Three throws and the first knife are all still there.
  EXPECT_EQ(StuckHeights().size(), 4u);
  EXPECT_FALSE(zone->KnivesUndoIsInProcess());
}

namespace {
// The player's fever gauge under the new rules, as the lane sees it.
class GaugeDouble : public engine::Component, public spire::IFeverManager {
 public:
  // Switched by the test at any time. The zone reads it through IsInFeverMode, so the change
  // counts from the next hit.
  bool inFever = false;
  // Counts the penalties the zone reports, to show that a forgiven hit costs nothing on the gauge
  // either.
  int wrongActions = 0;
  bool IsPlayersGauge() const override { return true; }
  float CurrentPercent() const override { return inFever ? 1.0f : 0.3f; }
  bool IsInFeverMode() const override { return inFever; }
  void OnCorrectAction() override {}
  void OnWrongAction() override { ++wrongActions; }
  void OnBallDamaged() override {}
  void SetEnabled(bool) override {}
};
}  // namespace

TEST_F(ZoneUndo, ObstacleHitInNewFeverIsForgiven) {
  GaugeDouble* gauge = nullptr;
  // Set before the launch, which runs it, so that the gauge exists by the time the zone looks for
  // its fever manager. The assertion below proves that the zone took this one.
  extraServices = [&] { gauge = engine::GameObject::Create("FeverManager")->AddComponent<GaugeDouble>(); };
  LaunchFirstLevel(static_cast<int>(ABCohort::ManyBombsFever));
  ASSERT_EQ(zone->GetFeverManager(), gauge);
  ParkBall();
  ThrowKnives(4);
  int hits = 0;
  auto sub = zone->KnifeHitObstacleEvent.Subscribe([&] { ++hits; });
  gauge->inFever = true;
  zone->OnObstacleHit();
  StepSeconds(1.5f);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(gauge->wrongActions, 0);
  EXPECT_EQ(StuckHeights().size(), 5u);

  // The same lane is hit again outside fever, which shows that the first hit was forgiven because
  // of the fever and not ignored for another reason. Of the five knives, all but the first go.
  gauge->inFever = false;
  zone->OnObstacleHit();
  StepSeconds(1.5f);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(gauge->wrongActions, 1);
  EXPECT_EQ(StuckHeights().size(), 1u);
}

TEST_F(ZoneUndo, ObstacleHitJustAfterTheBallFeverStillCountsAsFever) {
  LaunchFirstLevel(0);
  ParkBall();
  ThrowKnives(4);
  spire::Ball* ball = zone->GetBall();
  float force = 0.0f;
  ball->OnFeverModeStart();
  // The last two arguments are false while the ball fever runs. The later call with the second
  // argument true ends it.
  ball->UpdateFeverMode(force, false, false);
  Step();
  ASSERT_TRUE(zone->InFeverMode());
  ball->UpdateFeverMode(force, true, false);  // the ball fever ends
  int hits = 0;
  auto sub = zone->KnifeHitObstacleEvent.Subscribe([&] { ++hits; });
  // Half of the 0.2 s grace, so this hit comes after the fever has ended but is still forgiven.
  StepSeconds(0.1f);
  zone->OnObstacleHit();
  StepSeconds(1.5f);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(StuckHeights().size(), 5u);
  zone->OnObstacleHit();  // now well past the 0.2 s grace
  StepSeconds(1.5f);
  EXPECT_EQ(hits, 1);
  // Five knives were stuck and up to five may go, but the first one stays, so one is left.
  EXPECT_EQ(StuckHeights().size(), 1u);
}

TEST_F(ZoneUndo, ObstacleHitOnABonusLaneOnlyPausesTheControl) {
  LaunchBonusLevel();
  ParkBall();
  ThrowKnives(3);
  int hits = 0;
  auto sub = zone->KnifeHitObstacleEvent.Subscribe([&] { ++hits; });
  // Calls the handler for a hit outside fever directly, so no fever check comes before the bonus
  // rule being tested.
  zone->OnNoFeverKnifeHit();
  Knife* inHand = knives->Current();
  ASSERT_NE(inHand, nullptr);
  // There is no step in between: the knife goes into loading inside the call.
  EXPECT_TRUE(inHand->IsLoading());
  // The handle wears the loading look (the base colour over its own texture) and then its own again.
  engine::MeshRenderer* handle = nullptr;
  for (auto* renderer : inHand->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    if (renderer->gameObject().name() == "Handle") handle = renderer;
  ASSERT_NE(handle, nullptr);
  auto* look = inHand->gameObject().GetComponent<spire::KnifeMaterialHandler>();
  EXPECT_TRUE(look->IsLoadingLook());
  // Copies the list of materials, so the loading look can still be compared after the handle has
  // changed back.
  const std::vector<engine::MaterialPtr> loading = handle->sharedMaterials();
  ASSERT_FALSE(loading.empty());
  EXPECT_EQ(loading[0]->color(), engine::Color::Hex(0x9aa3ad));
  StepSeconds(1.1f);
  EXPECT_FALSE(inHand->IsLoading());
  EXPECT_FALSE(look->IsLoadingLook());
  // Both the material and its colour are checked, because a different material in the same grey
  // would still look like loading.
  EXPECT_NE(handle->sharedMaterials()[0], loading[0]);
  EXPECT_NE(handle->sharedMaterials()[0]->color(), engine::Color::Hex(0x9aa3ad));
  EXPECT_EQ(hits, 0);
  // The first knife and three throws: the pause took nothing back.
  EXPECT_EQ(StuckHeights().size(), 4u);
}
