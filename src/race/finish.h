#pragma once
// The finish at the top of a lane: a trigger that the first knife of the lane's own side enters (with an
// intact ball, or on a bonus lane).
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class Collider;
}

namespace spire {

class Knife;
class Zone;

class Finish : public engine::Component {
 public:
  static constexpr int FinishEnterVisualCoinsCount = 10;
  static constexpr int FinishEnterVisualCoinsValue = 5;

  // A knife entered: the argument tells whether a bonus stage was built.
  engine::Event<bool> EnterEvent;

  bool Entered() const { return _entered; }
  // Whether this lane's finish leads into a bonus stage; no stage is built before they exist.
  bool HasEndGame() const { return false; }
  Zone* GetZone() const { return _zone.Get(); }

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine EnterAfterPhysicsStep(engine::Ref<Knife> knife);
  bool Accepts(Knife* knife) const;

  engine::Ref<Zone> _zone;
  bool _entered = false;
};

}  // namespace spire
