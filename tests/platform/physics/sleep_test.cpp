// A trigger riding on a resting knife sleeps; every change that can start or end one of its pairs
// must still reach it, so no trigger message is lost or added.
#include <functional>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/raycast_hit.h"

namespace {

using namespace engine;
using physics_test::ContactRecorder;

// A kinematic knife with a trigger edge in front of it, left to rest until both sleep.
struct RestingKnife {
  GameObject* knife = nullptr;
  GameObject* edge = nullptr;
  ContactRecorder* log = nullptr;
  GameObject* target = nullptr;  // the static box round the edge, when made at the start
};

// The scene helpers, for the cases' actions.
struct Scene : physics_test::PhysicsScene {
  using PhysicsScene::Ball;
  using PhysicsScene::Box;
  using testing_support::HeadlessScene::Step;
};

// While the knife stands at the origin this is both the edge's offset from it and the edge's place
// in the world. The edge spans z 0.2 to 0.4 and the knife ends at z 0.1, so the two never touch.
const Vector3 EdgeCentre{0, 0, 0.3f};

// One change made to the resting pair. `act` runs outside the fixture, so it reaches the helpers
// through `Scene`.
struct WakeCase {
  const char* name;
  bool targetAtStart;  // a static box round the edge from the start (entered before the action)
  std::function<void(RestingKnife&)> act;
  // The whole log from the start of the scene, so a case with targetAtStart begins with the enter
  // that came before its action.
  std::vector<std::string> expected;
  friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }
};

// Serves both TEST_P and TEST_F; GetParam may be called only from the parameterised test.
class SleepingRider : public physics_test::PhysicsScene, public ::testing::WithParamInterface<WakeCase> {
 protected:
  // Sizes here are full extents, so a box of 0.2 reaches 0.1 from its centre.
  RestingKnife MakeRestingKnife(bool targetAtStart) {
    RestingKnife k;
    k.knife = Box("Knife", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    Body(k.knife, true);
    k.edge = Box("Edge", EdgeCentre, {0.2f, 0.2f, 0.2f}, true);
    // The edge gets no body of its own: it rides on the knife's, so a move of the knife has to
    // carry the edge's pairs with it.
    k.edge->transform().SetParent(&k.knife->transform());
    // The recorder is in place before the target is made and before the first step, so the first
    // enter is logged too.
    k.log = k.edge->AddComponent<ContactRecorder>();
    if (targetAtStart) k.target = Box("Target", EdgeCentre, {0.5f, 0.5f, 0.5f});
    Step(30);  // long past the steps after which resting objects are put to sleep
    return k;
  }
};

// Rest, change one thing, then compare the full message list, so a lost, repeated or reordered
// message fails the case.
TEST_P(SleepingRider, HearsEveryChangeOfItsPairs) {
  RestingKnife k = MakeRestingKnife(GetParam().targetAtStart);
  GetParam().act(k);
  Step(30);
  // Stays are counted apart in `stays` and do not appear in this list.
  EXPECT_EQ(k.log->log, GetParam().expected);
}

// The last argument turns each case's name into the test's name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SleepingRider,
    ::testing::Values(
        WakeCase{"BallFallsThrough", false,
                 [](RestingKnife&) {
                   // The ball starts 1 above the edge. To give its exit as well, its centre must
                   // fall below -0.1 - 0.05 = -0.15, a drop of 1.15 within the steps that follow
                   // the action.
                   auto* ball = Scene::Ball("Ball", EdgeCentre + Vector3{0, 1, 0}, 0.05f);
                   ball->AddComponent<Rigidbody>();
                 },
                 {"TriggerEnter:Ball", "TriggerExit:Ball"}},
        WakeCase{"KnifeMovedOntoBox", false,
                 [](RestingKnife& k) {
                   // The box spans x 1.75 to 2.25, clear of the edge at -0.1 to 0.1. The steps
                   // before the move let the box settle in the scene, so the move alone can start
                   // the pair.
                   Scene::Box("Target", EdgeCentre + Vector3{2, 0, 0}, {0.5f, 0.5f, 0.5f});
                   Scene::Step(3);
                   k.knife->transform().SetPosition({2, 0, 0});
                 },
                 {"TriggerEnter:Target"}},
        WakeCase{"KnifeMovedOffBox", true, [](RestingKnife& k) { k.knife->transform().SetPosition({2, 0, 0}); },
                 {"TriggerEnter:Target", "TriggerExit:Target"}},
        WakeCase{"BoxAddedAroundIt", false,
                 [](RestingKnife&) {
                   // Left at its default size: no later change wakes it.
                   GameObject* target = GameObject::Create("Target");
                   // Placed before the collider is added, so the new collider appears round the
                   // edge at once and adding it is the only event that can start the pair.
                   target->transform().SetPosition(EdgeCentre);
                   target->AddComponent<BoxCollider>();
                 },
                 {"TriggerEnter:Target"}},
        WakeCase{"BoxMovedOntoIt", false,
                 [](RestingKnife&) {
                   // The reverse of KnifeMovedOntoBox: the static side moves and nothing on the
                   // knife changes.
                   GameObject* target =
                       Scene::Box("Target", EdgeCentre + Vector3{2, 0, 0}, {0.5f, 0.5f, 0.5f});
                   Scene::Step(3);
                   target->transform().SetPosition(EdgeCentre);
                 },
                 {"TriggerEnter:Target"}},
        WakeCase{"EdgeGrownIntoBox", false,
                 [](RestingKnife& k) {
                   // The box spans z 0.7 to 0.9 and the edge ends at 0.4. Grown to a length of 1.2
                   // about its centre at 0.3, the edge spans -0.3 to 0.9 and reaches in. It then
                   // covers the knife too, but no message is expected for its own body.
                   Scene::Box("Target", EdgeCentre + Vector3{0, 0, 0.5f}, {0.2f, 0.2f, 0.2f});
                   Scene::Step(3);
                   k.edge->GetComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 1.2f});
                 },
                 {"TriggerEnter:Target"}},
        WakeCase{"LayerIgnoredThenBack", true,
                 [](RestingKnife& k) {
                   Physics::IgnoreLayerCollision(9, 0);
                   k.edge->SetLayer(9);
                   // These steps let the pair end before the layer is put back; otherwise the exit
                   // and second enter could not be told from no change at all.
                   Scene::Step(3);
                   k.edge->SetLayer(0);
                 },
                 {"TriggerEnter:Target", "TriggerExit:Target", "TriggerEnter:Target"}},
        WakeCase{"PairIgnoredThenBack", true,
                 [](RestingKnife& k) {
                   Collider* edge = k.edge->GetComponent<Collider>();
                   Collider* target = k.target->GetComponent<Collider>();
                   Physics::IgnoreCollision(edge, target);
                   Scene::Step(3);
                   // The false lifts the ignore set above, with neither collider moved or resized.
                   Physics::IgnoreCollision(edge, target, false);
                 },
                 {"TriggerEnter:Target", "TriggerExit:Target", "TriggerEnter:Target"}},
        WakeCase{"EdgeDisabledThenEnabled", true,
                 [](RestingKnife& k) {
                   // Disabling the collider ends the pair without an exit message, so the expected
                   // list holds two enters in a row.
                   k.edge->GetComponent<Collider>()->SetEnabled(false);
                   Scene::Step(3);
                   k.edge->GetComponent<Collider>()->SetEnabled(true);
                 },
                 {"TriggerEnter:Target", "TriggerEnter:Target"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sleeping pairs keep their state: a rider resting inside a static box hears a stay every step.
TEST_F(SleepingRider, StaysGoOnWhileBothSleep) {
  RestingKnife box = MakeRestingKnife(true);
  GameObject* capsuleEdge = GameObject::Create("CapsuleEdge");
  // A second rider on the same knife, far from the first one, so each recorder hears only its own
  // box.
  capsuleEdge->transform().SetPosition({5, 0, 0.3f});
  capsuleEdge->transform().SetParent(&box.knife->transform());
  auto* capsule = capsuleEdge->AddComponent<CapsuleCollider>();
  // With radius 0.1 and height 0.4 the capsule reaches at most 0.2 from its centre, inside the
  // block's 0.25.
  capsule->SetRadius(0.1f);
  capsule->SetHeight(0.4f);
  capsule->SetIsTrigger(true);
  auto* capsuleLog = capsuleEdge->AddComponent<ContactRecorder>();
  Box("Block", {5, 0, 0.3f}, {0.5f, 0.5f, 0.5f});
  // Lets the capsule's enter pass and the changed knife come to rest again before the counts are
  // taken.
  Step(30);
  int boxStays = box.log->stays, capsuleStays = capsuleLog->stays;
  Step(30);  // 25 fixed steps
  // Exactly one stay for each fixed step: fewer means sleep dropped some, more means a pair was
  // reported twice.
  EXPECT_EQ(box.log->stays - boxStays, 25);
  EXPECT_EQ(capsuleLog->stays - capsuleStays, 25);
  EXPECT_EQ(capsuleLog->log, std::vector<std::string>{"TriggerEnter:Block"});
}

// Queries must find the edge where its parent took it, though the edge itself was never touched.
TEST_F(SleepingRider, MovedKnifeTakesItsEdgeAlongForQueries) {
  RestingKnife k = MakeRestingKnife(false);
  k.knife->transform().SetPosition({2, 0, 0});
  Step(3);
  RaycastHit hit;
  // Collide makes the ray see triggers. It runs at z 0.3, past the knife's end at 0.1, so only the
  // edge can stop it, at its top face y = 0.1.
  ASSERT_TRUE(Physics::Raycast(EdgeCentre + Vector3{2, 1, 0}, Vector3::down(), &hit, 5.0f, Physics::AllLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->name(), "Edge");
  EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
  // The old place must be empty, or the edge would still be found where it slept.
  EXPECT_FALSE(Physics::Raycast(EdgeCentre + Vector3{0, 1, 0}, Vector3::down(), nullptr, 5.0f, Physics::AllLayers,
                                QueryTriggerInteraction::Collide));
}

}  // namespace
