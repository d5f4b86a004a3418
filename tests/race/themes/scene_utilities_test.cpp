// The small scene pieces of the themes: the spinner, the sliding decoration, the theme marker, trigger
// relays, ignored collider groups and a body's own gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/time.h"
#include "race/themes/custom_gravity.h"
#include "race/themes/ignore_colliders.h"
#include "race/themes/move_shadow_light.h"
#include "race/themes/rotator.h"
#include "race/themes/trigger_event_handler.h"
#include "race/themes/zone_mark_controller.h"
#include "support/headless_scene.h"

namespace testing_support {
namespace {

using engine::GameObject;
using engine::Vector3;

// Physics keeps global state, such as the ignored collider pairs, so it is reset on both sides of
// each test. The order mirrors itself: the base sets up first and tears down last, which puts both
// resets inside the life of the headless scene.
class SceneUtilities : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    engine::Physics::Reset();
  }
  void TearDown() override {
    engine::Physics::Reset();
    HeadlessScene::TearDown();
  }
  // Degrees turned about the vertical axis, -180..180.
  static float Yaw(const GameObject* obj) {
    float yaw = obj->transform().localEulerAngles().y;
    // A turn backwards reads as almost a full circle: -45 degrees comes back as 315, and 315 - 360
    // gives -45 again.
    return yaw > 180.0f ? yaw - 360.0f : yaw;
  }
};

// The rate is 45 degrees a second times a speed factor of 2, so half a second turns 45 degrees, in
// the negative direction. A time scale of 0.5 halves that to 22.5 unless the spinner runs on real
// time.
TEST_F(SceneUtilities, RotatorTurnsBackwardsAtItsRateOnGameOrRealTime) {
  struct Case {
    const char* name;
    bool timeScaleIndependent;
    float timeScale;
    float expectedYaw;  // after 0.5 s of real time
  } cases[] = {
      {"game time", false, 1.0f, -45.0f},
      {"game time in slow motion", false, 0.5f, -22.5f},
      {"real time in slow motion", true, 0.5f, -45.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    GameObject* obj = GameObject::Create("Spinner");
    auto* rotator = obj->AddComponent<spire::Rotator>();
    spire::Rotator::Settings settings;
    settings.rotationAnglePerSecond = 45.0f;
    settings.speedFactor = 2.0f;
    settings.isTimeScaleIndependent = c.timeScaleIndependent;
    rotator->Configure(settings);
    engine::Time::timeScale = c.timeScale;
    // Thirty frames are the half second that the expected angles are worked out for.
    Step(30);
    EXPECT_NEAR(Yaw(obj), c.expectedYaw, 0.5f);
  }
  // The time scale is global and the last case leaves it at 0.5, so it is put back before anything
  // else runs.
  engine::Time::timeScale = 1.0f;
  GameObject* shifted = GameObject::Create("Shifted");
  // The phase shift is applied at once, with no frame stepped before the check, and it keeps its
  // sign: 30 gives +30, although the spinning itself runs backwards.
  shifted->AddComponent<spire::Rotator>()->SetInitialPhaseShift(30.0f);
  EXPECT_NEAR(Yaw(shifted), 30.0f, 1e-3f);
}

// Slide to the end in `speed` seconds, rest `interval` seconds, start again from the start.
TEST_F(SceneUtilities, ShadowLightSlidesRestsAndStartsOverUntilDisabled) {
  GameObject* obj = nullptr;
  {
    engine::InstantiateScope scope;  // configured before it wakes, as the scenery builds it
    obj = GameObject::Create("Light");
    obj->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // From x = 1 to 5 in 2 seconds is 2 units a second, and with the 1 second rest a full round
    // takes 3 seconds.
    obj->AddComponent<spire::MoveShadowLight>()->Configure({/*endX=*/5.0f, /*interval=*/1.0f, /*speed=*/2.0f});
  }
  auto x = [obj] { return obj->transform().localPosition().x; };
  // The waits add up. At 1.0 s x is 1 + 2 = 3; at 2.5 s the slide has been over for half a second;
  // at 3.5 s the second slide is half a second old, so x is 1 + 1 = 2.
  StepSeconds(1.0f);
  EXPECT_NEAR(x(), 3.0f, 0.1f) << "half way, linearly";
  StepSeconds(1.5f);
  EXPECT_NEAR(x(), 5.0f, 1e-3f) << "resting at the end";
  StepSeconds(1.0f);
  EXPECT_NEAR(x(), 2.0f, 0.1f) << "half a second into the next slide, which starts from the start";
  EXPECT_FLOAT_EQ(obj->transform().localPosition().y, 2.0f);

  obj->SetActive(false);
  const float stopped = x();
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(x(), stopped) << "no slide while disabled";
  obj->SetActive(true);
  // Read without stepping a frame, so enabling itself must put the light back to x = 1 from the 2
  // or so where it stopped.
  EXPECT_FLOAT_EQ(x(), 1.0f) << "enabled again, it starts over from the start";
}

// The cases run on the same three objects without a reset, so each call must also hide the mark
// that the call before it left showing. The abstract theme shows the third object, named Beach
// here.
TEST_F(SceneUtilities, ZoneMarkShowsExactlyOneTheme) {
  GameObject* forest = GameObject::Create("Forest");
  GameObject* city = GameObject::Create("City");
  GameObject* beach = GameObject::Create("Beach");
  auto* marks = GameObject::Create("Marks")->AddComponent<spire::ZoneMarkController>();
  marks->Configure({forest, city, beach});
  struct Case {
    void (spire::ZoneMarkController::*show)();
    GameObject* shown;
  } cases[] = {{&spire::ZoneMarkController::ShowCity, city},
               {&spire::ZoneMarkController::ShowForest, forest},
               {&spire::ZoneMarkController::ShowAbstract, beach}};
  for (const Case& c : cases) {
    (marks->*c.show)();
    for (GameObject* mark : {forest, city, beach}) EXPECT_EQ(mark->activeSelf(), mark == c.shown) << mark->name();
  }
}

// A falling ball passes a trigger: the relay tells of it entering and leaving; a body's own gravity pulls
// it at its set acceleration whatever its mass.
TEST_F(SceneUtilities, TriggerRelayAndCustomGravityFollowTheBall) {
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* relay = zone->AddComponent<spire::TriggerEventHandler>();
  // Both handlers write to one list, so the final comparison checks the order of the events and
  // that each came just once.
  std::vector<std::string> heard;
  engine::Subscription enter = relay->TriggerEnterEvent.Subscribe([&](engine::Collider* c) { heard.push_back("enter " + c->gameObject().name()); });
  engine::Subscription exit = relay->TriggerExitEvent.Subscribe([&](engine::Collider* c) { heard.push_back("exit " + c->gameObject().name()); });

  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0.0f, 2.0f, 0.0f});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  // A mass other than 1 tells acceleration from force: a plain force of 4 on a mass of 3 would
  // reach only about 0.67 units a second in the half second, not 2.
  body->SetMass(3.0f);
  // The scene's gravity is switched off so that the custom pull is the only one acting on the
  // speed measured below.
  body->SetUseGravity(false);
  auto* gravity = ball->AddComponent<spire::CustomGravity>();
  gravity->Configure(body);
  gravity->SetYGravity(-4.0f);
  EXPECT_EQ(gravity->Body(), body);

  StepSeconds(0.5f);
  EXPECT_NEAR(body->velocity().y, -2.0f, 0.1f) << "4 units/s² for half a second";
  // Falling 4 units at 4 units/s² takes about 1.4 seconds, so the limit of 240 frames is there to
  // end the loop if the ball gets stuck.
  for (int i = 0; i < 240 && ball->transform().position().y > -2.0f; ++i) Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

// No frame is stepped and nothing needs to touch: the test asks physics directly which pairs it
// ignores. Two colliders against one gives two pairs, A1 with B1 and A2 with B1.
TEST_F(SceneUtilities, IgnoreCollidersPairsEveryColliderOfOneGroupWithTheOther) {
  auto collider = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::BoxCollider>(); };
  engine::Collider* a1 = collider("A1");
  engine::Collider* a2 = collider("A2");
  engine::Collider* b1 = collider("B1");
  engine::Collider* c1 = collider("C1");
  {
    // Both components receive their groups before they wake, and the checks come after the scope
    // has closed.
    engine::InstantiateScope scope;
    GameObject::Create("Pairs")->AddComponent<spire::IgnoreColliders>()->Configure({a1, a2}, {b1});
    GameObject::Create("OneSided")->AddComponent<spire::IgnoreColliders>()->Configure({c1}, {});
  }
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(a1, b1));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(a2, b1));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(a1, a2)) << "a group still collides within itself";
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(c1, b1)) << "an empty group ignores nothing";
}

}  // namespace
}  // namespace testing_support
