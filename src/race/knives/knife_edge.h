#pragma once
// The blade's trigger: a ball of the same side that it cuts into outside fever is damaged.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class Knife;

class KnifeEdge : public engine::Component {
 public:
  void SetKnife(Knife* knife) { _knife = knife; }
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Ref<Knife> _knife;
};

}  // namespace spire
