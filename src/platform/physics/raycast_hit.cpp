/*
 * Looks up a hit's body and transform through its collider, giving null when there is none.
 */
#include "platform/physics/raycast_hit.h"

#include "platform/physics/collider.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
