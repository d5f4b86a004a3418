#pragma once
// A lane's dangerous areas (cohort AimingMechanic only): relays their no-fever crashes to the lanes.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class DangerousArea;

class DangerousAreas : public engine::Component {
 public:
  // A knife crashed in an area; the argument is the IsYours flag of the knife's lane.
  engine::Event<bool> NoFeverKnifeHitObstacleEvent;

  // Set by the lane template before the set awakes.
  void SetAreas(const std::vector<DangerousArea*>& areas);
  const std::vector<engine::Ref<DangerousArea>>& Areas() const { return _areas; }

  // Outside cohort AimingMechanic the whole object goes away.
  void Awake() override;

 private:
  std::vector<engine::Ref<DangerousArea>> _areas;
};

}  // namespace spire
