/*
 * Pins the numeric results and edge cases of the small helper functions: ranges, list walks,
 * rounding, noise, vectors, quaternions, transforms, tweened text and rectangles. Pure helpers are
 * called directly with hand-computed results, while those that need scene objects, a frame time or
 * tweens run on the SmoothDampTest fixture. Three pieces of global state steer the results: the
 * random generator, Time::deltaTime and the tween clock. A test therefore seeds, sets or steps the
 * one it depends on before it checks anything.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/custom_do_tween_extensions.h"
#include "foundation/float_range.h"
#include "foundation/list_utility.h"
#include "foundation/math_utility.h"
#include "foundation/quaternion_util.h"
#include "foundation/rect_transform_extensions.h"
#include "foundation/transform_extension.h"
#include "foundation/vector_extensions.h"
#include "platform/core/random.h"
#include "platform/tween/dotween.h"
#include "platform/ui/rect_transform.h"
#include "support/headless_scene.h"

using namespace engine;
using namespace spire;
using testing_support::HeadlessScene;

TEST(FloatRangeTest, EndsAndHelpers) {
  // A maximum below the minimum reads as the minimum, so (5, 3) acts as the zero-width range 5 to
  // 5. InverseLerp has no width to divide by there and must give 0 below, on and above that point.
  FloatRange swapped(5.0f, 3.0f);
  EXPECT_FLOAT_EQ(swapped.Min(), 5.0f);
  EXPECT_FLOAT_EQ(swapped.Max(), 5.0f);
  for (float v : {-1.0f, 5.0f, 9.0f}) EXPECT_FLOAT_EQ(swapped.InverseLerp(v), 0.0f);

  // The width is 4, so Lerp(0.25) is 2 + 0.25 * 4 = 3 and InverseLerp(5) is (5 - 2) / 4 = 0.75.
  // Both clamp: a factor of 2 stops at 6, and a value of -5 gives 0.
  FloatRange r(2.0f, 6.0f);
  EXPECT_FLOAT_EQ(r.Avg(), 4.0f);
  EXPECT_FLOAT_EQ(r.Lerp(0.25f), 3.0f);
  EXPECT_FLOAT_EQ(r.Lerp(2.0f), 6.0f);
  EXPECT_FLOAT_EQ(r.InverseLerp(5.0f), 0.75f);
  EXPECT_FLOAT_EQ(r.InverseLerp(-5.0f), 0.0f);
  // Both ends belong to the range, which also lets a random draw land exactly on 2 or 6 in the
  // loop below.
  EXPECT_TRUE(r.IsInRange(2.0f));
  EXPECT_TRUE(r.IsInRange(6.0f));
  EXPECT_FALSE(r.IsInRange(6.01f));
  EXPECT_FLOAT_EQ(r.Clamp(7.0f), 6.0f);
  EXPECT_FLOAT_EQ(FloatRange(3.0f).Max(), 3.0f);
  Random::InitState(3);
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(r.IsInRange(r.RandomValueInRange()));
}

TEST(ListUtilityTest, ShuffleIsASeededPermutation) {
  // Lists with nothing to swap must come through untouched.
  std::vector<int> empty, single{7};
  ListUtility::Shuffle(empty);
  ListUtility::Shuffle(single);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(single, std::vector<int>{7});

  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  Random::InitState(42);
  ListUtility::Shuffle(a);
  // The first shuffle advanced the generator, so it is seeded again to give the second copy the
  // same draws.
  Random::InitState(42);
  ListUtility::Shuffle(b);
  EXPECT_EQ(a, b);
  // Sorting the result back to 1 to 8 shows that no element was lost or doubled.
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_NE(a, sorted);  // 1 in 40320 to be unchanged; fixed by the seed
  std::vector<int> picks{10, 20, 30};
  for (int i = 0; i < 50; ++i) EXPECT_NE(std::find(picks.begin(), picks.end(), ListUtility::GetRandomValue(picks)), picks.end());
}

TEST(ListUtilityTest, IterateVisitsTheCountTakenAtTheStart) {
  std::vector<int> list{1, 2, 3};
  std::vector<int> seen;
  ListUtility::Iterate(list, [&](int& item, size_t index) {
    // The value is copied before the push_back below, which may reallocate the list and leave item
    // dangling.
    seen.push_back(item);
    if (index == 0) {
      list.push_back(99);  // not visited
      list[2] = 30;        // read when its turn comes
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 30}));

  // The list is now 1, 2, 30, 99. Start 1 and end 3 visit indexes 1 and 2, so the end is
  // exclusive; were it a count, 99 would be seen too.
  seen.clear();
  ListUtility::Iterate(list, 1, 3, [&](int& item) { seen.push_back(item); });
  EXPECT_EQ(seen, (std::vector<int>{2, 30}));

  // The asked range reaches past the empty list, so the callback must not run; the size check at
  // the end would catch an added -1.
  std::vector<int> empty;
  ListUtility::Iterate(empty, 0, 5, [&](int&, size_t) { seen.push_back(-1); });
  std::vector<int> shrinking{1, 2, 3, 4};
  std::vector<int> visited;
  // The current size bounds the walk as well as the starting count: after two visits two elements
  // are left, and index 2 is already outside.
  ListUtility::Iterate(shrinking, [&](int& item) {
    visited.push_back(item);
    shrinking.pop_back();
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2}));
  EXPECT_EQ(seen.size(), 2u);
}

TEST(MathUtilityTest, RoundsHalvesToEven) {
  // Only exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.51 goes to
  // the nearest, 3. A float holds 1000000.5 exactly, so that case is a true half.
  struct Case {
    float value;
    int expected;
  } cases[] = {{2.5f, 2},   {3.5f, 4},   {0.5f, 0},   {1.5f, 2},   {-0.5f, 0},   {-1.5f, -2}, {-2.5f, -2},
               {2.49f, 2},  {2.51f, 3},  {-2.51f, -3}, {7.0f, 7},  {1000000.5f, 1000000}};
  for (const Case& c : cases) EXPECT_EQ(MathUtility::RoundHalfToEven(c.value), c.expected) << c.value;
}

TEST(MathUtilityTest, PerlinNoiseIsSmoothRepeatableAndInRange) {
  // The extremes start at the opposite ends of the range so that samples can pull them apart. The
  // walk is slanted, 0.01 in x and 0.003 in y a step, and crosses many noise cells in both
  // directions.
  float low = 1.0f, high = 0.0f, largestStep = 0.0f;
  float previous = MathUtility::PerlinNoise(0.0f, 0.37f);
  for (int i = 1; i <= 4000; ++i) {
    float x = i * 0.01f;
    float v = MathUtility::PerlinNoise(x, 0.37f + x * 0.3f);
    low = std::min(low, v);
    high = std::max(high, v);
    largestStep = std::max(largestStep, std::fabs(v - previous));
    previous = v;
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_LT(low, 0.3f);   // uses the range
  EXPECT_GT(high, 0.7f);
  EXPECT_LT(largestStep, 0.05f);  // no jumps between close points
  EXPECT_FLOAT_EQ(MathUtility::PerlinNoise(3.3f, -7.1f), MathUtility::PerlinNoise(3.3f, -7.1f));
  // At whole-number coordinates the gradients contribute nothing, which leaves the middle value.
  EXPECT_FLOAT_EQ(MathUtility::PerlinNoise(4.0f, 9.0f), 0.5f);
  EXPECT_NE(MathUtility::PerlinNoise(0.5f, 0.5f), MathUtility::PerlinNoise(1.5f, 0.5f));
}

TEST(VectorExtensionsTest, ChangeAndAdd) {
  using namespace VectorExtensions;
  Vector3 v{1, 2, 3};
  EXPECT_EQ(xz(v), (Vector3{1, 0, 3}));
  EXPECT_EQ(xzVector2(v), (Vector2{1, 3}));
  EXPECT_EQ(ComponentMult(v, {2, 3, 4}), (Vector3{2, 6, 12}));
  // An empty argument keeps its component, so 0 remains a value that can be written, as the
  // Vector4 case does with w.
  EXPECT_EQ(Change(v, {}, 9.0f), (Vector3{1, 9, 3}));
  EXPECT_EQ(Change(Vector2{1, 2}, 5.0f), (Vector2{5, 2}));
  EXPECT_EQ(Change(Vector4{1, 2, 3, 4}, {}, {}, {}, 0.0f), (Vector4{1, 2, 3, 0}));
  EXPECT_EQ(Add(v, 1.0f, {}, -3.0f), (Vector3{2, 2, 0}));
  EXPECT_EQ(Add(Vector2{1, 1}, {}, 2.0f), (Vector2{1, 3}));
  EXPECT_EQ(ColorExtensions::Change(Color(1, 1, 1, 1), {}, {}, {}, 0.5f), Color(1, 1, 1, 0.5f));
}

TEST(QuaternionUtilTest, Rotations) {
  using namespace QuaternionUtil;
  Quaternion q = Quaternion::Euler(10, 20, 30);
  // A quaternion and its negative describe the same rotation, so the shortest rotation between
  // them must be none at all.
  Quaternion flipped = Multiply(q, -1.0f);
  EXPECT_NEAR(Quaternion::Angle(ShortestRotation(q, flipped), Quaternion::identity()), 0.0f, 0.01f);
  Quaternion r = Quaternion::Euler(0, 90, 0);
  // The target comes first and the start second; the result is applied on the left, so delta * q
  // arrives at r.
  Quaternion delta = ShortestRotation(r, q);
  EXPECT_NEAR(Quaternion::Angle(delta * q, r), 0.0f, 0.05f);

  // A quarter turn a second about y, integrated over a second.
  Quaternion turning = Quaternion::identity();
  // The rate is in radians a second, while eulerAngles is read in degrees.
  Vector3 w{0, Mathf::PI * 0.5f, 0};
  for (int i = 0; i < 1000; ++i) turning = IntegrateRotation(turning, w, 0.001f);
  EXPECT_NEAR(turning.eulerAngles().y, 90.0f, 0.1f);
  // The two conversions undo each other only when both use the same orientation.
  Vector3 back = DerivToAngVel(turning, AngVelToDeriv(turning, w));
  EXPECT_NEAR(back.y, w.y, 1e-4f);
  // A zero quaternion has no length to normalize by and must come back unchanged, not as NaN.
  EXPECT_EQ(IntegrateRotation(Quaternion(0, 0, 0, 0), w, 0.1f), Quaternion(0, 0, 0, 0));
}

// Adds nothing to HeadlessScene; it also serves the transform, tween and rectangle tests.
class SmoothDampTest : public HeadlessScene {};

TEST_F(SmoothDampTest, SmoothedRotationsTakeTheShortWay) {
  using namespace QuaternionUtil;
  // The damping helpers take their step from this global, so it is set before the first call.
  Time::deltaTime = 1.0f / 60.0f;
  Vector3 velocity;
  Vector3 e = SmoothDampEuler({0, 350, 0}, {0, 10, 0}, velocity, 0.2f);
  EXPECT_GT(e.y, 350.0f);  // up through 360, not down through 180
  // The derivative carries the motion from call to call and starts at rest. The 300 steps of 1/60
  // make 5 seconds, fifty times the smoothing time, enough to settle.
  Quaternion current = Quaternion::Euler(0, 350, 0), target = Quaternion::Euler(0, 10, 0), deriv(0, 0, 0, 0);
  for (int i = 0; i < 300; ++i) current = SmoothDamp(current, target, deriv, 0.1f);
  EXPECT_NEAR(Quaternion::Angle(current, target), 0.0f, 0.1f);
  Vector3 eulerVelocity;
  Quaternion viaEuler = Quaternion::Euler(0, 350, 0);
  for (int i = 0; i < 300; ++i) viaEuler = SmoothDampQuaternion(viaEuler, target, eulerVelocity, 0.1f);
  EXPECT_NEAR(Quaternion::Angle(viaEuler, target), 0.0f, 0.1f);
  Time::deltaTime = 0.0f;
  Quaternion still = SmoothDamp(current, Quaternion::identity(), deriv, 0.1f);
  EXPECT_EQ(still, current);  // no game time: no step and no division by zero
}

TEST_F(SmoothDampTest, TransformHelpers) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", &root->transform());
  auto* b = GameObject::Create("b", &a->transform());
  auto* c = GameObject::Create("c", &root->transform());
  root->SetTag("Coin");
  b->SetTag("Coin");
  c->SetTag("Coin");
  c->SetActive(false);
  // The search includes the root itself and goes below a, which has no tag, to reach b. The last
  // argument decides whether the inactive c is listed.
  EXPECT_EQ(TransformExtension::GetChildrenByTag(root->transform(), "Coin", false),
            (std::vector<Transform*>{&root->transform(), &b->transform()}));
  EXPECT_EQ(TransformExtension::GetChildrenByTag(*root, "Coin", true), (std::vector<GameObject*>{root, b, c}));
  // Only direct children are listed, so b is left out, but the inactive c counts.
  EXPECT_EQ(TransformExtension::GetChildren(root->transform()), (std::vector<Transform*>{&a->transform(), &c->transform()}));
  // With the root at height 1, local 2 is world 3 and world 5 is local 4.
  root->transform().SetPosition({0, 1, 0});
  TransformExtension::SetLocalY(a->transform(), 2.0f);
  EXPECT_FLOAT_EQ(a->transform().position().y, 3.0f);
  TransformExtension::SetY(a->transform(), 5.0f);
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, 4.0f);
  EXPECT_FLOAT_EQ(TransformExtension::Distance(*root, *a), 4.0f);
  // From (0, 5, 0) to (3, 5, 4) the offsets are 3, 0 and 4, hence 5.
  EXPECT_FLOAT_EQ(TransformExtension::Distance(a->transform(), Vector3{3, 5, 4}), 5.0f);
  TransformExtension::SetActive(a->transform(), false);
  EXPECT_FALSE(b->activeInHierarchy());
  struct Tag : Component {};
  Tag* first = AddComponentIfNeeded<Tag>(*root);
  EXPECT_EQ(AddComponentIfNeeded<Tag>(*root), first);
}

TEST_F(SmoothDampTest, NumberAnimationCallsBackWithEveryNewValue) {
  std::vector<int> values;
  CustomDoTweenExtensions::DONumberAnimate(0, 5, 1.0f, [&](int v) { values.push_back(v); });
  for (int i = 0; i < 20; ++i) DOTween::ManualUpdate(0.05f, 0.05f);
  // Twenty steps yield five calls: the starting 0 and frames that leave the whole number unchanged
  // are not reported.
  EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5}));
  std::string text;
  CustomDoTweenExtensions::DONumberTextAnimate([&](const std::string& s) { text = s; }, 10, 20, 1.0f);
  DOTween::ManualUpdate(0.5f, 0.5f);
  EXPECT_EQ(text, "15");
}

TEST(CustomDoTweenExtensionsTest, TextIsWrittenOverTheOldOne) {
  using CustomDoTweenExtensions::ScrambleMode;
  using CustomDoTweenExtensions::TextAt;
  EXPECT_EQ(TextAt("abcdef", "XYZ", 0.0f, false, ScrambleMode::None, ""), "abcdef");
  // 0.34 of three characters is 1.02, so one new character covers the first old one. At the end
  // the old tail goes too, giving XYZ and not XYZdef.
  EXPECT_EQ(TextAt("abcdef", "XYZ", 0.34f, false, ScrambleMode::None, ""), "Xbcdef");
  EXPECT_EQ(TextAt("abcdef", "XYZ", 1.0f, false, ScrambleMode::None, ""), "XYZ");
  // A tag counts as one whole, zero-width piece; multi-byte characters are never cut.
  EXPECT_EQ(TextAt("", "<b>加载</b>中", 0.34f, true, ScrambleMode::None, ""), "<b>加");
  // Without rich text the tags are plain characters: half of nine gives four, and the cut falls
  // after the a.
  EXPECT_EQ(TextAt("", "<b>ab</b>", 0.5f, false, ScrambleMode::None, ""), "<b>a");
  // Two of five characters are settled; the other three are random digits, so only their kind and
  // the length can be checked.
  std::string scrambled = TextAt("", "12345", 0.4f, false, ScrambleMode::Numerals, "");
  ASSERT_EQ(scrambled.size(), 5u);
  EXPECT_EQ(scrambled.substr(0, 2), "12");
  EXPECT_TRUE(std::all_of(scrambled.begin(), scrambled.end(), [](char ch) { return ch >= '0' && ch <= '9'; }));
}

TEST_F(SmoothDampTest, RectTransformEdges) {
  auto* rt = GameObject::Create("panel")->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 100};
  Vector2 upperRight = rt->offsetMax();
  RectTransformExtensions::SetLeft(*rt, -150.0f);
  RectTransformExtensions::SetBottom(*rt, -40.0f);
  EXPECT_FLOAT_EQ(RectTransformExtensions::GetLeft(*rt), -150.0f);
  EXPECT_FLOAT_EQ(RectTransformExtensions::GetBottom(*rt), -40.0f);
  EXPECT_EQ(rt->offsetMax(), upperRight);  // the other corner stays
  RectTransformExtensions::SetRight(*rt, 30.0f);
  RectTransformExtensions::SetTop(*rt, 10.0f);
  EXPECT_FLOAT_EQ(RectTransformExtensions::GetRight(*rt), -30.0f);  // raw, not negated back
  EXPECT_FLOAT_EQ(RectTransformExtensions::GetTop(*rt), -10.0f);
  // The width is -30 - (-150) = 120 and the height -10 - (-40) = 30, so the given scale makes a
  // world rectangle of 240 by 15.
  Rect world = RectTransformExtensions::GetWorldRect(*rt, {2.0f, 0.5f});
  EXPECT_FLOAT_EQ(world.width, 2.0f * rt->rect().width);
  EXPECT_FLOAT_EQ(world.height, 0.5f * rt->rect().height);
  EXPECT_FLOAT_EQ(rt->rect().width, 120.0f);
}
