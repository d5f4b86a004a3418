/*
 * Drives two object lists to opposite active states from one flag, taken first from whether any
 * raw sculpture is stored and later from each creation attempt the controller reports.
 */
#include "meta/workshop/workshop_environment_visibility_handler.h"

#include "meta/workshop/statues_helper.h"
#include "meta/workshop/workshop_controller.h"
#include "platform/scene/game_object.h"

namespace spire {

// Subscribes before the controller makes the rock, and shows the stored answer meanwhile.
void WorkshopEnvironmentVisibilityHandler::Awake() {
  // With no controller there is nothing to subscribe to, and the stored answer applied below
  // simply stays.
  if (WorkshopController* workshop = WorkshopController::Instance())
    workshop->SculptureCreationAttemptedEvent.Subscribe(this, [this](bool created) { OnSculptureCreationAttempted(created); });
  OnSculptureCreationAttempted(!StatuesHelper::RawSculpturesIndeces().empty());
}

void WorkshopEnvironmentVisibilityHandler::OnSculptureCreationAttempted(bool created) {
  for (auto& object : enableOnSuccess)
    if (engine::GameObject* o = object.Get()) o->SetActive(created);
  for (auto& object : disableOnSuccess)
    if (engine::GameObject* o = object.Get()) o->SetActive(!created);
}

}  // namespace spire
