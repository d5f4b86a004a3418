#pragma once
// A chest standing by a step of the lane: the first knife that lands in it, uncrashed, opens it fast and
// its coins fly to the wallet and count for the level; then the box shrinks away.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Collider;
}

namespace spire {

class EndGameChest;
class TriggerEventHandler;

class LootBoxController : public engine::Component {
 public:
  static constexpr float OpenSpeed = 2.0f;
  static constexpr float ConfettiDelay = 0.1f;
  static constexpr float ShineDelay = 0.1f;
  static constexpr float CoinsDelay = 0.3f;
  static constexpr float ShrinkDelay = 1.2f;
  static constexpr float ShrinkDuration = 0.5f;

  void Configure(TriggerEventHandler* triggerEventHandler, EndGameChest* endGameChest);

  bool HasOpened() const;

  void Start() override;

 private:
  void OnTriggerEntered(engine::Collider* other);
  engine::Routine ShrinkLater();

  engine::Ref<TriggerEventHandler> _triggerEventHandler;
  engine::Ref<EndGameChest> _endGameChest;
  engine::Subscription _listening;
};

}  // namespace spire
