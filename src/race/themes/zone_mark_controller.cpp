/*
 * Walks all three marks and activates just the one that matches; missing marks are skipped, and if
 * the chosen one is missing the others are hidden.
 */
#include "race/themes/zone_mark_controller.h"

namespace spire {

void ZoneMarkController::Configure(const Parts& parts) {
  _forestZone = parts.forestZone;
  _cityZone = parts.cityZone;
  _beachZone = parts.beachZone;
}

void ZoneMarkController::ShowOnly(const engine::Ref<engine::GameObject>& shown) {
  for (const engine::Ref<engine::GameObject>* mark : {&_forestZone, &_cityZone, &_beachZone})
    if (engine::GameObject* object = mark->Get()) object->SetActive(object == shown.Get());
}

}  // namespace spire
