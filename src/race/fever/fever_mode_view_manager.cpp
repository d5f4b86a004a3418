#include "race/fever/fever_mode_view_manager.h"

#include "platform/scene/game_object.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"
#include "race/feedback/sounds_manager.h"
#include "race/fever/fever_manager.h"

namespace spire {

void FeverModeViewManager::Start() {
  FeverManager* fever = GetComponent<FeverManager>();
  _feverManager = fever;
  if (!fever) return;
  fever->FeverStateChangedEvent.Subscribe(this, [this](bool b) { OnFeverStateChanged(b); });
  // A damaged ball or a level load resets the gauge without a state event: a fever look still on
  // would stay for good, and the next fever would not show it.
  fever->VisibilityStateChangedEvent.Subscribe(this, [this](bool visible) {
    FeverManager* manager = _feverManager.Get();
    if (!visible || (_showingFever && manager && !manager->IsInFeverMode())) OnFeverStateChanged(false);
  });
}

void FeverModeViewManager::OnFeverStateChanged(bool isInFever) {
  _showingFever = isInFever;
  // The environment's looks carry the water's colour with the fog and the sky.
  EnvironmentSwitch* environmentSwitch = EnvironmentSwitch::Instance();
  EnvironmentSwitchVariant* environment = environmentSwitch ? environmentSwitch->Current() : nullptr;
  if (isInFever) {
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayFeverEnter();
    if (environment) environment->SetFeverMode();
    return;
  }
  if (environment) environment->SetBeachBallMode();
}

}  // namespace spire
