#pragma once
// One hit of a ray or sphere cast.
#include "platform/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;            // world space
  Vector3 normal;           // surface normal at the hit, world space
  float distance = 0.0f;    // along the cast from its origin
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;   // the hit collider's body, or null
  Transform* transform() const;   // the hit collider's transform
};

}  // namespace engine
