#include "platform/physics/sphere_sweep.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// First time in [0, 1] at which o + t d comes within r of c (0 when it starts there).
bool EnterSphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
  btVector3 m = o - c;
  btScalar b = m.dot(d), cc = m.length2() - r * r;
  if (cc > 0 && b > 0) return false;  // outside and moving away
  btScalar a = d.length2();
  btScalar disc = b * b - a * cc;
  if (disc < 0 || a <= 0) return false;
  t = std::max((-b - std::sqrt(disc)) / a, btScalar(0));
  return t <= 1;
}

// First time the path comes within r of the box edge through corner c along `axis`, between the
// edge's two corners (the corner spheres cover its ends).
bool EnterEdge(const btVector3& o, const btVector3& d, const btVector3& c, int axis, btScalar halfLength, btScalar r,
               btScalar& t) {
  int i = (axis + 1) % 3, j = (axis + 2) % 3;
  btScalar mi = o[i] - c[i], mj = o[j] - c[j];
  btScalar a = d[i] * d[i] + d[j] * d[j];
  if (a <= btScalar(1e-12)) return false;  // running along the edge: only the corners can be met
  btScalar b = mi * d[i] + mj * d[j], cc = mi * mi + mj * mj - r * r;
  if (cc > 0 && b > 0) return false;
  btScalar disc = b * b - a * cc;
  if (disc < 0) return false;
  t = std::max((-b - std::sqrt(disc)) / a, btScalar(0));
  return t <= 1 && std::fabs(o[axis] + d[axis] * t) <= halfLength;
}

// The edge capsule from corner c along `axis` to the opposite corner, kept when nearer than `best`.
void EnterEdgeCapsule(const btVector3& o, const btVector3& d, const btVector3& c, int axis, const btVector3& half,
                      btScalar r, btScalar& best) {
  btVector3 other = c;
  other[axis] = -other[axis];
  btScalar t;
  if (EnterEdge(o, d, c, axis, half[axis], r, t)) best = std::min(best, t);
  if (EnterSphere(o, d, c, r, t)) best = std::min(best, t);
  if (EnterSphere(o, d, other, r, t)) best = std::min(best, t);
}

// The sweep in the box's own frame: first time the path enters the box rounded by r (the classic
// moving sphere against box: slab test on the box grown by r, then the edge capsules of the region
// the path enters through).
bool SweepLocal(const btVector3& o, const btVector3& d, btScalar r, const btVector3& half, btScalar& t) {
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    btScalar extent = half[i] + r;
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (std::fabs(o[i]) > extent) return false;
      continue;
    }
    btScalar t1 = (-extent - o[i]) / d[i], t2 = (extent - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  btVector3 p = o + d * enter;
  unsigned below = 0, above = 0;
  for (int i = 0; i < 3; ++i) {
    if (p[i] < -half[i]) below |= 1u << i;
    if (p[i] > half[i]) above |= 1u << i;
  }
  unsigned outside = below | above;
  if (std::popcount(outside) <= 1) {
    t = enter;  // through a face
    return true;
  }
  btVector3 corner(above & 1 ? half.x() : -half.x(), above & 2 ? half.y() : -half.y(),
                   above & 4 ? half.z() : -half.z());
  btScalar best = 2;
  if (std::popcount(outside) == 2) {
    int along = std::countr_zero(~outside & 7u);
    EnterEdgeCapsule(o, d, corner, along, half, r, best);
  } else {
    for (int axis = 0; axis < 3; ++axis) EnterEdgeCapsule(o, d, corner, axis, half, r, best);
  }
  t = best;
  return best <= 1;
}

}  // namespace

bool SweepSphereAgainstBox(const btVector3& from, const btVector3& delta, btScalar radius, const btTransform& frame,
                           const btVector3& half, SweepContact& contact) {
  const btMatrix3x3& basis = frame.getBasis();
  btVector3 o = frame.invXform(from);
  btVector3 d = delta * basis;  // the basis transposed: into the box frame
  auto closest = [&half](const btVector3& p) {
    return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                     std::clamp(p.z(), -half.z(), half.z()));
  };
  // A box the sphere already overlaps is no hit.
  if ((o - closest(o)).length2() <= radius * radius) return false;
  btScalar t;
  if (!SweepLocal(o, d, radius, half, t) || t <= 0) return false;
  btVector3 centre = o + d * t;
  btVector3 surface = closest(centre);
  btVector3 normal = centre - surface;
  btScalar length = normal.length();
  normal = length > btScalar(1e-6) ? normal / length : -d.normalized();
  contact.fraction = t;
  contact.point = frame * surface;
  contact.normal = basis * normal;
  return true;
}

bool SweepSphereAgainstSphere(const btVector3& from, const btVector3& delta, btScalar radius, const btVector3& centre,
                              btScalar targetRadius, SweepContact& contact) {
  btScalar reach = radius + targetRadius;
  if ((from - centre).length2() <= reach * reach) return false;
  btScalar t;
  if (!EnterSphere(from, delta, centre, reach, t) || t <= 0) return false;
  btVector3 normal = (from + delta * t - centre).normalized();
  contact.fraction = t;
  contact.point = centre + normal * targetRadius;
  contact.normal = normal;
  return true;
}

}  // namespace engine
