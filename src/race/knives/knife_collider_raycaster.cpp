/*
 * Tells whether the first thing in a knife's way is on one chosen layer and not in a zone of the
 * other side. Start fixes the cast's x, y and direction once, and IsRayCast adds the detector's
 * present z. CastNow does the real cast and runs only when the stored answer no longer fits.
 */
#include "race/knives/knife_collider_raycaster.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/game_object.h"
#include "race/knives/knife.h"
#include "race/lane/zone.h"

namespace spire {

void KnifeColliderRaycaster::Configure(Knife* knife, engine::BoxCollider* area, int layer) {
  _knife = knife;
  _collider = area;
  _targetLayer = layer;
}

void KnifeColliderRaycaster::Start() {
  Knife* knife = _knife.Get();
  if (!knife) return;
  // The box centre is taken as it stands on a stuck knife, so the cast starts where the knife will be.
  engine::Transform& knifeTransform = knife->transform();
  // The waiting rotation is put back below before the forward direction is read, so the cast keeps
  // the waiting knife's heading.
  engine::Quaternion waiting = knifeTransform.localRotation();
  knifeTransform.SetLocalEulerAngles(knife->ThrowRotation());
  engine::BoxCollider* area = _collider.Get();
  engine::Vector3 center = area ? area->transform().TransformPoint(area->center()) : transform().position();
  centerX = center.x;
  centerY = center.y;
  knifeTransform.SetLocalRotation(waiting);
  _knifeForward = knifeTransform.forward();
  _zone = knife->GetZone();
  _cached = {};
}

bool KnifeColliderRaycaster::IsRayCast() const {
  // Most levels have nothing on a detector's layer (dangerous areas only exist in one cohort).
  if (!engine::Physics::AnyColliderOn(1 << _targetLayer)) return false;
  engine::Vector3 origin(centerX, centerY, transform().position().z);
  const uint64_t revision = engine::Physics::QueryRevision();
  const bool hitsTriggers = engine::Physics::queriesHitTriggers;
  if (_cached.revision == revision && _cached.originZ == origin.z && _cached.layerMask == RayCastLayerMask &&
      _cached.hitsTriggers == hitsTriggers)
    return _cached.result;
  bool result = CastNow(origin);
  _cached = {revision, origin.z, RayCastLayerMask, hitsTriggers, result};
  return result;
}

bool KnifeColliderRaycaster::CastNow(engine::Vector3 origin) const {
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(origin, CastRadius, _knifeForward, &hit, CastDistance, RayCastLayerMask))
    return false;
  // Only the nearest hit counts: an object of another layer in front of the target hides it.
  if (!hit.collider || hit.collider->gameObject().layer() != _targetLayer) return false;
  Zone* hitZone = hit.collider->gameObject().GetComponentInParent<Zone>();
  Zone* zone = _zone.Get();
  // A hit outside any zone counts, and so does every hit when the knife itself has no zone.
  return !hitZone || !zone || hitZone->IsYours() == zone->IsYours();
}

}  // namespace spire
