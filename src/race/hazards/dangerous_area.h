#pragma once
// A volume on the knife's way in which every knife crashes, unless it landed in one of the area's safe
// parts or its side is in fever.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace spire {

class Knife;
class LevelEnvironment;
class Zone;

class DangerousArea : public engine::Component {
 public:
  // A knife crashed here; the argument is the IsYours flag of the knife's lane.
  engine::Event<bool> NoFeverKnifeHitObstacleEvent;

  // A safe part caught `knife`: the area lets it be.
  void AddSafeKnife(Knife* knife);
  bool IsSafe(const Knife* knife) const { return Contains(safeKnives, knife); }

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine CheckAfterPhysicsStep(engine::Ref<Knife> knife);
  // The lane whose fever protects knives of this side.
  Zone* FeverZoneFor(const Knife& knife) const;
  static bool Contains(const std::vector<engine::Ref<Knife>>& list, const Knife* knife);

  engine::Ref<LevelEnvironment> _levelEnvironment;
  std::vector<engine::Ref<Knife>> safeKnives;
  std::vector<engine::Ref<Knife>> _checking;  // entered, judged after the next physics step
};

}  // namespace spire
