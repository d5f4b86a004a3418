/*
 * Pairs up the two groups in Awake, so Configure must run first; colliders configured later are
 * not paired.
 */
#include "race/themes/ignore_colliders.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace spire {

void IgnoreColliders::Configure(const std::vector<engine::Collider*>& groupA, const std::vector<engine::Collider*>& groupB) {
  _groupA.assign(groupA.begin(), groupA.end());
  _groupB.assign(groupB.begin(), groupB.end());
}

void IgnoreColliders::Awake() {
  if (_groupA.empty() || _groupB.empty()) return;
  // Groups of 2 and 3 make 6 calls; a pair with a destroyed or null member is skipped.
  for (const engine::Ref<engine::Collider>& a : _groupA)
    for (const engine::Ref<engine::Collider>& b : _groupB)
      if (a && b) engine::Physics::IgnoreCollision(a.Get(), b.Get());
}

}  // namespace spire
