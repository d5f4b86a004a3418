/*
 * Reads the stored haptic switch once per refresh, so the toggle and the vibration service get the
 * same value.
 */
#include "services/settings/haptic_toggle.h"

#include "race/feedback/vibration_manager.h"

namespace spire {

void HapticToggle::Refresh() {
  const bool on = VibrationManager::GetHapticEnabledFromStore();
  ShowState(on);
  VibrationManager::Init(on);
}

void HapticToggle::OnClick(bool isOn) { VibrationManager::OnHapticStateChanged(isOn); }

}  // namespace spire
