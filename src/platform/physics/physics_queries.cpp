// Ray and sphere casts against the colliders in the world, filtered by layer mask and trigger flag.
#include <algorithm>

#include "platform/physics/physics_world.h"

namespace engine {

namespace {

// Casts farther than this are clamped: Bullet loses precision on astronomically long rays.
constexpr float MaxQueryDistance = 1e4f;

struct QueryFilter {
  const PhysicsWorld& world;
  int layerMask;
  bool hitTriggers;

  // Cheap early test on the broadphase object; compound bodies are judged per child later.
  bool Admits(const btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ColliderProxy* single = object->getUserIndex() == ColliderTag ? world.Resolve(object, -1) : nullptr;
    return !single || Admits(*single);
  }
  bool Admits(const ColliderProxy& c) const {
    return (layerMask & (1 << c.layer)) != 0 && (hitTriggers || !c.trigger);
  }
};

struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(QueryFilter filter, btVector3 from, btVector3 to, float length, bool nearestOnly,
               std::vector<RaycastHit>& hits)
      : _filter(filter), _from(from), _to(to), _length(length), _nearestOnly(nearestOnly), _hits(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.Admits(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = _filter.world.Resolve(r.m_collisionObject, child);
    if (!c || !_filter.Admits(*c) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = FromBt(_from.lerp(_to, r.m_hitFraction));
    hit.normal = FromBt(normal.normalized());
    hit.distance = r.m_hitFraction * _length;
    hit.collider = c->collider;
    m_collisionObject = r.m_collisionObject;
    if (_nearestOnly) {
      _hits.clear();
      m_closestHitFraction = r.m_hitFraction;
    }
    _hits.push_back(hit);
    return m_closestHitFraction;
  }
  QueryFilter _filter;
  btVector3 _from, _to;
  float _length;
  bool _nearestOnly;
  std::vector<RaycastHit>& _hits;
};

struct SweepQueryCollector : btCollisionWorld::ConvexResultCallback {
  SweepQueryCollector(QueryFilter filter, float length, bool nearestOnly, std::vector<RaycastHit>& hits)
      : _filter(filter), _length(length), _nearestOnly(nearestOnly), _hits(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.Admits(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = _filter.world.Resolve(r.m_hitCollisionObject, child);
    // Colliders the sphere already overlaps at its start are not hits, as in the engine.
    if (!c || !_filter.Admits(*c) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = FromBt(r.m_hitPointLocal);
    hit.normal = FromBt(normal.normalized());
    hit.distance = r.m_hitFraction * _length;
    hit.collider = c->collider;
    if (_nearestOnly) {
      _hits.clear();
      m_closestHitFraction = r.m_hitFraction;
    }
    _hits.push_back(hit);
    return m_closestHitFraction;
  }
  QueryFilter _filter;
  float _length;
  bool _nearestOnly;
  std::vector<RaycastHit>& _hits;
};

bool HitsTriggers(QueryTriggerInteraction triggers) {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

int CopyNearest(std::vector<RaycastHit>& hits, std::span<RaycastHit> results, std::vector<RaycastHit>* all) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (all) *all = hits;
  size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  return static_cast<int>(all ? hits.size() : n);
}

}  // namespace

int PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                          std::span<RaycastHit> results, std::vector<RaycastHit>* all) {
  _hits.clear();
  RefreshLayers();
  float length = std::min(maxDistance, MaxQueryDistance);
  if (length <= 0.0f || ray.direction.sqrMagnitude() < 0.5f) return CopyNearest(_hits, results, all);
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
  bool nearestOnly = !all && results.size() == 1;
  RayCollector collector({*this, layerMask, HitsTriggers(triggers)}, from, to, length, nearestOnly, _hits);
  _world->rayTest(from, to, collector);
  return CopyNearest(_hits, results, all);
}

int PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, std::span<RaycastHit> results) {
  _hits.clear();
  RefreshLayers();
  float length = std::min(maxDistance, MaxQueryDistance);
  Vector3 dir = direction.normalized();
  if (length <= 0.0f || radius <= 0.0f || dir.sqrMagnitude() < 0.5f) return 0;
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  SweepQueryCollector collector({*this, layerMask, HitsTriggers(triggers)}, length, results.size() == 1, _hits);
  _world->convexSweepTest(&sphere, from, to, collector);
  return CopyNearest(_hits, results, nullptr);
}

}  // namespace engine
