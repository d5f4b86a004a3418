/*
 * Answers whether the player's lane should throw now, and finds that lane's control for the level
 * in play. The ring is looked up once in Awake, after the base class has done its own setup.
 */
#include "race/control/real_control.h"

#include "foundation/pointer_helper.h"
#include "platform/input/input.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/hold/hold_progress_bar_handler.h"
#include "race/lane/zone.h"
#include "services/connectivity/no_internet_manager.h"

namespace spire {

void RealControl::Awake() {
  Control::Awake();
  _holdProgressBarHandler = HoldProgressBarHandler::Instance();
}

bool RealControl::CheckInput() {
  // Without a ring in the scene nothing holds the knives back.
  HoldProgressBarHandler* ring = _holdProgressBarHandler.Get();
  bool ringAllows = !ring || ring->ShouldThrowKnives();
  if (engine::Input::GetMouseButton(0) && !PointerHelper::IsPointerOverUIObject() &&
      NoInternetManager::ShouldContinueGame() && Control::CheckInput() && ringAllows)
    return true;
  // Reached whenever a condition above fails, so an override returning true keeps the lane
  // throwing with no pointer held.
  return IsAutoMoveInFeverMode();
}

RealControl* RealControl::OfCurrentLevel() {
  LevelManager* levels = LevelManager::Instance();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  Zone* zone = environment ? environment->YourZone() : nullptr;
  // Another kind of control fails the cast and gives null.
  return zone ? dynamic_cast<RealControl*>(zone->GetControl()) : nullptr;
}

}  // namespace spire
