/*
 * Runs coins on a real lane with real knives and checks who may take them and where they are
 * placed. Two factory functions build coins that differ only in whether a knife can collect them,
 * and the generators under test receive one of these as their coin source. The fever tests replace
 * the gauge with a switchable one, while the last test drives the held control and compares the
 * coins missing from the lane with the static level total. Cohorts have to be set before the lane
 * and the coin chunk are built.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/wallet/bonus_coins_generator.h"
#include "opponents_and_results/wallet/coins_chunk_animated.h"
#include "opponents_and_results/wallet/collectible_hud_collector.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "platform/core/random.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "race/fever/i_fever_manager.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"
#include "support/lane_fixture.h"

namespace {

using engine::GameObject;
using spire::CollectibleHUDCollector;

// The player's gauge, put in or out of fever by the test.
class TestGauge : public engine::Component, public spire::IFeverManager {
 public:
  // The percentage follows this switch, 1 in fever and 0 outside it, so the two readings cannot
  // disagree. The action callbacks are empty, which leaves fever to the test alone.
  bool fever = false;
  bool IsPlayersGauge() const override { return true; }
  float CurrentPercent() const override { return fever ? 1.0f : 0.0f; }
  bool IsInFeverMode() const override { return fever; }
  void OnCorrectAction() override {}
  void OnWrongAction() override {}
  void OnBallDamaged() override {}
  void SetEnabled(bool) override {}
};

// A coin that a knife passing through picks up, or (fever coins) that only the magnet takes.
CollectibleHUDCollector* MakeCoin(engine::Transform* parent, engine::Vector3 position, engine::Quaternion rotation,
                                  bool canCollectByKnife) {
  // The collider must exist before Configure, which takes it as an argument. Being a trigger, it
  // reports a knife passing through without pushing it aside.
  GameObject* obj = GameObject::Create("Coin", parent);
  obj->transform().SetPositionAndRotation(position, rotation);
  GameObject::Create("Spin", &obj->transform());
  auto* trigger = obj->AddComponent<engine::SphereCollider>();
  trigger->SetRadius(0.4f);
  trigger->SetIsTrigger(true);
  auto* coin = obj->AddComponent<CollectibleHUDCollector>();
  coin->Configure(trigger, canCollectByKnife);
  return coin;
}
// The generators call their factory with just parent, position and rotation, so the collecting
// rule is fixed by choosing this function or the next.
CollectibleHUDCollector* KnifeCoin(engine::Transform* parent, engine::Vector3 p, engine::Quaternion r) {
  return MakeCoin(parent, p, r, true);
}
CollectibleHUDCollector* MagnetCoin(engine::Transform* parent, engine::Vector3 p, engine::Quaternion r) {
  return MakeCoin(parent, p, r, false);
}

class LaneCoins : public testing_support::LaneScene {
 protected:
  void SetUp() override {
    LaneScene::SetUp();
    // A fixed seed makes the random choices the same in each run.
    engine::Random::InitState(11);
  }
};

// Holds the lane still with one knife, then switches fever on, so any change in what is collected
// comes from fever and not from knives moving.
TEST_F(LaneCoins, FeverMagnetTakesOnlyTheNextTwoStepsAndOnlyInFever) {
  SetCohorts(static_cast<int>(spire::ABCohort::FeverCoins | spire::ABCohort::ManyBombsFever));
  auto* gauge = GameObject::Create("Gauge")->AddComponent<TestGauge>();
  testing_support::Lane lane = BuildLane();
  spire::CoinsChunkAnimated* chunk = nullptr;
  {
    // The chunk is added and configured inside this scope, and its coins are read only after the
    // block closes.
    engine::InstantiateScope scope;
    chunk = lane.zone->gameObject().AddComponent<spire::CoinsChunkAnimated>();
    chunk->Configure({lane.zone, MagnetCoin, &lane.zone->transform(), nullptr, 0.6f, 0.5f, 2.0f, {{1, 6}}});
  }
  ASSERT_EQ(chunk->Coins().size(), 6u);
  Step();
  const int k = lane.knives->AllKnivesCount();  // the initial knife
  ASSERT_EQ(k, 1);

  // Thirty frames outside fever give the magnet ample time to act wrongly.
  Step(30);
  for (const auto& entry : chunk->Coins()) EXPECT_FALSE(entry.coin->IsCollected()) << entry.step;

  gauge->fever = true;
  Step();
  for (const auto& entry : chunk->Coins()) {
    CollectibleHUDCollector* coin = entry.coin.Get();
    // With k = 1 the magnet reaches steps 0 and 1 and leaves step 2 and above alone.
    bool magnet = entry.step == k - 1 || entry.step == k;
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->IsCollected(), magnet) << entry.step;
  }
  // Coins not yet reached keep swaying; the others stand still.
  std::map<int, float> before;
  // Collected coins may be destroyed while their entries stay in the list, so each handle is
  // tested before use. Positions are keyed by step, which relies on one coin per step.
  for (const auto& entry : chunk->Coins())
    if (entry.coin) before[entry.step] = entry.coin->transform().localPosition().x;
  Step(10);
  for (const auto& entry : chunk->Coins()) {
    if (entry.coin && entry.step > k) {
      EXPECT_NE(entry.coin->transform().localPosition().x, before[entry.step]) << entry.step;
    }
  }
}

// The chunk is set up as in the fever test but no cohort is chosen. It makes no coins at all, and
// the component itself is gone after one frame.
TEST_F(LaneCoins, CoinsChunkRemovesItselfOutsideItsCohort) {
  testing_support::Lane lane = BuildLane();
  spire::CoinsChunkAnimated* chunk = nullptr;
  {
    engine::InstantiateScope scope;
    chunk = lane.zone->gameObject().AddComponent<spire::CoinsChunkAnimated>();
    chunk->Configure({lane.zone, MagnetCoin, &lane.zone->transform(), nullptr, 0.6f, 0.5f, 2.0f, {{1, 6}}});
  }
  EXPECT_TRUE(chunk->Coins().empty());
  Step();
  EXPECT_EQ(lane.zone->gameObject().GetComponent<spire::CoinsChunkAnimated>(), nullptr);
}

// Obstacles stand at steps 3 and 6. Their neighbours 2, 4, 5 and 7 get three coins, the obstacle
// steps get none, and steps 1 and 8, which touch no obstacle, get one.
TEST_F(LaneCoins, BonusStepsBesideObstaclesGetThreeCoinsAndStepZeroNone) {
  testing_support::Lane lane = BuildLane();
  auto* generator = lane.zone->gameObject().AddComponent<spire::BonusCoinsGenerator>();
  generator->Configure({lane.zone, KnifeCoin, {3, 6}, 10.0f, 0.0f});
  Step();
  const auto& targets = lane.knives->TargetsPositions();
  const int steps = static_cast<int>(targets.size());
  // Step 8 is checked below, so the lane needs at least nine steps.
  ASSERT_GT(steps, 8);
  std::map<int, int> perStep;
  for (engine::Transform* child : lane.zone->transform().children()) {
    if (!child->gameObject().GetComponent<CollectibleHUDCollector>()) continue;
    // Steps are one unit of height apart, so the height above the first target, rounded, is the
    // step number: 2.98 becomes 3. Rounding absorbs small float errors that a plain cast would
    // turn into the step below.
    int step = static_cast<int>(std::lround(child->position().y - targets[0].y));
    ++perStep[step];
  }
  // count() is used for the empty steps because indexing the map would insert a zero entry.
  EXPECT_EQ(perStep.count(0), 0u);
  EXPECT_EQ(perStep.count(3), 0u);
  EXPECT_EQ(perStep.count(6), 0u);
  for (int step : {2, 4, 5, 7}) EXPECT_EQ(perStep[step], 3) << step;
  EXPECT_EQ(perStep[1], 1);
  EXPECT_EQ(perStep[8], 1);
  EXPECT_EQ(generator->GeneratedCoinsCount, generator->CoinsCount());
}

TEST_F(LaneCoins, KnivesClimbingThroughBonusCoinsPickThemUpForTheLevel) {
  // The level total is static and outlives a test, so it has to be cleared here.
  spire::GaugePanel::CoinsCount = 0.0f;
  testing_support::LaneOptions options;
  options.withBall = false;  // nothing in the knives' way
  testing_support::Lane lane = BuildLane(options);
  auto* generator = lane.zone->gameObject().AddComponent<spire::BonusCoinsGenerator>();
  generator->Configure({lane.zone, KnifeCoin, {}, 0.0f, 0.0f});
  Step();
  const int generated = generator->GeneratedCoinsCount;
  ASSERT_GT(generated, 4);
  StepSeconds(0.5f);
  EXPECT_EQ(generator->CoinsCount(), generated) << "no coin is taken before a knife reaches it";
  StartRace();
  // Holding for a second throws knives, and the second after release lets the last of them finish
  // climbing before the counts are compared.
  lane.control->held = true;
  StepSeconds(1.0f);
  lane.control->held = false;
  StepSeconds(1.0f);
  // The knife that is there from the start was not thrown.
  const int thrown = lane.knives->AllKnivesCount() - 1;
  ASSERT_GT(thrown, 2);
  EXPECT_LT(generator->CoinsCount(), generated);
  // Each coin missing from the lane must have added exactly 1 to the level total: 12 generated
  // with 9 left means 3.
  EXPECT_FLOAT_EQ(spire::GaugePanel::CoinsCount, static_cast<float>(generated - generator->CoinsCount()));
}

}  // namespace
