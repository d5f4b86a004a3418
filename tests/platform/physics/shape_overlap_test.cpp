// Trigger overlaps of boxes and spheres agree with Bullet's contact test, and colliders keep up with
// moves of their ancestors while standing ones are not read again.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "physics_fixture.h"
#include "platform/physics/shape_overlap.h"

namespace {

using namespace engine;
using physics_test::ContactRecorder;

// Bullet's answer: any contact point at or below zero distance.
struct Touching : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet can also report points with a small gap still between the shapes, and those must not
    // count as touching.
    if (point.getDistance() <= 0) touching = true;
    return 0;
  }
};

// Builds a throwaway collision world for each question. The two objects are never added to it,
// since the pair test takes them directly, and the shapes still belong to the caller.
bool BulletOverlap(btCollisionShape& a, const btTransform& fa, btCollisionShape& b, const btTransform& fb) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btCollisionObject oa, ob;
  oa.setCollisionShape(&a);
  oa.setWorldTransform(fa);
  ob.setCollisionShape(&b);
  ob.setWorldTransform(fb);
  Touching result;
  world.contactPairTest(&oa, &ob, result);
  return result.touching;
}

// Goes through the engine's own Euler conversion, so the angles in the tables turn in the same
// order as those of scene objects.
btTransform Frame(btVector3 at, Vector3 eulerDegrees = {}) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), at);
}

std::unique_ptr<btCollisionShape> Shape(btVector3 size) {
  // A size with y = z = 0 is a sphere of radius x; else box half extents.
  if (size.y() == 0) return std::make_unique<btSphereShape>(size.x());
  auto box = std::make_unique<btBoxShape>(size);
  // Bullet takes the margin out of the inner box, so the outer faces stay at the half extents
  // given.
  box->setMargin(0.04f);
  return box;
}

// Most pairs sit just either side of touching. A 0.5 box turned by 45 degrees reaches 0.707, so
// against a face at 1 it overlaps at 1.65, while no corner of it can reach past 0.866, which
// leaves 1.9 clear. The crossed bars touch at a height of 0.1 + 0.1 = 0.2, hence 0.18 and 0.22.
// Edge against edge, both reach 1.414 along x, so the limit is 2.83, between 2.7 and 3.
TEST(ShapeOverlap, AgreesWithBulletsContactTest) {
  struct Case {
    const char* name;
    // Read by Shape(): three half extents for a box, or a radius followed by zeros for a sphere.
    btVector3 sizeA;
    btTransform frameA;
    btVector3 sizeB;
    btTransform frameB;
    // For the spheres the limit is the sum of the radii, 0.5 + 0.3 = 0.8, tried at 0.79 and 0.81.
    // Off the box corner, 0.3 on each axis makes a distance of 0.52, just over the radius of 0.5.
    bool overlap;
  } cases[] = {
      {"boxes overlapping faces", {1, 1, 1}, Frame({0, 0, 0}), {1, 1, 1}, Frame({1.9f, 0, 0}), true},
      {"boxes a hair apart", {1, 1, 1}, Frame({0, 0, 0}), {1, 1, 1}, Frame({2.01f, 0.5f, 0}), false},
      {"rotated box corner in", {1, 1, 1}, Frame({0, 0, 0}), {0.5f, 0.5f, 0.5f}, Frame({1.65f, 0, 0}, {0, 45, 0}), true},
      {"rotated box corner short", {1, 1, 1}, Frame({0, 0, 0}), {0.5f, 0.5f, 0.5f}, Frame({1.9f, 0, 0}, {0, 45, 45}),
       false},
      {"crossed edges overlapping", {1, 0.1f, 0.1f}, Frame({0, 0, 0}, {0, 45, 0}), {1, 0.1f, 0.1f},
       Frame({0, 0.18f, 0}, {0, -45, 0}), true},
      {"crossed edges apart", {1, 0.1f, 0.1f}, Frame({0, 0, 0}, {0, 45, 0}), {1, 0.1f, 0.1f},
       Frame({0, 0.22f, 0}, {0, -45, 0}), false},
      // Only the cross product of the two edges separates these.
      {"edge against edge, apart", {1, 1, 1}, Frame({0, 0, 0}, {0, 0, 45}), {1, 1, 1}, Frame({3, 0, 0}, {0, 45, 0}),
       false},
      {"edge against edge, in", {1, 1, 1}, Frame({0, 0, 0}, {0, 0, 45}), {1, 1, 1}, Frame({2.7f, 0, 0}, {0, 45, 0}),
       true},
      {"knife in a gate", {0.15f, 0.04f, 0.6f}, Frame({0.3f, 0.6f, 0}, {10, 80, 0}), {3, 0.5f, 3}, Frame({0, 0, 0}),
       true},
      {"sphere at a box corner", {1, 1, 1}, Frame({0, 0, 0}, {20, 30, 0}), {0.5f, 0, 0},
       Frame(Frame({0, 0, 0}, {20, 30, 0}) * btVector3(1.3f, 1.3f, 1)), true},
      {"sphere off a box corner", {1, 1, 1}, Frame({0, 0, 0}), {0.5f, 0, 0}, Frame({1.3f, 1.3f, 1.3f}), false},
      {"spheres touching", {0.5f, 0, 0}, Frame({0, 0, 0}), {0.3f, 0, 0}, Frame({0, 0.79f, 0}), true},
      {"spheres apart", {0.5f, 0, 0}, Frame({0, 0, 0}), {0.3f, 0, 0}, Frame({0, 0.81f, 0}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = Shape(c.sizeA), b = Shape(c.sizeB);
    // The expected value is checked against Bullet first, so a failure here points at the table
    // and not at the function under test.
    ASSERT_EQ(BulletOverlap(*a, c.frameA, *b, c.frameB), c.overlap) << "the case itself is wrong";
    EXPECT_EQ(ShapesOverlap(*a, c.frameA, *b, c.frameB), c.overlap);
    // Swapping the shapes must not change the answer, which also runs the mixed pairs with the
    // sphere first.
    EXPECT_EQ(ShapesOverlap(*b, c.frameB, *a, c.frameA), c.overlap);
  }
}

// Bullet's sweep of the moving box against the other: any hit along the way.
bool BulletSweepHits(btBoxShape& mover, const btTransform& from, const btVector3& move, btCollisionShape& target,
                     const btTransform& frame) {
  btCollisionObject object;
  object.setCollisionShape(&target);
  object.setWorldTransform(frame);
  // Keeps the rotation of the start, so the box slides without turning.
  btTransform to(from.getBasis(), from.getOrigin() + move);
  btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
  btCollisionWorld::objectQuerySingle(&mover, from, to, &object, &target, frame, result, 0);
  return result.hasHit();
}

// The answer may err one way only: true promises that the box misses, while false may also mean
// too close to call. Beside the box the gap is 2.5 - 1 - 0.5 = 1, so it is left out. In the
// grazing row it is 1.505 - 1.5 = 0.005, under the slack of 0.01, so it is kept. The one that
// stops short ends with its front at z = -1.5, half a unit before the target.
TEST(ShapeOverlap, SweptBoxIsLeftOutOnlyWhenItClearlyPassesBy) {
  struct Case {
    const char* name;
    btTransform from;
    btVector3 move;
    btVector3 targetSize;  // as in Shape()
    btTransform frame;
    bool apart;
  } cases[] = {
      {"passes beside", Frame({0, 0, -3}), {0, 0, 6}, {1, 1, 1}, Frame({2.5f, 0, 0}), true},
      {"passes through", Frame({0, 0, -3}), {0, 0, 6}, {1, 1, 1}, Frame({1, 0, 0}), false},
      {"grazes within the slack", Frame({0, 0, -3}), {0, 0, 6}, {1, 1, 1}, Frame({1.505f, 0, 0}), false},
      {"stops short", Frame({0, 0, -3}), {0, 0, 1}, {1, 1, 1}, Frame({0, 0, 0}), true},
      {"diagonal past a turned box", Frame({-3, 0, -3}, {0, 30, 0}), {6, 0, 0.5f}, {1, 1, 1},
       Frame({0, 0, 1}, {0, 45, 0}), true},
      {"diagonal into a turned box", Frame({-3, 0, -3}, {0, 30, 0}), {6, 0, 4}, {1, 1, 1}, Frame({0, 0, 1}, {0, 45, 0}),
       false},
      {"beside a sphere", Frame({0, 0, -3}), {0, 0, 6}, {0.5f, 0, 0}, Frame({1.2f, 0, 0}), true},
  };
  const btVector3 knife(0.5f, 0.5f, 0.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    btBoxShape mover(knife);
    auto target = Shape(c.targetSize);
    // The function takes box half extents, so a sphere is passed as the cube around it. Beside the
    // sphere the gap is still 1.2 - 0.5 - 0.5 = 0.2.
    btVector3 half = c.targetSize.y() == 0 ? btVector3(1, 1, 1) * c.targetSize.x() : c.targetSize;
    bool apart = SweptBoxStaysApart(knife, c.from, c.move, half, c.frame, 0.01f);
    EXPECT_EQ(apart, c.apart);
    bool grazing = std::string(c.name) == "grazes within the slack";
    // In this row the shapes miss by less than the slack, so the expected false does not mean a
    // hit and Bullet's exact answer cannot confirm it.
    if (!grazing) {
      ASSERT_EQ(BulletSweepHits(mover, c.from, c.move, *target, c.frame), !c.apart) << "the case itself is wrong";
    }
  }
}

class PoseTracking : public physics_test::PhysicsScene {};

TEST_F(PoseTracking, CollidersFollowTheirAncestorsMoves) {
  // A static trigger and a resting kinematic knife, each two levels below the object that moves.
  auto nest = [](GameObject* leaf) {
    // Both new parents stay at the origin, so nesting does not move the leaf; the top is returned
    // as the handle to move it by.
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle");
    middle->transform().SetParent(&top->transform());
    leaf->transform().SetParent(&middle->transform());
    return top;
  };
  GameObject* volume = Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  // Sits on the volume, so the entries name the knife.
  auto* log = volume->AddComponent<ContactRecorder>();
  GameObject* volumeTop = nest(volume);
  GameObject* knife = Box("Knife", {5, 0, 0}, {0.2f, 0.2f, 0.2f});
  Body(knife, true);
  GameObject* knifeTop = nest(knife);
  Step(30);  // both at rest and asleep
  EXPECT_TRUE(log->log.empty());

  // The knife is at 5 below this parent, so moving the parent to -5 brings it to the origin,
  // inside the volume.
  knifeTop->transform().SetPosition({-5, 0, 0});  // the knife onto the volume
  Step(3);
  volumeTop->transform().SetPosition({10, 0, 0});  // the volume away from it
  Step(3);
  // Child 0 of the top is the middle object. Its -10 cancels the top's +10 and returns the volume
  // to the origin, this time through a change one level further down.
  volumeTop->transform().GetChild(0)->SetLocalPosition({-10, 0, 0});  // and back, by the middle
  Step(3);
  // Compares the whole log, so a missed exit or a doubled enter fails as well.
  EXPECT_EQ(log->log, (std::vector<std::string>{"TriggerEnter:Knife", "TriggerExit:Knife", "TriggerEnter:Knife"}));

  RaycastHit hit;
  // The volume is a trigger and is ignored, which leaves the knife. Casts must therefore find it
  // where its ancestor took it, not only the contact events.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), &hit, 10.0f, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "Knife");
}

}  // namespace
