/*
 * Turns an image's fields into one of three painter calls: a fan for a partial fill, a textured
 * quad for a sprite, or a box with rounded corners for plain colour. Fill shapes are built in the
 * rect's own space by FillPolygon and mapped to the canvas only afterwards.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/ui/ui_painter.h"

namespace engine {

namespace {

float OriginDegrees(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -90;
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
  }
  return 90;
}

// Where a ray from the centre at `degrees` leaves the rect.
Vector2 BorderPoint(const Rect& r, float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  float cx = std::cos(a), sy = std::sin(a);
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // A ray parallel to an edge pair never meets it; the huge distance makes the other axis win the
  // minimum below.
  float tx = std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f;
  float ty = std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : 1e30f;
  // The nearer crossing is the border: in a 100x50 rect at 0 degrees tx is 50, so the point is the
  // centre plus (50, 0).
  float t = std::min(tx, ty);
  return r.center() + Vector2{cx * t, sy * t};
}

// Border points alone would cut straight across the rect's corners, so the corners passed by the
// sweep are inserted between them. In a square, 0.25 clockwise from Top gives the centre, top
// middle, top-right corner and right middle.
void RadialFan(const Rect& r, FillOrigin origin, float amount, bool clockwise, std::vector<Vector2>& fan) {
  float start = OriginDegrees(origin);
  float sweep = amount * 360.0f;
  float dir = clockwise ? -1.0f : 1.0f;
  Vector2 c = r.center();
  fan.push_back(c);
  fan.push_back(BorderPoint(r, start));
  // The corners inside the sweep, in sweep order.
  struct Corner {
    float along;
    Vector2 p;
  };
  Corner corners[4];
  Vector2 pts[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
  for (int i = 0; i < 4; ++i) {
    float deg = std::atan2(pts[i].y - c.y, pts[i].x - c.x) * Mathf::Rad2Deg;
    // Degrees travelled from the start to this corner, in the sweep's direction. Clockwise from
    // 90, a corner at 45 gives 45 + 720 = 765, which wraps to 45; the 720 keeps fmod's input
    // positive.
    float along = std::fmod((deg - start) * dir + 720.0f, 360.0f);
    corners[i] = {along, pts[i]};
  }
  std::sort(std::begin(corners), std::end(corners), [](const Corner& a, const Corner& b) { return a.along < b.along; });
  for (const Corner& k : corners)
    if (k.along > 0 && k.along < sweep) fan.push_back(k.p);
  fan.push_back(BorderPoint(r, start + dir * sweep));
}

}  // namespace

void Image::FillPolygon(const Rect& r, FillMethod method, FillOrigin origin, float amount, bool clockwise,
                        std::vector<Vector2>& out) {
  out.clear();
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
  switch (method) {
    case FillMethod::Horizontal: {
      float w = r.width * amount;
      // Only Right anchors the fill at the far edge: 200 wide at 0.25 is a strip of 50 starting at
      // r.x + 150. Other origins fill from the left.
      float x = origin == FillOrigin::Right ? r.x + r.width - w : r.x;
      out.insert(out.end(), {{x, r.y}, {x + w, r.y}, {x + w, r.y + r.height}, {x, r.y + r.height}});
      return;
    }
    case FillMethod::Vertical: {
      float h = r.height * amount;
      float y = origin == FillOrigin::Top ? r.y + r.height - h : r.y;
      out.insert(out.end(), {{r.x, y}, {r.x + r.width, y}, {r.x + r.width, y + h}, {r.x, y + h}});
      return;
    }
    case FillMethod::Radial360:
      RadialFan(r, origin, amount, clockwise, out);
      return;
  }
}

void Image::Paint(UIPainter& painter, const Rect& rect, const Affine2D& toCanvas, float alpha) {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
  if (c.a <= 0) return;
  // A full amount needs no cutting and falls through to the plain paths below.
  if (type == ImageType::Filled && fillAmount < 1) {
    static thread_local std::vector<Vector2> fan, uvs;
    FillPolygon(rect, fillMethod, fillOrigin, fillAmount, fillClockwise, fan);
    uvs.clear();
    // A sprite (a ring, a bar) is cut by the fill, not stretched by it.
    for (Vector2& p : fan) {
      // The UV must be taken before the next line overwrites p with its canvas position.
      if (sprite && rect.width > 0 && rect.height > 0) uvs.push_back({(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height});
      p = toCanvas.Apply(p);
    }
    painter.Fan(fan, uvs, sprite, c);
    return;
  }
  if (sprite) {
    Rect r = rect;
    if (preserveAspect && sprite->height() > 0 && r.height > 0) {
      float aspect = static_cast<float>(sprite->width()) / sprite->height();
      // A box wider than the sprite is narrowed and centred: a 200x100 sprite in a 300x100 box
      // becomes 200 wide, shifted by 50. Otherwise the height shrinks the same way.
      if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
      } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
      }
    }
    Vector2 corners[4] = {toCanvas.Apply(r.min()), toCanvas.Apply({r.x, r.y + r.height}), toCanvas.Apply(r.max()),
                          toCanvas.Apply({r.x + r.width, r.y})};
    painter.Textured(sprite, corners, c);
    return;
  }
  painter.Box(rect, toCanvas, cornerRadius, c);
}

}  // namespace engine
