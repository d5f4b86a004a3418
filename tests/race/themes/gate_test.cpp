// Ball gates in the race scene as built: the first ball through a gate takes its type, only the player's
// ball moves the scenery, and the gate fades away for good.
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "race/ball/ball.h"
#include "race/ball/ball_settings.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"
#include "race/themes/gate.h"
#include "support/built_race_scene.h"

namespace testing_support {
namespace {

// levels/level_08.json: beach balls on both lanes, a gate to the football on each at 10.5.
constexpr int GatedLevelIndex = 7;

// Each test loads the gated level, drops one lane's ball into that lane's gate with PassThrough,
// and then reads the outcome in three places: the ball's settings and active view, the gate's
// hidden flag and bar alpha, and the name of the scenery set. The lane helpers look up the current
// level at each call and keep nothing, so they need LoadRace to have run first.
class Gates : public BuiltRaceScene {
 protected:
  static spire::Zone* Yours() { return spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone(); }
  static spire::Zone* Opponent() { return spire::LevelManager::Instance()->CurrentLevelEnvironment()->OpponentZone(); }
  static spire::Gate* GateOf(spire::Zone* zone) { return zone->gameObject().GetComponentInChildren<spire::Gate>(); }
  static std::string Shown() {
    const engine::GameObject* set = spire::EnvironmentSwitch::Instance()->Current()->ShownEnvironment();
    return set ? set->name() : "none";
  }
  // Searches the ball's direct children by name. A child that is not there reads as false, the
  // same as one that is switched off.
  static bool ShowsView(spire::Ball* ball, const char* view) {
    for (engine::Transform* child : ball->transform().children())
      if (child->gameObject().name() == view) return child->gameObject().activeSelf();
    return false;
  }
  // Drops the ball into the middle of the gate's trigger and lets physics see it.
  static void PassThrough(spire::Ball* ball, spire::Gate* gate) {
    auto* trigger = gate->GetComponent<engine::BoxCollider>();
    // Clears what is left of the ball's jump or fall, so that it does not drift away from the
    // trigger while the frames below run.
    ball->Body()->SetVelocity({0.0f, 0.0f, 0.0f});
    // The collider's centre is given in the gate's own space, while MovePosition takes a world
    // position.
    ball->Body()->MovePosition(gate->transform().TransformPoint(trigger->center()));
    Step(3);
  }
  static float BarAlpha(spire::Gate* gate) {
    return gate->GetComponentInChildren<engine::MeshRenderer>()->material()->color().a;
  }
};

TEST_F(Gates, GateOnAnOpponentLaneChangesThatBallButNotTheScenery) {
  LoadRace(0, GatedLevelIndex);
  Step();
  // Level index 7 lies in the forest block: (7 - 1) / 5 = 1. The football theme has a set of its
  // own, so a change of scenery would show up in this name.
  const std::string scenery = Shown();
  ASSERT_EQ(scenery, "ForestEnvironment");
  spire::Gate* gate = GateOf(Opponent());
  ASSERT_NE(gate, nullptr);
  int entered = 0;
  // Counts over both passes, so the 1 expected at the end means that the second pass raised no
  // event.
  engine::Subscription counting = gate->EnterEvent.Subscribe([&] { ++entered; });
  spire::Ball* ball = Opponent()->GetBall();
  // The ball must start out soft, or finding it not soft after the gate would prove nothing.
  ASSERT_TRUE(ball->GetSettings()->IsSoft);

  PassThrough(ball, gate);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(gate->IsHidden());
  EXPECT_FALSE(ball->GetSettings()->IsSoft) << "the opponent's ball is a football now";
  EXPECT_TRUE(ShowsView(ball, "FootballView"));
  EXPECT_FALSE(ShowsView(ball, "BallView"));
  EXPECT_EQ(Shown(), scenery) << "an opponent's gate leaves the scenery alone";
  EXPECT_TRUE(Yours()->GetBall()->GetSettings()->IsSoft);

  // The second pass comes after this wait, so it meets a gate that has faded out completely and
  // not one still fading.
  StepSeconds(0.5f);
  EXPECT_EQ(BarAlpha(gate), 0.0f) << "the gate fades out";
  PassThrough(ball, gate);
  EXPECT_EQ(entered, 1) << "a passed gate is gone for good";
}

// The same level and the same drop as in the opponent's test, with only the lane changed: here the
// set goes from forest to football and the fog colour turns black.
TEST_F(Gates, PlayersGateTurnsTheBallAndTheScenery) {
  LoadRace(0, GatedLevelIndex);
  Step();
  spire::Gate* gate = GateOf(Yours());
  spire::Ball* ball = Yours()->GetBall();
  PassThrough(ball, gate);
  EXPECT_TRUE(gate->IsHidden());
  EXPECT_FALSE(ball->GetSettings()->IsSoft);
  EXPECT_TRUE(ShowsView(ball, "FootballView"));
  EXPECT_EQ(Shown(), "FootballEnvironment");
  EXPECT_EQ(engine::RenderSettings::fogColor, engine::Color::black()) << "the football theme has no fog";
  // The null check comes first because GateOf gives a pointer that IsHidden is then called on.
  EXPECT_TRUE(GateOf(Opponent()) && !GateOf(Opponent())->IsHidden()) << "each lane has its own gate";
}

}  // namespace
}  // namespace testing_support
