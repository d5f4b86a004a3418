// World poses are cached: every way of moving a node or one of its ancestors must show in its
// descendants' world pose at once.
#include <functional>

#include "platform/scene/game_object.h"
#include "support/headless_scene.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {

class TransformWorld : public HeadlessScene {};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformWorld, DescendantsFollowEveryChangeAboveThem) {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = GameObject::Create("Middle", &root->transform());
  GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
  GameObject* other = GameObject::Create("Other");
  other->transform().SetPosition({0, 0, 10});
  middle->transform().SetLocalPosition({0, 1, 0});
  leaf->transform().SetLocalPosition({0, 0, 1});
  Transform& r = root->transform();
  Transform& m = middle->transform();
  Transform& l = leaf->transform();

  struct Row {
    const char* change;
    std::function<void()> apply;
    Vector3 leafPosition;
    Vector3 leafForward;
  } rows[] = {
      {"root moved", [&] { r.SetPosition({5, 0, 0}); }, {5, 1, 1}, {0, 0, 1}},
      {"root turned", [&] { r.SetLocalEulerAngles({0, 90, 0}); }, {6, 1, 0}, {1, 0, 0}},
      {"root scaled", [&] { r.SetLocalScale({2, 2, 2}); }, {7, 2, 0}, {1, 0, 0}},
      {"middle rotated in place", [&] { m.Rotate({0, 90, 0}); }, {5, 2, -2}, {0, 0, -1}},
      {"middle reparented keeping world", [&] { m.SetParent(&other->transform(), true); }, {5, 2, -2}, {0, 0, -1}},
      {"other moved", [&] { other->transform().Translate({0, 1, 0}, true); }, {5, 3, -2}, {0, 0, -1}},
      {"middle reparented to the root keeping world", [&] { m.SetParent(nullptr, true); }, {5, 3, -2}, {0, 0, -1}},
      // Its world scale of 2 is kept: the leaf sits 2 units along the middle's forward.
      {"middle world pose set", [&] { m.SetPositionAndRotation({1, 1, 1}, Quaternion::Euler({0, 90, 0})); },
       {3, 1, 1}, {1, 0, 0}},
      {"middle put back under the root as it is", [&] { m.SetParent(&r, false); }, {7, 2, -6},
       {0, 0, -1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    // Reading first caches the old pose, so a missed invalidation shows as a stale answer.
    (void)l.position();
    (void)l.composedPosition();
    row.apply();
    ExpectNear(l.position(), row.leafPosition);
    ExpectNear(l.composedPosition(), row.leafPosition);
    ExpectNear(l.forward(), row.leafForward);
    ExpectNear(l.TransformPoint({0, 0, 0}), row.leafPosition);
  }
}

// Physics rereads a collider only when its world version moved.
TEST_F(TransformWorld, TheWorldVersionMovesWithEveryChangeButNotWithTheSameValueWrittenBack) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  Transform& p = parent->transform();
  Transform& c = child->transform();
  p.SetPosition({1, 2, 3});
  p.SetLocalEulerAngles({0, 30, 0});
  const uint64_t before = c.worldVersion();
  p.SetLocalPosition(p.localPosition());
  p.SetLocalEulerAngles({0, 30, 0});
  p.SetLocalScale(p.localScale());
  c.SetLocalPosition(c.localPosition());
  EXPECT_EQ(c.worldVersion(), before) << "the same values written back";
  p.SetLocalScale({1, 1, 2});
  const uint64_t scaled = c.worldVersion();
  EXPECT_NE(scaled, before) << "a parent's change reaches the child";
  c.SetLocalPosition({0, 0, 1});
  EXPECT_NE(c.worldVersion(), scaled);
}

// Euler angles are the turn about z, then x, then y; the written-out form must give the very values that
// composing the three turns gives (a zero may differ in sign only), or seeded runs would change with it.
TEST(QuaternionEuler, EqualsTheComposedAxisTurnsExactly) {
  const Vector3 cases[] = {{0, 0, 0},       {10, 20, 30},    {-45, 0, 0},           {0, -90, 0},
                           {0, 0, 180},     {90, 90, 90},    {-30, 725, -1},        {359.5f, 0.25f, -720},
                           {1e-3f, -1e-3f, 3e3f}, {-0.0f, 90, -0.0f}, {-0.0f, -0.0f, -0.0f}, {1e-40f, 0, -1e-40f}};
  for (const Vector3& e : cases) {
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                                Quaternion::AngleAxis(e.z, Vector3::forward());
    const Quaternion written = Quaternion::Euler(e);
    SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
    EXPECT_EQ(written.x, composed.x);
    EXPECT_EQ(written.y, composed.y);
    EXPECT_EQ(written.z, composed.z);
    EXPECT_EQ(written.w, composed.w);
  }
}

}  // namespace
