#pragma once
// Stops every collider of one group from colliding with every collider of the other, once, when created.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Collider;
}

namespace spire {

class IgnoreColliders : public engine::Component {
 public:
  void Configure(const std::vector<engine::Collider*>& groupA, const std::vector<engine::Collider*>& groupB);

  void Awake() override;

 private:
  std::vector<engine::Ref<engine::Collider>> _groupA;
  std::vector<engine::Ref<engine::Collider>> _groupB;
};

}  // namespace spire
