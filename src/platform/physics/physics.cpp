/*
 * Static front for the shared PhysicsWorld: calls go on to PhysicsWorld::Get(), with small checks
 * and result handling added here. The casts differ mainly in where hits land: single-hit forms
 * pass a buffer of one, RaycastAll a growing vector, and the NonAlloc forms the caller's span. The
 * trigger default is kept in this class and not in the world.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace engine {

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit nearest;
  // With room for one, the world's nearest-first list shrinks to the nearest hit. The local buffer
  // lets `hit` be null and leaves the caller's value alone on a miss.
  bool found = PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, triggers, {&nearest, 1}, nullptr) > 0;
  if (found && hit) *hit = nearest;
  return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> all;
  // The empty span sets no limit here: hits go to the vector instead, which grows as needed.
  PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, triggers, {}, &all);
  return all;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, triggers, results, nullptr);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit nearest;
  bool found = PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers,
                                              {&nearest, 1}) > 0;
  // As in Raycast, `hit` is written on success only.
  if (found && hit) *hit = nearest;
  return found;
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers, results);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { PhysicsWorld::Get().SetIgnoreCollision(a, b, ignore); }
// A null collider is in no ignored pair, so the answer is false without asking the world.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) { return a && b && PhysicsWorld::Get().IsIgnored(a, b); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Get().SetIgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // Layers outside 0..31 have no place in the matrix and count as not ignored.
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
  return PhysicsWorld::Get().IsLayerIgnored(layerA, layerB);
}

void Physics::Simulate(float step) { PhysicsWorld::Get().Simulate(step); }
void Physics::Install() { PhysicsWorld::Get().Install(); }
uint64_t Physics::QueryRevision() { return PhysicsWorld::Get().QueryRevision(); }
bool Physics::AnyColliderOn(int layerMask) { return PhysicsWorld::Get().AnyColliderOn(layerMask); }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

void Physics::Reset() {
  PhysicsWorld::Get().Reset();
  // The world's reset does not reach this flag, which would otherwise carry over into the next
  // run.
  queriesHitTriggers = true;
}

}  // namespace engine
