// The exact sphere sweeps against boxes and spheres agree with Bullet's own convex sweep, and casts
// that mix them with shapes Bullet sweeps still report the nearest hit.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "physics_fixture.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_sweep.h"

namespace {

using namespace engine;

// Bullet's answer for the same sweep against one object.
bool BulletSweep(btCollisionShape& target, const btTransform& frame, const btVector3& from, const btVector3& delta,
                 btScalar radius, SweepContact& contact) {
  btSphereShape sphere(radius);
  btCollisionObject object;
  object.setCollisionShape(&target);
  object.setWorldTransform(frame);
  // The sphere does not turn during the sweep, so both ends have the identity rotation and only
  // the origin moves.
  btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), from + delta);
  btCollisionWorld::ClosestConvexResultCallback result(from, from + delta);
  // The last argument is the allowed penetration; 0 asks for the first touch.
  btCollisionWorld::objectQuerySingle(&sphere, start, end, &object, &target, frame, result, 0);
  // A sweep that starts in the target meets it at fraction 0, which is no hit.
  if (!result.hasHit() || result.m_closestHitFraction <= 0) return false;
  // The contact is written only on a hit; after a false return it holds nothing to read.
  contact.fraction = result.m_closestHitFraction;
  contact.point = result.m_hitPointWorld;
  contact.normal = result.m_hitNormalWorld.normalized();
  return true;
}

// Builds a Bullet frame from the engine's Euler angles. Both sweeps get the same frame, so they
// agree on what a rotated box means.
btTransform Frame(btVector3 at, Vector3 eulerDegrees = {}) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), at);
}

// One sweep and its expected outcome, which both the exact sweep and Bullet must give.
struct Case {
  const char* name;
  bool sphereTarget;  // else a box
  btVector3 size;     // box half extents (with margin) or, for a sphere, its radius in x
  btTransform frame;
  btVector3 from, delta;
  btScalar radius;
  bool hits;
};

// The near misses lie just outside the reach of target plus radius. For the face that is 1 + 0.5 =
// 1.5 against x = 1.502; for the corner, 0.3556 on two axes is about 0.503 away against 0.5; for
// the sphere, 0.5 + 0.3 = 0.8 against 0.802. "short of the box" ends at z = -1.6, its front at
// -1.1, still 0.1 before the face. A sweep that starts overlapping counts as no hit, whichever way
// it moves.
const Case Cases[] = {
    {"face head on", false, {1, 1, 1}, Frame({0, 0, 0}), {0, 0, -5}, {0, 0, 10}, 0.5f, true},
    {"face oblique", false, {1, 1, 1}, Frame({0, 0, 0}), {0.3f, 0.2f, -5}, {0.2f, 0.1f, 10}, 0.5f, true},
    {"edge", false, {1, 1, 1}, Frame({0, 0, 0}), {1.3f, 0, -5}, {0, 0, 10}, 0.5f, true},
    {"corner", false, {1, 1, 1}, Frame({0, 0, 0}), {1.2f, 1.2f, -5}, {0, 0, 10}, 0.5f, true},
    {"corner on the diagonal", false, {1, 1, 1}, Frame({0, 0, 0}), {-5, -5, -5}, {10, 10, 10}, 0.5f, true},
    {"edge from beside it", false, {1, 1, 1}, Frame({0, 0, 0}), {1.4f, 1.4f, 0}, {-1, -1, 0}, 0.5f, true},
    {"along an edge into a corner", false, {1, 1, 1}, Frame({0, 0, 0}), {1.2f, 1.2f, -5}, {0, 0, 10}, 0.3f, true},
    {"rotated box", false, {0.5f, 0.2f, 1.5f}, Frame({1, 2, 3}, {30, 45, 10}), {-2, 0, -4}, {6, 4, 14}, 0.3f, true},
    {"rotated box, edge", false, {0.5f, 0.2f, 1.5f}, Frame({0, 0, 0}, {0, 45, 0}), {0.2f, 0.6f, -5}, {0, 0, 10},
     0.45f, true},
    {"flat scaled box", false, {2, 0.04f, 0.6f}, Frame({0, 3, 0}, {0, 0, 20}), {1.5f, 6, 0.7f}, {0, -6, 0}, 0.35f,
     true},
    {"knife step from below", false, {0.15f, 0.04f, 0.6f}, Frame({0, 1, -1.77f}, {0, 90, 0}), {0.1f, 0, -1.7f},
     {0, 2, 0.3f}, 0.35f, true},
    {"miss a face by a hair", false, {1, 1, 1}, Frame({0, 0, 0}), {1.502f, 0, -5}, {0, 0, 10}, 0.5f, false},
    {"miss a corner by a hair", false, {1, 1, 1}, Frame({0, 0, 0}), {1.3556f, 1.3556f, -5}, {0, 0, 10}, 0.5f, false},
    {"short of the box", false, {1, 1, 1}, Frame({0, 0, 0}), {0, 0, -5}, {0, 0, 3.4f}, 0.5f, false},
    {"moving away", false, {1, 1, 1}, Frame({0, 0, 0}), {0, 0, -5}, {0, 0, -10}, 0.5f, false},
    {"starts overlapping", false, {1, 1, 1}, Frame({0, 0, 0}), {0, 0, 1.2f}, {0, 0, -10}, 0.5f, false},
    {"starts overlapping an edge", false, {1, 1, 1}, Frame({0, 0, 0}), {1.3f, 1.3f, 0}, {-5, 0, 0}, 0.5f, false},
    {"sphere off axis", true, {0.5f, 0, 0}, Frame({0.6f, 0, 5}), {0, 0, 0}, {0, 0, 20}, 0.3f, true},
    {"sphere head on", true, {1, 0, 0}, Frame({0, 2, 0}), {0, -3, 0}, {0, 10, 0}, 0.25f, true},
    {"sphere missed by a hair", true, {0.5f, 0, 0}, Frame({0.802f, 0, 5}), {0, 0, 0}, {0, 0, 20}, 0.3f, false},
    {"sphere starts overlapping", true, {0.5f, 0, 0}, Frame({0, 0, 0.5f}), {0, 0, 0}, {0, 0, 20}, 0.3f, false},
};

// Runs each case through both sweeps, first comparing hit or miss and then, for hits, distance,
// point and normal. The last checks need no reference: they hold the exact contact to the geometry
// itself.
TEST(SphereSweep, AgreesWithBulletsConvexSweep) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    // Owns the target for the rest of the pass, since Bullet's collision object keeps only a
    // pointer to its shape.
    std::unique_ptr<btCollisionShape> shape;
    SweepContact exact, bullet;
    bool exactHit;
    if (c.sphereTarget) {
      shape = std::make_unique<btSphereShape>(c.size.x());
      exactHit = SweepSphereAgainstSphere(c.from, c.delta, c.radius, c.frame.getOrigin(), c.size.x(), exact);
    } else {
      auto box = std::make_unique<btBoxShape>(c.size);
      // Bullet rounds a box's edges by its margin; a tiny one leaves the sharp box the exact sweep meets.
      box->setMargin(1e-4f);
      // The margin lies inside the box's half extents, so the exact sweep still gets the full size
      // of the case.
      exactHit = SweepSphereAgainstBox(c.from, c.delta, c.radius, c.frame, box->getHalfExtentsWithMargin(), exact);
      // Only after the extents are read, because the move leaves `box` null.
      shape = std::move(box);
    }
    bool bulletHit = BulletSweep(*shape, c.frame, c.from, c.delta, c.radius, bullet);
    EXPECT_EQ(exactHit, c.hits);
    // Stops the test, unlike the check above: if Bullet disagrees with the table, the expectation
    // is no longer a reference.
    ASSERT_EQ(bulletHit, c.hits) << "the case itself is wrong";
    // On a miss there is no contact to compare. Testing both also covers an exact result that
    // failed its check above, which does not end the pass.
    if (!exactHit || !bulletHit) continue;
    btScalar length = c.delta.length();
    // Fractions are scaled to distances so that the tolerance means the same for a short sweep as
    // for a long one.
    EXPECT_NEAR(exact.fraction * length, bullet.fraction * length, 2e-3f);
    EXPECT_NEAR((exact.point - bullet.point).length(), 0.0f, 1e-2f);
    // A dot product of 0.999 allows the normals to differ by about 2.5 degrees.
    EXPECT_GT(exact.normal.dot(bullet.normal), 0.999f);
    EXPECT_NEAR(exact.normal.length(), 1.0f, 1e-5f);
    // The point is on the target's surface, one radius from the sphere's centre at the hit.
    btVector3 centre = c.from + c.delta * exact.fraction;
    EXPECT_NEAR((centre - exact.point).length(), c.radius, 1e-4f);
    // The normal points from the target towards the sphere.
    EXPECT_GT((centre - exact.point).dot(exact.normal), 0.0f);
  }
}

class MixedShapes : public physics_test::PhysicsScene {};

TEST_F(MixedShapes, NearestHitIsKeptAcrossExactAndBulletSweeps) {
  // A hull (swept by Bullet) between two boxes of one body (swept exactly, as compound children).
  GameObject* hull = GameObject::Create("Hull");
  // A hull without a body, spanning z 4.5 to 5.5 between the two boxes.
  hull->transform().SetPosition({0, 0, 5});
  std::vector<Vector3> corners;
  // The three low bits of i choose the signs of x, y and z: i = 5 gives (0.5, -0.5, 0.5). All
  // eight make a cube with sides of 1.
  for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  hull->AddComponent<MeshCollider>()->SetVertices(corners);
  GameObject* body = GameObject::Create("Body");
  Body(body, true);
  GameObject* nearBox = Box("Near", {0, 0, 3}, {1, 1, 0.2f});
  // A layer of its own lets the masks below take this box out or leave it alone.
  nearBox->SetLayer(8);
  nearBox->transform().SetParent(&body->transform());
  Box("Far", {0, 0, 8}, {1, 1, 0.2f})->transform().SetParent(&body->transform());

  // The distance is how far the sphere's centre travels: the target's centre less half its depth
  // less the radius. For Near that is 3 - 0.1 - 0.3 = 2.6, for Hull 5 - 0.5 - 0.3 = 4.2.
  struct Row {
    int mask;
    const char* nearest;
    float distance;
  } rows[] = {
      {Physics::AllLayers, "Near", 3 - 0.1f - 0.3f},
      {~(1 << 8), "Hull", 5 - 0.5f - 0.3f},
      {1 << 8, "Near", 3 - 0.1f - 0.3f},
  };
  // With Near masked out, the exact sweep still finds Far at 7.6, which must not replace Bullet's
  // nearer hull.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.nearest);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, Vector3::forward(), &hit, 20.0f, row.mask));
    EXPECT_EQ(hit.collider->name(), row.nearest);
    EXPECT_NEAR(hit.distance, row.distance, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
  // Room for one more than the three targets, so a target reported twice would show in the count.
  RaycastHit hits[4];
  ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.3f, Vector3::forward(), hits, 20.0f), 3);
  // The hits must come nearest first, with the hull sorted in between two children of one body.
  EXPECT_EQ(hits[0].collider->name(), "Near");
  EXPECT_EQ(hits[1].collider->name(), "Hull");
  EXPECT_EQ(hits[2].collider->name(), "Far");
}

}  // namespace
