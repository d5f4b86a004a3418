/*
 * Builds a single playable lane out of its parts, without loading the race scene. SetUp prepares
 * what the parts rely on: clean physics and preferences, the layers, a cohort holder and a
 * GameManager. BuildLane then assembles ground, pole, finish, knives and ball under one root and
 * hands them to a Zone, and the returned Lane gives the test access to them. StartRace and
 * ThrowAndFly drive the result.
 */
#include "lane_fixture.h"

#include "foundation/ab_testing.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "race/ball/ball.h"
#include "race/finish/finish.h"
#include "race/flow/game_manager.h"
#include "race/knives/knives.h"
#include "race/pole/near_miss_detector.h"
#include "race/pole/pole.h"
#include "race/flow/race_layers.h"
#include "race/knives/target.h"
#include "race/lane/zone.h"
#include "templates/ball_template.h"
#include "templates/hazard_template.h"
#include "templates/knife_template.h"

namespace testing_support {

using engine::GameObject;
using engine::Vector3;

namespace {
std::shared_ptr<const spire::KnifeDescription> TestKnife(float idleRotationSpeed) {
  auto d = std::make_shared<spire::KnifeDescription>();
  d->name = "test_knife";
  d->settings.throwBendAngle = 20.0f;
  d->settings.idleRotationSpeed = idleRotationSpeed;
  d->colors = {engine::Color::Hex(0x2aa8c4), engine::Color::Hex(0x35c9a5), engine::Color::Hex(0x4c7bf0)};
  d->botColors = {engine::Color::Hex(0xf08a2c)};
  d->particleProgress = {{4, 0.0f}, {8, 10.0f}, {12, 20.0f}};
  return d;
}
}  // namespace

void LaneScene::SetUp() {
  HeadlessScene::SetUp();
  engine::DOTween::Clear();
  engine::Physics::Reset();
  engine::PlayerPrefs::DeleteAll();
  spire::RaceLayers::Install();
  // The cohort component is created before Init sets its mask. The Step at the end gives the new
  // objects a first frame before the test's own code runs.
  GameObject::Create("ABTesting")->AddComponent<spire::ABTesting>();
  spire::ABTesting::Init(0);
  game = GameObject::Create("GameManager")->AddComponent<spire::GameManager>();
  Step();
}

void LaneScene::TearDown() {
  // Drops running tweens while the objects they move still exist; the base class clears them only
  // after the scene has been shut down.
  engine::DOTween::Clear();
  HeadlessScene::TearDown();
  engine::PlayerPrefs::DeleteAll();
}

void LaneScene::SetCohorts(int mask) { spire::ABTesting::Init(mask); }

// Raises the start event itself, for level 0, so whatever listens to it reacts without the
// GameManager's own start being called.
void LaneScene::StartRace() { game->LevelStartEvent.Invoke(0); }

std::shared_ptr<const spire::BallSettings> LaneScene::MakeBallSettings(const LaneOptions& options) {
  auto settings = std::make_shared<spire::BallSettings>();
  settings->Name = options.soft ? "beach" : "football";
  settings->IsSoft = options.soft;
  settings->JumpForce = options.jumpForce;
  settings->AdditionalGravity = options.additionalGravity;
  settings->FeverModeHits = options.feverModeHits;
  return settings;
}

// The curve has the same value from 0 to 1, so the period stays at `seconds` however far the
// acceleration has advanced, and a test can count on even timing.
std::shared_ptr<const spire::ControlAccelerationSettings> LaneScene::ConstantPeriod(float seconds) {
  auto settings = std::make_shared<spire::ControlAccelerationSettings>();
  settings->Curve = engine::AnimationCurve::Constant(0.0f, 1.0f, seconds);
  settings->Duration = 1.0f;
  return settings;
}

engine::Ref<spire::Knife> LaneScene::ThrowAndFly(Lane& lane) {
  // Taken before the throw, because the throw puts a new knife in place and Current would then no
  // longer give the one in flight. Six steps are a tenth of a second.
  engine::Ref<spire::Knife> knife = lane.knives->Current();
  lane.control->ThrowAndCreateNew(false, false);
  Step(6);
  return knife;
}

Lane LaneScene::BuildLane(const LaneOptions& options) {
  Lane lane;
  // Stays open until the function returns, so every part is created and configured within it.
  engine::InstantiateScope scope;
  GameObject* root = GameObject::Create(options.isYours ? "YourZone" : "OpponentZone");
  root->transform().SetPosition({options.x, 0.0f, 0.0f});

  lane.ground = GameObject::Create("Ground", &root->transform());
  lane.ground->SetLayer(spire::RaceLayers::Ground);
  // The box is 1 high and centred at -0.5, which puts its upper face at height 0. In depth it
  // reaches from -3 to 1.
  lane.ground->transform().SetLocalPosition({0.0f, -0.5f, -1.0f});
  lane.ground->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 1.0f, 4.0f});

  // The pole rises 3 above the finish. With a finish at 10 it is 13 high and centred at 6.5, so it
  // stands on the ground at 0.
  float poleHeight = options.finishHeight + 3.0f;
  GameObject* poleObject = GameObject::Create("Pole", &root->transform());
  poleObject->SetLayer(options.isYours ? spire::RaceLayers::Pole : spire::RaceLayers::OpponentPole);
  poleObject->transform().SetLocalPosition({0.0f, poleHeight * 0.5f, PoleZ});
  poleObject->transform().SetLocalScale({1.0f, poleHeight, 1.0f});
  auto* poleTrigger = poleObject->AddComponent<engine::BoxCollider>();
  // The sizes are multiplied by the object's scale: height 1 becomes the full height of the pole,
  // while the width stays 1.4 because the scale across is 1.
  poleTrigger->SetSize({1.4f, 1.0f, 1.4f});
  poleTrigger->SetIsTrigger(true);
  lane.nearMiss = poleObject->AddComponent<spire::NearMissDetector>();
  lane.pole = poleObject->AddComponent<spire::Pole>();
  // The last value is true only when the options bring progress marks.
  lane.pole->Configure({lane.nearMiss, options.progressMarks, static_cast<bool>(options.progressMarks)});

  GameObject* finishObject = GameObject::Create("Finish", &root->transform());
  finishObject->SetLayer(spire::RaceLayers::Finish);
  // With a height of 0.5 the trigger reaches 0.25 above and below the finish height; in depth it
  // covers -3 to 0.
  finishObject->transform().SetLocalPosition({0.0f, options.finishHeight, -1.5f});
  auto* finishTrigger = finishObject->AddComponent<engine::BoxCollider>();
  finishTrigger->SetSize({2.0f, 0.5f, 3.0f});
  finishTrigger->SetIsTrigger(true);
  lane.finish = finishObject->AddComponent<spire::Finish>();

  GameObject* firstKnifePoint = GameObject::Create("FirstKnifePoint", &root->transform());
  firstKnifePoint->transform().SetLocalPosition({0.0f, options.firstKnifeHeight, -4.2f});

  lane.control = root->AddComponent<HeldControl>();
  // Without settings from the test the period is a constant 0.2 seconds.
  lane.control->SetAccelerationSettings(options.acceleration ? options.acceleration : ConstantPeriod(0.2f));

  GameObject* knivesObject = GameObject::Create("Knives", &root->transform());
  lane.knives = knivesObject->AddComponent<spire::Knives>();
  spire::TargetTemplate targets;
  // Left empty when the lane is to have no targets, and passed on to the knives in that state.
  if (options.targets)
    targets = [](engine::Transform* parent, Vector3 position) {
      GameObject* obj = GameObject::Create("Target", parent);
      // The position is set in world space, so the parent's own place is not added to it.
      obj->transform().SetPosition(position);
      return obj->AddComponent<spire::Target>();
    };
  lane.knives->Configure({spire::MakeKnifeTemplate(TestKnife(options.idleRotationSpeed), options.isYours), &firstKnifePoint->transform(), targets});

  spire::BallTemplate ballTemplate = spire::MakeBallTemplate(options.isYours);
  auto settings = MakeBallSettings(options);
  if (options.withBall) {
    // The point is given relative to the root and turned into world space, so a lane at x = 3 gets
    // its ball at x = 3 too.
    lane.ball = ballTemplate(&root->transform(), root->transform().TransformPoint({0.0f, options.ballHeight, -1.2f}));
    lane.ball->SetSettings(settings);
  }

  lane.zone = root->AddComponent<spire::Zone>();
  // The zone is configured last because it takes the finished parts. Without a ball its entry
  // stays empty, but the ball template is handed over in either case.
  spire::Zone::Parts parts;
  parts.isYours = options.isYours;
  parts.isBonus = options.isBonus;
  parts.control = lane.control;
  parts.finish = lane.finish;
  parts.ballTemplate = ballTemplate;
  parts.ball = lane.ball;
  parts.knives = lane.knives;
  parts.ground = lane.ground;
  parts.pole = lane.pole;
  parts.obstacles = spire::HazardTemplate::BuildObstacles(options.obstacles, &root->transform());
  parts.dangerousAreas = spire::HazardTemplate::BuildDangerousAreas(options.hazards, &root->transform(), options.isYours);
  lane.zone->Configure(parts);
  // Ball and zone refer to each other. The ball is made first, so its side of the link can be set
  // only now.
  if (lane.ball) lane.ball->SetZone(lane.zone);
  return lane;
}

}  // namespace testing_support
