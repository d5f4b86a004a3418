// Ray and sphere casts against the colliders in the world, filtered by layer mask and trigger flag.
#include <algorithm>
#include <cmath>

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

// What ray and sphere casts share: which hits count, how they are reported, and keeping only the
// nearest when one result is wanted.
struct HitRecorder {
  QueryFilter filter;
  float length;
  bool nearestOnly;
  std::vector<RaycastHit>& hits;

  // False when the hit does not count; `closestFraction` is the callback's own, narrowed for nearest-only.
  bool Record(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shapeInfo, btScalar fraction,
              const btVector3& point, const btVector3& normal, bool normalInWorldSpace, btScalar& closestFraction) {
    int child = shapeInfo ? shapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = filter.world.Resolve(object, child);
    // Colliders the cast already overlaps at its start are not hits, as in the engine.
    if (!c || !filter.Admits(*c) || fraction <= 0.0f) return false;
    btVector3 worldNormal = normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    RaycastHit hit;
    hit.point = FromBt(point);
    hit.normal = FromBt(worldNormal.normalized());
    hit.distance = fraction * length;
    hit.collider = c->collider;
    if (nearestOnly) {
      hits.clear();
      closestFraction = fraction;
    }
    hits.push_back(hit);
    return true;
  }
};

struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(HitRecorder recorder, btVector3 from, btVector3 to) : _recorder(recorder), _from(from), _to(to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return _recorder.filter.Admits(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (_recorder.Record(r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction, _from.lerp(_to, r.m_hitFraction),
                         r.m_hitNormalLocal, normalInWorldSpace, m_closestHitFraction))
      m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
  HitRecorder _recorder;
  btVector3 _from, _to;
};

// True when a sphere at `centre` sits deep in the one box of `object`. Such a collider is met at
// fraction 0, which is no hit; leaving it out spares Bullet's penetration solve, the bulk of a cast
// that starts in the caster's own collider.
bool StartsDeepInBox(const btCollisionObject& object, const btVector3& centre, btScalar radius) {
  const btCollisionShape* shape = object.getCollisionShape();
  btTransform frame = object.getWorldTransform();
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (compound->getNumChildShapes() != 1) return false;
    frame = frame * compound->getChildTransform(0);
    shape = compound->getChildShape(0);
  }
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  btVector3 local = frame.invXform(centre);
  btVector3 outside(std::max(std::fabs(local.x()) - half.x(), btScalar(0)),
                    std::max(std::fabs(local.y()) - half.y(), btScalar(0)),
                    std::max(std::fabs(local.z()) - half.z(), btScalar(0)));
  // Half the radius deep leaves no doubt that Bullet finds the overlap too.
  return outside.length2() < radius * radius * btScalar(0.25);
}

struct SweepQueryCollector : btCollisionWorld::ConvexResultCallback {
  SweepQueryCollector(HitRecorder recorder, btVector3 centre, btScalar radius)
      : _recorder(recorder), _centre(centre), _radius(radius) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return _recorder.filter.Admits(proxy) &&
           !StartsDeepInBox(*static_cast<const btCollisionObject*>(proxy->m_clientObject), _centre, _radius);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    _recorder.Record(r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitFraction, r.m_hitPointLocal,
                     r.m_hitNormalLocal, normalInWorldSpace, m_closestHitFraction);
    return m_closestHitFraction;
  }
  HitRecorder _recorder;
  btVector3 _centre;
  btScalar _radius;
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
  RayCollector collector({{*this, layerMask, HitsTriggers(triggers)}, length, nearestOnly, _hits}, from, to);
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
  SweepQueryCollector collector({{*this, layerMask, HitsTriggers(triggers)}, length, results.size() == 1, _hits},
                                from.getOrigin(), radius);
  _world->convexSweepTest(&sphere, from, to, collector);
  return CopyNearest(_hits, results, nullptr);
}

}  // namespace engine
