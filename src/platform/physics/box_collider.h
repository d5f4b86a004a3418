#pragma once
// An oriented box collider.
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return _size; }
  void SetSize(Vector3 size);
  ColliderShape shape() const override;

 private:
  Vector3 _size = Vector3::one();
};

}  // namespace engine
