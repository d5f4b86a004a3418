#pragma once
// Base of the collider components: a shape on the object's transform, solid or a trigger volume.
// A collider belongs to the nearest Rigidbody on its object or a parent; without one it is static.
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

// What a collider's shape is, in the collider's local space before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, ConvexHull };
  Kind kind = Kind::Box;
  Vector3 size = Vector3::one();             // box: full extents
  float radius = 0.5f;                       // sphere, capsule
  float height = 2.0f;                       // capsule: end to end, caps included
  int direction = 1;                         // capsule axis: 0 x, 1 y, 2 z
  const std::vector<Vector3>* points = nullptr;  // convex hull vertices
};

class Collider : public Component {
 public:
  ~Collider() override;

  Vector3 center() const { return _center; }
  void SetCenter(Vector3 center);
  // A trigger reports overlaps (OnTrigger*) and never pushes anything.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);
  // The body this collider moves with; null for a static collider.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 protected:
  // Subclasses call this when their shape parameters change.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Vector3 _center;
  bool _isTrigger = false;
  ColliderProxy* _proxy = nullptr;  // set while the collider is in the physics world
};

}  // namespace engine
