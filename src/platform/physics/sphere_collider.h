#pragma once
// A sphere collider; under non-uniform scale the largest axis scales the radius.
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  ColliderShape shape() const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
