/*
 * Runs the shared gauge rules for the player, with mouse button 0 as the held pointer that stops
 * the slow drain outside fever.
 */
#include "race/fever/fever_manager.h"

#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "race/fever/fever_rules.h"

namespace spire {

bool FeverManager::IsInAB() { return FeverRules::IsInAB(); }

void FeverManager::Awake() {
  Singleton::Awake();
  _isEnabled = IsInAB();
}

void FeverManager::SetEnabled(bool enabled) {
  if (IsInAB()) FeverGauge::SetEnabled(enabled);
}

void FeverManager::Update() { Tick(engine::Time::deltaTime, engine::Input::GetMouseButton(0)); }

}  // namespace spire
