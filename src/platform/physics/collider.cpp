/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it, and changed settings or a new parent are reported. The world's _proxy link is what the body
 * lookup reads.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace engine {

Collider::~Collider() {
  PhysicsWorld::Get().RemoveCollider(this);
  PhysicsWorld::Get().ForgetIgnored(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(this); }
void Collider::OnTransformParentChanged() { PhysicsWorld::Get().ColliderReparented(this); }

void Collider::SetCenter(Vector3 center) {
  if (center == _center) return;
  _center = center;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger == _isTrigger) return;
  _isTrigger = isTrigger;
  ShapeChanged();
}

// Without a proxy, as when disabled, the answer is null even if a parent has a body.
Rigidbody* Collider::attachedRigidbody() const { return _proxy ? _proxy->attached : nullptr; }

void Collider::ShapeChanged() { PhysicsWorld::Get().ColliderChanged(this); }

}  // namespace engine
