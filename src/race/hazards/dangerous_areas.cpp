#include "race/hazards/dangerous_areas.h"

#include "foundation/ab_testing.h"
#include "platform/scene/game_object.h"
#include "race/hazards/dangerous_area.h"

namespace spire {

void DangerousAreas::SetAreas(const std::vector<DangerousArea*>& areas) { _areas.assign(areas.begin(), areas.end()); }

void DangerousAreas::Awake() {
  if (!ABTesting::HasCohorts(ABCohort::AimingMechanic)) {
    // Deactivated now so that its volumes never take part in a physics step before the deferred destroy.
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  for (engine::Ref<DangerousArea>& ref : _areas)
    if (DangerousArea* area = ref.Get())
      area->NoFeverKnifeHitObstacleEvent.Subscribe(this, [this](bool isYours) { NoFeverKnifeHitObstacleEvent.Invoke(isYours); });
}

}  // namespace spire
