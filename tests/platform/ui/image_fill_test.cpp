/*
 * Checks the polygons that partly filled images produce, by measuring them instead of comparing
 * exact vertices. Fill requests one polygon, Area gives its size, and FanContains reads the same
 * points as triangles around the first one to tell whether a spot is covered. The area alone would
 * accept a fill that starts at the wrong edge or turns the wrong way, so the tests pair it with
 * points that must be in or out. y grows upwards, so Top is the high-y edge.
 */
#include <gtest/gtest.h>

#include "platform/ui/image.h"

using namespace engine;

namespace {

std::vector<Vector2> Fill(const Rect& r, FillMethod method, FillOrigin origin, float amount, bool clockwise) {
  std::vector<Vector2> fan{{-1, -1}};  // stale content must not survive
  Image::FillPolygon(r, method, origin, amount, clockwise, fan);
  return fan;
}

float Area(const std::vector<Vector2>& p) {
  float a = 0;
  // Shoelace formula: the cross products add up to twice the signed area, and the modulo joins the
  // last point to the first. The absolute value on return makes the winding direction irrelevant.
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) * 0.5f;
}

// Inside one of the fan's triangles (p0, pi, pi+1).
bool FanContains(const std::vector<Vector2>& fan, Vector2 q) {
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    float d1 = cross(fan[0], fan[i], q), d2 = cross(fan[i], fan[i + 1], q), d3 = cross(fan[i + 1], fan[0], q);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    // Only mixed signs mean outside, so both windings work and a point exactly on an edge counts
    // as inside.
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST(RadialFill, FanCoversTheSweptPartOfTheBox) {
  const Rect box{0, 0, 100, 100};
  struct Case {
    float amount;
    FillOrigin origin;
    bool clockwise;
    float area;        // fraction of the box
    // An eighth clockwise from the top is the triangle (50,50), (50,100), (100,100): {60, 95} lies
    // in it, {95, 60} below its diagonal.
    Vector2 inside, outside;
  } cases[] = {
      {0.125f, FillOrigin::Top, true, 0.125f, {60, 95}, {95, 60}},
      {0.25f, FillOrigin::Top, true, 0.25f, {75, 75}, {25, 75}},
      {0.25f, FillOrigin::Top, false, 0.25f, {25, 75}, {75, 75}},
      {0.5f, FillOrigin::Left, true, 0.5f, {50, 75}, {50, 25}},
      {0.5f, FillOrigin::Bottom, true, 0.5f, {25, 50}, {75, 50}},
      {0.75f, FillOrigin::Top, true, 0.75f, {25, 25}, {25, 75}},
      {1.0f, FillOrigin::Right, false, 1.0f, {1, 1}, {200, 200}},
  };
  for (const Case& c : cases) {
    auto fan = Fill(box, FillMethod::Radial360, c.origin, c.amount, c.clockwise);
    SCOPED_TRACE(testing::Message() << "amount " << c.amount << " origin " << static_cast<int>(c.origin)
                                    << (c.clockwise ? " cw" : " ccw"));
    EXPECT_NEAR(Area(fan), c.area * 10000, 1.0f);
    EXPECT_TRUE(FanContains(fan, c.inside));
    EXPECT_FALSE(FanContains(fan, c.outside));
  }
  EXPECT_TRUE(Fill(box, FillMethod::Radial360, FillOrigin::Top, 0, true).empty());
  EXPECT_NEAR(Area(Fill(box, FillMethod::Radial360, FillOrigin::Top, 7, true)), 10000, 1.0f)
      << "amounts are clamped";
}

TEST(RadialFill, FollowsAnOffsetNonSquareBox) {
  const Rect box{100, 200, 300, 100};  // centre (250, 250)
  auto fan = Fill(box, FillMethod::Radial360, FillOrigin::Top, 0.5f, true);
  EXPECT_NEAR(Area(fan), 15000, 1.0f);
  EXPECT_TRUE(FanContains(fan, {390, 210}));
  EXPECT_FALSE(FanContains(fan, {110, 290}));
}

TEST(LinearFill, HorizontalAndVerticalFromEitherEnd) {
  const Rect box{0, 0, 100, 50};
  auto left = Fill(box, FillMethod::Horizontal, FillOrigin::Left, 0.3f, true);
  auto right = Fill(box, FillMethod::Horizontal, FillOrigin::Right, 0.3f, true);
  auto top = Fill(box, FillMethod::Vertical, FillOrigin::Top, 0.5f, true);
  // 0.3 of 100 is 30 wide, times the height of 50.
  EXPECT_NEAR(Area(left), 1500, 0.01f);
  EXPECT_TRUE(FanContains(left, {10, 25}));
  EXPECT_FALSE(FanContains(left, {90, 25}));
  EXPECT_TRUE(FanContains(right, {90, 25}));
  EXPECT_TRUE(FanContains(top, {50, 40}));
  EXPECT_FALSE(FanContains(top, {50, 10}));
}

}  // namespace
