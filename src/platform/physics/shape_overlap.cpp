/*
 * Answers overlap questions for boxes and spheres straight from their half extents, radii and
 * frames. ShapesOverlap picks the test by shape kind: separating axes for two boxes, distance to
 * the box in its own frame for a sphere and a box, distance between centres for two spheres. It
 * takes whatever is not a box for a sphere, so a shape must pass IsBoxOrSphere first.
 * SweptBoxStaysApart applies the axis idea to a box in motion; its false only means that no tested
 * axis proved a gap.
 */
#include "platform/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsBox(const btCollisionShape& shape) { return shape.getShapeType() == BOX_SHAPE_PROXYTYPE; }
btVector3 HalfOf(const btCollisionShape& box) { return static_cast<const btBoxShape&>(box).getHalfExtentsWithMargin(); }
btScalar RadiusOf(const btCollisionShape& sphere) { return static_cast<const btSphereShape&>(sphere).getRadius(); }

bool SphereOverlapsBox(const btVector3& centre, btScalar radius, const btTransform& frame, const btVector3& half) {
  btVector3 p = frame.invXform(centre);
  // How far the centre lies beyond the faces on each axis, zero between them: centre (3, 0, 0)
  // against half extents (1, 1, 1) gives (2, 0, 0), so radius 2 just touches.
  btVector3 outside(std::max(std::fabs(p.x()) - half.x(), btScalar(0)), std::max(std::fabs(p.y()) - half.y(), btScalar(0)),
                    std::max(std::fabs(p.z()) - half.z(), btScalar(0)));
  return outside.length2() <= radius * radius;
}

// The separating axis test of two oriented boxes: their 3 + 3 face normals and 9 edge cross products.
bool BoxesOverlap(const btTransform& frameA, const btVector3& a, const btTransform& frameB, const btVector3& b) {
  const btMatrix3x3& ra = frameA.getBasis();
  btMatrix3x3 r = ra.transposeTimes(frameB.getBasis());  // B's axes in A's frame, as columns
  btVector3 t = (frameB.getOrigin() - frameA.getOrigin()) * ra;  // B's centre in A's frame
  // A little slack keeps the cross products of near-parallel edges from reporting false gaps.
  btMatrix3x3 absR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    if (std::fabs(t[i]) > a[i] + b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2]) return false;
  // B's face normals: t is in A's frame, so it is projected on column j of r first.
  for (int j = 0; j < 3; ++j) {
    btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(along) > a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j] + b[j]) return false;
  }
  // The axis is A's edge i crossed with B's edge j. In A's frame its component i is zero, which
  // leaves two terms in each sum; it is not normalised, but both sides scale alike.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      btScalar reachA = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      btScalar reachB = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
    }
  }
  return true;
}

}  // namespace

bool IsBoxOrSphere(const btCollisionShape& shape) {
  return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& frameA, const btCollisionShape& b,
                   const btTransform& frameB) {
  if (IsBox(a) && IsBox(b)) return BoxesOverlap(frameA, HalfOf(a), frameB, HalfOf(b));
  if (IsBox(a)) return SphereOverlapsBox(frameB.getOrigin(), RadiusOf(b), frameA, HalfOf(a));
  if (IsBox(b)) return SphereOverlapsBox(frameA.getOrigin(), RadiusOf(a), frameB, HalfOf(b));
  btScalar reach = RadiusOf(a) + RadiusOf(b);
  return (frameA.getOrigin() - frameB.getOrigin()).length2() <= reach * reach;
}

bool SweptBoxStaysApart(const btVector3& halfA, const btTransform& fromA, const btVector3& move, const btVector3& halfB,
                        const btTransform& frameB, btScalar slack) {
  const btMatrix3x3& ra = fromA.getBasis();
  const btMatrix3x3& rb = frameB.getBasis();
  btVector3 gap = frameB.getOrigin() - fromA.getOrigin();
  auto apartAlong = [&](const btVector3& axis) {
    // Axes are not unit length, so the slack is scaled to match the other projections.
    btScalar length = axis.length();
    if (length < btScalar(1e-6)) return false;  // parallel edges: their faces decide
    btScalar reach = slack * length;
    for (int i = 0; i < 3; ++i)
      reach += halfA[i] * std::fabs(ra.getColumn(i).dot(axis)) + halfB[i] * std::fabs(rb.getColumn(i).dot(axis));
    // The projected gap changes linearly, so both ends beyond reach on the same side cover the
    // whole move. With reach 2, a start of 5 and an end of -5 means the box passed through.
    btScalar start = gap.dot(axis), end = start - move.dot(axis);
    return (start > reach && end > reach) || (start < -reach && end < -reach);
  };
  // The swept box's own faces and edges add the crosses of the move with either box's axes.
  for (int i = 0; i < 3; ++i)
    if (apartAlong(ra.getColumn(i)) || apartAlong(rb.getColumn(i)) || apartAlong(move.cross(ra.getColumn(i))) ||
        apartAlong(move.cross(rb.getColumn(i))))
      return true;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (apartAlong(ra.getColumn(i).cross(rb.getColumn(j)))) return true;
  return false;
}

}  // namespace engine
