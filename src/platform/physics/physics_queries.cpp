// Ray and sphere casts against the colliders in the world, filtered by layer mask and trigger flag.
#include <algorithm>

#include "platform/physics/physics_meter.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_overlap.h"
#include "platform/physics/sphere_sweep.h"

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
  btScalar nearest = BT_LARGE_FLOAT;  // fraction of the nearest hit kept, for nearest-only

  // False when the hit does not count. `child` is the compound child index, -1 for none.
  bool Record(const btCollisionObject* object, int child, btScalar fraction, const btVector3& point,
              const btVector3& worldNormal) {
    ColliderProxy* c = filter.world.Resolve(object, child);
    // Colliders the cast already overlaps at its start are not hits, as in the engine.
    if (!c || !filter.Admits(*c) || fraction <= 0.0f || (nearestOnly && fraction >= nearest)) return false;
    RaycastHit hit;
    hit.point = FromBt(point);
    hit.normal = FromBt(worldNormal.normalized());
    hit.distance = fraction * length;
    hit.collider = c->collider;
    if (nearestOnly) {
      hits.clear();
      nearest = fraction;
    }
    hits.push_back(hit);
    return true;
  }
};

int ChildIndex(const btCollisionWorld::LocalShapeInfo* shapeInfo) {
  return shapeInfo ? shapeInfo->m_triangleIndex : -1;
}

struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(HitRecorder recorder, btVector3 from, btVector3 to) : _recorder(recorder), _from(from), _to(to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return _recorder.filter.Admits(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (_recorder.Record(r.m_collisionObject, ChildIndex(r.m_localShapeInfo), r.m_hitFraction,
                         _from.lerp(_to, r.m_hitFraction), normal)) {
      m_collisionObject = r.m_collisionObject;
      if (_recorder.nearestOnly) m_closestHitFraction = r.m_hitFraction;
    }
    return m_closestHitFraction;
  }
  HitRecorder _recorder;
  btVector3 _from, _to;
};

// Sphere casts: boxes and spheres (alone or as compound children) are swept exactly here, while Bullet
// asks whether it should look at them, and skipped by Bullet; other shapes get Bullet's convex sweep.
struct SweepQueryCollector : btCollisionWorld::ConvexResultCallback {
  SweepQueryCollector(HitRecorder recorder, btVector3 from, btVector3 delta, btScalar radius)
      : _recorder(recorder), _from(from), _delta(delta), _radius(radius) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return _recorder.filter.Admits(proxy) && !SweepExactly(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (_recorder.Record(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo), r.m_hitFraction, r.m_hitPointLocal,
                         normal) &&
        _recorder.nearestOnly)
      m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }

  // True when every shape of the object is a box or a sphere; their hits are recorded on the way.
  bool SweepExactly(const btCollisionObject& object) const {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& frame = object.getWorldTransform();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
      if (!IsBoxOrSphere(*shape)) return false;
      Sweep(object, *shape, frame, -1);
      return true;
    }
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      if (!IsBoxOrSphere(*compound->getChildShape(i))) return false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      Sweep(object, *compound->getChildShape(i), frame * compound->getChildTransform(i), i);
    return true;
  }
  void Sweep(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& frame,
             int child) const {
    SweepContact contact;
    bool hit = shape.getShapeType() == BOX_SHAPE_PROXYTYPE
                   ? SweepSphereAgainstBox(_from, _delta, _radius, frame,
                                           static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), contact)
                   : SweepSphereAgainstSphere(_from, _delta, _radius, frame.getOrigin(),
                                              static_cast<const btSphereShape&>(shape).getRadius(), contact);
    if (hit) _recorder.Record(&object, child, contact.fraction, contact.point, contact.normal);
  }

  // Bullet asks through a const hook; the exact sweeps record from there.
  mutable HitRecorder _recorder;
  btVector3 _from, _delta;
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
  PhysicsMeter::Scope metered;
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
  PhysicsMeter::Scope metered;
  _hits.clear();
  RefreshLayers();
  float length = std::min(maxDistance, MaxQueryDistance);
  Vector3 dir = direction.normalized();
  if (length <= 0.0f || radius <= 0.0f || dir.sqrMagnitude() < 0.5f) return 0;
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
  SweepQueryCollector collector({{*this, layerMask, HitsTriggers(triggers)}, length, results.size() == 1, _hits},
                                from.getOrigin(), to.getOrigin() - from.getOrigin(), radius);
  _world->convexSweepTest(&sphere, from, to, collector);
  return CopyNearest(_hits, results, nullptr);
}

}  // namespace engine
