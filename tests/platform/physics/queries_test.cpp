// Ray and sphere casts: nearest hits, layer masks, triggers and the geometry of what they report.
#include <chrono>
#include <functional>
#include <thread>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_meter.h"

namespace {

using namespace engine;

class Queries : public physics_test::PhysicsScene {};

// The masks in numbers: -4098 is ~4097, and 4097 is 1 + 4096, so bits 0 and 12 are clear and only
// the wall on layer 8 is left. 15730944 is 0xF00900, with bits 8, 11 and 20 to 23 set, which again
// finds layer 8 alone among the three.
TEST_F(Queries, MaskMinus4098SkipsLayersZeroAndTwelve) {
  // Three walls on the ray: layer 0 nearest, then 12, then 8.
  GameObject* onDefault = Box("Default", {0, 0, 2}, {2, 2, 0.2f});
  GameObject* onTwelve = Box("Twelve", {0, 0, 4}, {2, 2, 0.2f});
  onTwelve->SetLayer(12);
  GameObject* onEight = Box("Eight", {0, 0, 6}, {2, 2, 0.2f});
  onEight->SetLayer(8);
  const Ray ray({0, 0, 0}, Vector3::forward());

  struct Row {
    int mask;
    // Null means the mask lets the ray pass every wall, and the hit is then not read.
    GameObject* nearest;
    size_t hitCount;
  } rows[] = {{-4098, onEight, 1}, {-1, onDefault, 3}, {1 << 12, onTwelve, 1}, {15730944, onEight, 1}, {1 << 5, nullptr, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mask);
    RaycastHit hit;
    bool found = Physics::Raycast(ray, &hit, Physics::Infinity, row.mask);
    EXPECT_EQ(found, row.nearest != nullptr);
    if (found) {
      EXPECT_EQ(&hit.collider->gameObject(), row.nearest);
    }
    // The full list must agree with the single cast: -1 meets all three walls, 1 << 5 gives an
    // empty list.
    EXPECT_EQ(Physics::RaycastAll(ray, Physics::Infinity, row.mask).size(), row.hitCount);
  }
  EXPECT_EQ(-4098, ~((1 << 0) | (1 << 12)));
}

TEST_F(Queries, RaycastReportsPointNormalDistanceAndRespectsRange) {
  // One unit deep around z = 5, so the near face is at 4.5 and its normal points back at the ray.
  Box("Wall", {0, 1, 5}, {2, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.transform()->gameObject().name(), "Wall");
  // The wall has a collider but no body, and the hit reports that as null.
  EXPECT_EQ(hit.rigidbody(), nullptr);
  // A range of 4 ends half a unit before the face. The hit pointer may be null when only the yes
  // or no matters.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, nullptr, 4.0f));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, -1}));
  // From inside the wall the ray does not hit the wall itself.
  Box("Far", {0, 1, 9}, {2, 4, 1});
  // Starts at the wall's centre. The next face ahead is that of Far, at z = 8.5.
  ASSERT_TRUE(Physics::Raycast({0, 1, 5}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.collider->name(), "Far");
}

// The trigger stands in front of the solid wall, so the name of the nearest hit tells whether
// triggers were counted.
TEST_F(Queries, TriggersAreHitOnlyWhenAsked) {
  Box("Volume", {0, 0, 3}, {2, 2, 1}, true);
  Box("Wall", {0, 0, 6}, {2, 2, 1});
  const Ray ray({0, 0, 0}, Vector3::forward());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, &hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->name(), "Volume");
  ASSERT_TRUE(Physics::Raycast(ray, &hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "Wall");
  // This static switch decides for casts that pass no trigger mode, as the next one does; the two
  // casts above name theirs.
  Physics::queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast(ray, &hit, 100.0f, Physics::AllLayers));
  EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST_F(Queries, SphereCastMeetsTheSphereBeforeTheBoxBehindIt) {
  // The sphere sits off the cast's axis: a ray misses it, a 0.3 sphere does not.
  Ball("Ball", {0.6f, 0, 5}, 0.5f);
  Box("Box", {0, 0, 10}, {4, 4, 1});
  RaycastHit hit;
  // The ball's edge nearest the axis is at x = 0.6 - 0.5 = 0.1, so a thin ray slips past it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit));
  EXPECT_EQ(hit.collider->name(), "Box");

  // The cast now reaches 0.3 off the axis, beyond the ball's edge at 0.1. The distance it reports
  // is how far the cast centre travelled, here about 5 - 0.529 = 4.471, not the distance to the
  // contact point.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.3f, Vector3::forward(), &hit, 20.0f));
  EXPECT_EQ(hit.collider->name(), "Ball");
  // Centres 0.8 apart when touching: the cast centre stops at z = 5 - sqrt(0.8^2 - 0.6^2).
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.64f - 0.36f), 0.02f);
  // The contact point lies on the ball's surface, one radius from its centre.
  EXPECT_NEAR((hit.point - Vector3(0.6f, 0, 5)).magnitude(), 0.5f, 0.02f);

  RaycastHit hits[4];
  // The return value is the number of slots filled, two of the four here. Only those may be read,
  // and the nearer hit is expected first.
  EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.3f, Vector3::forward(), hits, 20.0f), 2);
  EXPECT_EQ(hits[0].collider->name(), "Ball");
  EXPECT_EQ(hits[1].collider->name(), "Box");
  // Both objects are still on layer 0, the one layer this mask leaves out.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.3f, Vector3::forward(), &hit, 20.0f, ~(1 << 0)));
}

TEST_F(Queries, SphereCastIgnoresTheBoxItStartsInButNotTheOnesAhead) {
  // A knife-like body: its box sits off the body's origin (a compound child), the cast starts in it.
  GameObject* own = GameObject::Create("Own");
  own->transform().SetPosition({0, 0, 0});
  Body(own, true);
  auto* step = own->AddComponent<BoxCollider>();
  step->SetSize({0.4f, 0.36f, 2.0f});
  // The centre offset makes the box span z from -0.7 to 1.3 and y from -0.18 to 0.18, while the
  // body's origin stays at zero.
  step->SetCenter({0, 0, 0.3f});
  Box("Ahead", {0, 0, 1.8f}, {2, 2, 0.2f});
  Box("Far", {0, 0, 6}, {2, 2, 0.2f});

  struct Row {
    Vector3 origin;
    const char* nearest;
  } rows[] = {
      {{0, 0, 0}, "Ahead"},      // deep in its own box
      {{0, 0.3f, 0}, "Ahead"},   // grazing its own box from above
      {{0, 0, 1.8f}, "Far"},     // inside the wall ahead
      {{0, 0, -3}, "Own"},       // behind everything: the own box is the first met
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.nearest);
    RaycastHit hit;
    // The second row starts 0.3 up, only 0.12 above the box top, so a 0.3 sphere already overlaps
    // it. The third starts at z = 1.8, where the own box ends 0.5 behind it and the wall around it
    // is skipped, leaving Far. The last starts clear of everything and meets the own box after
    // about 2 units, which shows that a box is skipped for the overlap at the start and not for
    // whose it is.
    ASSERT_TRUE(Physics::SphereCast(row.origin, 0.3f, Vector3::forward(), &hit, 20.0f));
    EXPECT_EQ(hit.collider->gameObject().name(), row.nearest);
  }
}

// Two child colliders share the body of their parent, which has no collider of its own. A hit
// names the child it met and filters by that child's layer, yet reports the parent's body.
TEST_F(Queries, CollidersOfABodyAreHitWithTheirOwnLayer) {
  GameObject* knife = GameObject::Create("Knife");
  knife->transform().SetPosition({0, 0, 5});
  Body(knife, true);
  GameObject* handle = Box("Handle", {0, 0, 4}, {1, 1, 0.2f});
  handle->transform().SetParent(&knife->transform());
  GameObject* blade = Box("Blade", {0, 0, 6}, {1, 1, 0.2f});
  blade->SetLayer(8);
  // Parenting keeps the world position: the blade stays at z = 6 although the parent is at 5, and
  // the distance of 5.9 below depends on it.
  blade->transform().SetParent(&knife->transform());

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit));
  EXPECT_EQ(hit.collider->name(), "Handle");
  EXPECT_EQ(hit.rigidbody(), knife->GetComponent<Rigidbody>());
  // The handle is nearer but on layer 0, so this mask looks through it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), &hit, 100.0f, 1 << 8));
  EXPECT_EQ(hit.collider->name(), "Blade");
  EXPECT_NEAR(hit.distance, 5.9f, 1e-3f);
}

TEST_F(Queries, EveryShapeIsHitWhereItsSurfaceIs) {
  struct Row {
    const char* name;
    float rayHeight;
    // For the capsule, height 3 with radius 0.5 leaves cap centres at y = 1 and -1. A ray at 1.2
    // passes 0.2 above the upper one and meets the cap at 5 - 0.458 = 4.542. At 0.9 it still meets
    // the straight side, at 4.5.
    float distance;  // from z = -5 along +z
  };
  const Row rows[] = {
      {"Box", 0.0f, 4.0f},          // size 1 under scale 2
      {"Sphere", 0.0f, 4.0f},       // radius 0.5 under scale 2
      {"CapsuleCap", 1.2f, 5.0f - std::sqrt(0.25f - 0.04f)},  // radius 0.5, height 3 along y
      {"CapsuleSide", 0.9f, 4.5f},
      {"Hull", 0.0f, 4.5f},         // a unit cube's corners
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each shape stands at the origin, so the previous row's object has to go before the next one
    // is cast at.
    SceneManager::Shutdown();
    GameObject* go = GameObject::Create(row.name);
    std::string name = row.name;
    // Box and sphere get no size of their own, so their rows also pin the defaults: an edge of 1
    // and a radius of 0.5, both doubled to reach 1 from the centre.
    if (name == "Box" || name == "Sphere") go->transform().SetLocalScale({2, 2, 2});
    if (name == "Box") go->AddComponent<BoxCollider>();
    if (name == "Sphere") go->AddComponent<SphereCollider>();
    if (name.starts_with("Capsule")) {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.5f);
      capsule->SetHeight(3.0f);
    }
    if (name == "Hull") {
      std::vector<Vector3> corners;
      // The three low bits of i choose the sign on x, y and z, which gives each corner once: i = 5
      // is (0.5, -0.5, 0.5).
      for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
      go->AddComponent<MeshCollider>()->SetVertices(corners);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, row.rayHeight, -5}, Vector3::forward(), &hit));
    EXPECT_NEAR(hit.distance, row.distance, 0.01f);
  }
}

TEST_F(Queries, LayerNamesBuildMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), Physics::IgnoreRaycastLayer);
  // An unknown name gives -1, which is not a layer and must not be used as a shift.
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  LayerMask::SetLayerName(8, "Ground");
  LayerMask::SetLayerName(12, "CrashedKnife");
  // The unknown name adds no bit, so the result is 256 + 4096 = 4352.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "CrashedKnife", "NoSuchLayer"}), (1 << 8) | (1 << 12));
  EXPECT_EQ(LayerMask::LayerToName(12), "CrashedKnife");
  // Drops the names set above, while built-in ones such as Default remain.
  LayerMask::ResetNames();
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  EXPECT_EQ(LayerMask::LayerToName(0), "Default");
}

// Callers cache cast answers by this number: every change a cast could see must move it on.
TEST_F(Queries, QueryRevisionMovesOnWithEveryChangeACastCanSee) {
  GameObject* wall = Box("Wall", {0, 0, 4}, {2, 2, 0.2f});
  // Steps once so that the first change is measured on a world that already holds the wall.
  Step();
  // The changes run in this order on the same wall and build on each other: enabling counts as a
  // change only because the row before it disabled the collider.
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a physics step", [] { Physics::Simulate(0.02f); }},
      {"a sync of moved transforms", [&] { wall->transform().SetPosition({0, 0, 5}); Physics::SyncTransforms(); }},
      {"a layer change", [&] { wall->SetLayer(8); }},
      {"a resized collider", [&] { wall->GetComponent<BoxCollider>()->SetSize({3, 3, 0.2f}); }},
      {"a disabled collider", [&] { wall->GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"an enabled collider", [&] { wall->GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"a new collider", [] { Box("Other", {0, 0, 2}, {1, 1, 0.2f}); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const uint64_t before = Physics::QueryRevision();
    EXPECT_EQ(Physics::QueryRevision(), before) << "asking again changes nothing";
    change.apply();
    // Only a different number is asked for, not a larger one or a step of exactly one.
    EXPECT_NE(Physics::QueryRevision(), before);
  }
}

// Detectors skip their casts when no collider is on the layer they look for.
TEST_F(Queries, AnyColliderOnFollowsAddedMovedAndRemovedColliders) {
  const int mask7 = 1 << 7, mask8 = 1 << 8;
  // An empty world has nothing on either layer. With several bits in the mask, one match is
  // enough, as the later check with both bits shows.
  EXPECT_FALSE(Physics::AnyColliderOn(mask7 | mask8));
  GameObject* wall = Box("Wall", {0, 0, 4}, {2, 2, 0.2f});
  wall->SetLayer(7);
  EXPECT_TRUE(Physics::AnyColliderOn(mask7));
  EXPECT_FALSE(Physics::AnyColliderOn(mask8));
  // No step runs between this change and the checks, so the answer has to follow the layer at
  // once.
  wall->SetLayer(8);
  EXPECT_FALSE(Physics::AnyColliderOn(mask7));
  EXPECT_TRUE(Physics::AnyColliderOn(mask7 | mask8));
  wall->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::AnyColliderOn(mask8)) << "a disabled collider is not in the world";
  wall->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::AnyColliderOn(mask8));
  GameObject::Destroy(wall);
  // Destruction is checked only after a step, unlike the layer and enable changes above, which
  // show immediately.
  Step();
  EXPECT_FALSE(Physics::AnyColliderOn(mask8));
}

}  // namespace

namespace {

// The meter times engine work only while on, steps also on their own, and a call made inside another
// engine call counts once.
TEST_F(Queries, ThePhysicsMeterCountsEngineCallsOnlyWhileOnAndNestedOnesOnce) {
  Box("Wall", {0, 0, 3}, {2, 2, 1});
  PhysicsMeter::Reset();
  Physics::Raycast({0, 0, 0}, Vector3::forward());
  EXPECT_EQ(PhysicsMeter::Seconds(), 0.0) << "off";

  PhysicsMeter::on = true;
  Physics::Raycast({0, 0, 0}, Vector3::forward());
  // Kept as the share of the query, so that the step's time can be told apart from it below.
  const double oneCast = PhysicsMeter::Seconds();
  EXPECT_GT(oneCast, 0.0);
  EXPECT_EQ(PhysicsMeter::StepSeconds(), 0.0) << "a query is no step";
  Physics::Simulate(0.02f);
  EXPECT_GT(PhysicsMeter::StepSeconds(), 0.0);
  // If the step were missing from the total, this difference would fall below the time of the one
  // cast.
  EXPECT_NEAR(PhysicsMeter::Seconds() - PhysicsMeter::StepSeconds(), oneCast, 1e-12) << "a step counts in both";

  // Clears the totals but leaves the meter on, or the scope below would count nothing.
  PhysicsMeter::Reset();
  const auto start = std::chrono::steady_clock::now();
  {
    // Opened by hand to play the outer engine call; the raycast inside it is the nested one.
    PhysicsMeter::Scope outer;
    // Sleeping sets a floor of 5 ms under the measured time, whatever the cast costs.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Physics::Raycast({0, 0, 0}, Vector3::forward());
  }
  // Read after the scope has closed and started before it opened, so it bounds the scope from
  // above.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The switch is static and would otherwise stay on for the tests that follow.
  PhysicsMeter::on = false;
  EXPECT_GE(PhysicsMeter::Seconds(), 0.005);
  EXPECT_LE(PhysicsMeter::Seconds(), wall) << "the cast inside was not added on top";
}

}  // namespace
