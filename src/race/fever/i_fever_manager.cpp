#include "race/fever/i_fever_manager.h"

#include "platform/scene/scene_manager.h"

namespace spire {

IFeverManager* FindFeverManager(bool playersGauge) {
  // The gauges are scene components that also implement this interface.
  for (IFeverManager* gauge : engine::FindObjectsOfType<IFeverManager>())
    if (gauge->IsPlayersGauge() == playersGauge) return gauge;
  return nullptr;
}

}  // namespace spire
