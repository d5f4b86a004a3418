// Trigger and collision messages: who hears them, how often, and what survives changes made inside them.
#include <cmath>

#include "physics_fixture.h"
#include "platform/scene/time.h"

namespace {

using namespace engine;
using physics_test::ContactRecorder;

class Contacts : public physics_test::PhysicsScene {};

// Jumps like the game's ball: on landing, stop and take an upward impulse.
class Jumper : public Component {
 public:
  float force = 5.0f;
  float velocityAfterJump = 0.0f;
  int landings = 0;
  void OnCollisionEnter(const Collision&) override {
    auto* rb = GetComponent<Rigidbody>();
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
    rb->AddForce(Vector3::up() * force, ForceMode::Impulse);
    velocityAfterJump = rb->velocity().y;
    ++landings;
  }
};

TEST_F(Contacts, BallLandingOnKinematicStepBouncesWithTheImpulseGiven) {
  GameObject* step = Box("Step", {0, 0, 0}, {1.0f, 0.2f, 1.0f});
  Body(step, true);
  auto* stepLog = step->AddComponent<ContactRecorder>();
  GameObject* ball = Ball("Ball", {0, 2, 0}, 0.25f);
  Rigidbody* rb = Body(ball, false);
  rb->SetMass(2.0f);
  auto* jumper = ball->AddComponent<Jumper>();
  auto* ballLog = ball->AddComponent<ContactRecorder>();

  for (int i = 0; i < 120 && jumper->landings == 0; ++i) Step();
  ASSERT_EQ(jumper->landings, 1);
  EXPECT_NEAR(jumper->velocityAfterJump, 5.0f / 2.0f, 1e-4f);
  EXPECT_EQ(ballLog->Count("CollisionEnter:Step"), 1);
  EXPECT_EQ(stepLog->Count("CollisionEnter:Ball"), 1);
  EXPECT_EQ(ballLog->lastEnter.collider->name(), "Step");
  EXPECT_EQ(ballLog->lastEnter.rigidbody, step->GetComponent<Rigidbody>());
  ASSERT_GT(ballLog->lastEnter.contactCount, 0);
  EXPECT_GT(ballLog->lastEnter.GetContact(0).normal.y, 0.9f);  // from the step towards the ball
  EXPECT_GT(ballLog->lastEnter.relativeVelocity.y, 5.0f);  // fell 1.65 m: the step comes up at ~5.7 m/s

  // v = 2.5 m/s rises v^2 / 2g = 0.32 above the landing height, then comes back for a second landing.
  float landing = ball->transform().position().y;
  float peak = landing;
  for (int i = 0; i < 30; ++i) {
    Step();
    peak = std::fmax(peak, ball->transform().position().y);
  }
  EXPECT_NEAR(peak - landing, 2.5f * 2.5f / (2 * 9.81f), 0.04f);
  EXPECT_EQ(ballLog->Count("CollisionExit:Step"), 1);
  for (int i = 0; i < 60 && jumper->landings == 1; ++i) Step();
  EXPECT_EQ(jumper->landings, 2);
}

// A knife-like kinematic box thrown along +z through a thin volume, either per frame or in one
// 0.05 s ease-out tween over 1.77 units (two fixed steps, neither overlapping the volume).
class Thrower : public Component {
 public:
  float distance = 1.77f, duration = 0.05f, elapsed = 0.0f;
  float turn = 0.0f;  // degrees about y over the throw
  Vector3 start;
  void Start() override { start = transform().position(); }
  void Update() override {
    elapsed = std::fmin(elapsed + Time::deltaTime, duration);
    float eased = std::sin(elapsed / duration * Mathf::PI * 0.5f);
    transform().SetPositionAndRotation(start + Vector3::forward() * (distance * eased),
                                       Quaternion::Euler(0.0f, turn * eased, 0.0f));
  }
};

struct PassCase {
  const char* name;
  float duration;
  bool knifeIsTrigger;  // else the volume is the trigger
  float turn = 0.0f;
  bool volumeOnBody = false;  // the volume rides on a kinematic body, off its centre
};

class TriggerPass : public Contacts, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, EnterAndExitFireOnceEach) {
  const PassCase& c = GetParam();
  GameObject* volume = Box("Volume", {0, 0, -0.5f}, {1.0f, 1.0f, 0.1f}, !c.knifeIsTrigger);
  if (c.volumeOnBody) {
    volume->transform().SetPosition({0, 0, -0.8f});
    volume->GetComponent<BoxCollider>()->SetCenter({0, 0, 0.3f});
    Body(volume, true);
  }
  auto* volumeLog = volume->AddComponent<ContactRecorder>();
  GameObject* knife = Box("Knife", {0, 0, -1.77f}, {0.1f, 0.05f, 0.1f}, c.knifeIsTrigger);
  Body(knife, true);
  auto* thrower = knife->AddComponent<Thrower>();
  thrower->duration = c.duration;
  thrower->turn = c.turn;
  auto* knifeLog = knife->AddComponent<ContactRecorder>();

  StepSeconds(c.duration + 0.2f);
  EXPECT_EQ(knifeLog->log, (std::vector<std::string>{"TriggerEnter:Volume", "TriggerExit:Volume"}));
  EXPECT_EQ(volumeLog->log, (std::vector<std::string>{"TriggerEnter:Knife", "TriggerExit:Knife"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerPass,
                         ::testing::Values(PassCase{"SlowThroughStaticTrigger", 1.0f, false},
                                           PassCase{"TweenThroughStaticTrigger", 0.05f, false},
                                           PassCase{"TriggerKnifeThroughStaticSolid", 0.05f, true},
                                           PassCase{"TurningThroughStaticTrigger", 0.05f, false, 90.0f},
                                           PassCase{"TurningTriggerKnifeThroughBody", 0.05f, true, 90.0f, true},
                                           PassCase{"TurningThroughTriggerOnBody", 0.05f, false, 60.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, StaticTriggerAndStaticColliderStaySilent) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {1, 1, 1}, true);
  auto* log = volume->AddComponent<ContactRecorder>();
  Box("Wall", {0, 0, 0.2f}, {1, 1, 1});
  Step(10);
  EXPECT_TRUE(log->log.empty());
}

TEST_F(Contacts, TriggerStayRepeatsEveryStepWhileInside) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = volume->AddComponent<ContactRecorder>();
  Body(Box("Knife", {0, 0, 0}, {0.2f, 0.2f, 0.2f}), true);
  Step(30);  // 0.5 s = 25 fixed steps: one enter, then stays
  EXPECT_EQ(log->log, std::vector<std::string>{"TriggerEnter:Knife"});
  EXPECT_EQ(log->stays, 24);
}

TEST_F(Contacts, RestingKnifeNoticesAStaticTriggerMovedAwayOrOntoIt) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = volume->AddComponent<ContactRecorder>();
  Body(Box("Knife", {0, 0, 0}, {0.2f, 0.2f, 0.2f}), true);
  Step(30);  // long enough for the resting knife to be put to sleep
  volume->transform().SetPosition({10, 0, 0});
  Step(3);
  volume->transform().SetPosition({0, 0, 0});
  Step(3);
  EXPECT_EQ(log->log, (std::vector<std::string>{"TriggerEnter:Knife", "TriggerExit:Knife", "TriggerEnter:Knife"}));
}

// Removes the other side (or itself) from the world inside the first trigger message.
class Remover : public Component {
 public:
  enum class How { DestroyOther, DeactivateOther, DisableOwnCollider, SpawnBody } how = How::DestroyOther;
  int enters = 0, exits = 0;
  void OnTriggerEnter(Collider* other) override {
    ++enters;
    switch (how) {
      case How::DestroyOther: GameObject::Destroy(&other->gameObject()); break;
      case How::DeactivateOther: other->gameObject().SetActive(false); break;
      case How::DisableOwnCollider: GetComponent<Collider>()->SetEnabled(false); break;
      case How::SpawnBody: {
        if (other->name() == "Spawned") break;
        auto* spawned = GameObject::Create("Spawned");
        spawned->transform().SetPosition(transform().position());
        spawned->AddComponent<SphereCollider>();
        spawned->AddComponent<Rigidbody>();
        break;
      }
    }
  }
  void OnTriggerExit(Collider*) override { ++exits; }
};

class ChangeInsideCallback : public Contacts, public ::testing::WithParamInterface<Remover::How> {};

TEST_P(ChangeInsideCallback, IsSafeAndStopsFurtherMessages) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  auto* remover = volume->AddComponent<Remover>();
  remover->how = GetParam();
  // Two bodies enter in the same step; the second must still be handled sanely.
  GameObject* first = Box("First", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  Body(first, true);
  Ref<ContactRecorder> firstLog = first->AddComponent<ContactRecorder>();
  GameObject* second = Box("Second", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
  Body(second, true);

  Step(20);
  // Which side of a pair hears first is not defined, so the first knife heard its enter at most.
  if (firstLog) {
    EXPECT_LE(firstLog->Count("TriggerEnter:Volume"), 1);
    EXPECT_EQ(firstLog->Count("TriggerExit:Volume"), 0);
  }
  switch (GetParam()) {
    case Remover::How::DestroyOther:
    case Remover::How::DeactivateOther:
      EXPECT_EQ(remover->enters, 2);
      EXPECT_EQ(remover->exits, 0);  // gone, not left
      break;
    case Remover::How::DisableOwnCollider:
      EXPECT_EQ(remover->enters, 1);
      EXPECT_EQ(remover->exits, 0);
      break;
    case Remover::How::SpawnBody:
      EXPECT_EQ(remover->enters, 4);  // both knives, then both spawned balls (one per enter)
      EXPECT_EQ(firstLog->Count("TriggerEnter:Volume"), 1);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeInsideCallback,
                         ::testing::Values(Remover::How::DestroyOther, Remover::How::DeactivateOther,
                                           Remover::How::DisableOwnCollider, Remover::How::SpawnBody));

struct FilterCase {
  const char* name;
  int mode;  // 0 nothing, 1 IgnoreCollision, 2 IgnoreLayerCollision, 3 layer changed at run time
};

class CollisionFilter : public Contacts, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(CollisionFilter, IgnoredPairsDoNotCollide) {
  GameObject* floor = Box("Floor", {0, 0, 0}, {4, 0.2f, 4});
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  GameObject* ball = Ball("Ball", {0, 1, 0}, 0.25f);
  Body(ball, false);
  switch (GetParam().mode) {
    case 1: Physics::IgnoreCollision(floor->GetComponent<Collider>(), ball->GetComponent<Collider>()); break;
    case 2:
      ball->SetLayer(9);
      Physics::IgnoreLayerCollision(9, 0);
      break;
    case 3:
      Physics::IgnoreLayerCollision(9, 0);
      Step();
      ball->SetLayer(9);
      break;
  }
  StepSeconds(1.0f);
  bool ignored = GetParam().mode != 0;
  EXPECT_EQ(floorLog->Count("CollisionEnter:Ball"), ignored ? 0 : 1);
  if (ignored) {
    EXPECT_LT(ball->transform().position().y, -1.0f);
  } else {
    EXPECT_NEAR(ball->transform().position().y, 0.1f + 0.25f, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CollisionFilter,
                         ::testing::Values(FilterCase{"Nothing", 0}, FilterCase{"IgnoreCollision", 1},
                                           FilterCase{"IgnoreLayerCollision", 2}, FilterCase{"LayerChangedAtRunTime", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, MessagesReachTheBodyObjectOfAChildCollider) {
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* knife = GameObject::Create("Knife");
  Body(knife, true);
  auto* knifeLog = knife->AddComponent<ContactRecorder>();
  GameObject* blade = Box("Blade", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  blade->transform().SetParent(&knife->transform());
  auto* bladeLog = blade->AddComponent<ContactRecorder>();
  Step(3);
  EXPECT_EQ(blade->GetComponent<Collider>()->attachedRigidbody(), knife->GetComponent<Rigidbody>());
  EXPECT_EQ(knifeLog->Count("TriggerEnter:Volume"), 1);
  EXPECT_EQ(bladeLog->Count("TriggerEnter:Volume"), 1);
  (void)volume;
}

}  // namespace
