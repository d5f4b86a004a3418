#pragma once
// Internal to the physics facility: exact sweeps of a moving sphere against a box or a sphere, which
// answer the casts the game makes far faster than Bullet's general convex sweep.
#include <btBulletDynamicsCommon.h>

namespace engine {

// Where a sweep first touches its target, on the target's surface.
struct SweepContact {
  btScalar fraction = 1;      // of the sweep, in (0, 1]
  btVector3 point{0, 0, 0};   // world space, on the target's surface
  btVector3 normal{0, 0, 0};  // world space, from the target towards the sphere
};

// A sphere of `radius` moving from `from` by `delta` against the box of half extents `half` at `frame`.
// False when it misses, or when it overlaps the box already at the start.
bool SweepSphereAgainstBox(const btVector3& from, const btVector3& delta, btScalar radius, const btTransform& frame,
                           const btVector3& half, SweepContact& contact);
// The same against a sphere of `targetRadius` centred at `centre`.
bool SweepSphereAgainstSphere(const btVector3& from, const btVector3& delta, btScalar radius, const btVector3& centre,
                              btScalar targetRadius, SweepContact& contact);

}  // namespace engine
