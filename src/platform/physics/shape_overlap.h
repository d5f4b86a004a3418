#pragma once
// Internal to the physics facility: whether two boxes or spheres overlap, for trigger pairs, which
// need a yes or no rather than Bullet's contact manifolds.
#include <btBulletDynamicsCommon.h>

namespace engine {

// True for the shapes ShapesOverlap answers for: boxes and spheres.
bool IsBoxOrSphere(const btCollisionShape& shape);
// Whether the two shapes (boxes with their margin, or spheres) at their frames touch or overlap.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& frameA, const btCollisionShape& b,
                   const btTransform& frameB);

// True when a box (half extents `halfA`) moved by `move` from `fromA` without turning stays more than
// `slack` away from the box `halfB` at `frameB` all along: some axis separates them throughout.
bool SweptBoxStaysApart(const btVector3& halfA, const btTransform& fromA, const btVector3& move, const btVector3& halfB,
                        const btTransform& frameB, btScalar slack);

}  // namespace engine
