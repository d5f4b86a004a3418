#pragma once
// Relays its object's trigger contacts as events, for components that live elsewhere (the loot box).
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace engine {
class Collider;
}

namespace spire {

class TriggerEventHandler : public engine::Component {
 public:
  engine::Event<engine::Collider*> TriggerEnterEvent;
  engine::Event<engine::Collider*> TriggerExitEvent;

  void OnTriggerEnter(engine::Collider* other) override { TriggerEnterEvent.Invoke(other); }
  void OnTriggerExit(engine::Collider* other) override { TriggerExitEvent.Invoke(other); }
};

}  // namespace spire
