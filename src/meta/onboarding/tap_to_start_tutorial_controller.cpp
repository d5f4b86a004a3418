/*
 * Update hides the hint while the matchmaking panel is active, and the panel's HideEvent brings it
 * back. The return has to come from that event, since the hint's object is inactive by then and
 * gets no updates of its own. _waitsForPanel tells a hint that stepped aside from one hidden
 * through SetEnabled, which must stay hidden.
 */
#include "meta/onboarding/tap_to_start_tutorial_controller.h"

#include "opponents_and_results/tournament/matchmaking_panel_controller.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "port/ads/rodiz_ht_panel.h"
#include "race/flow/game_manager.h"

namespace spire {

void TapToStartTutorialController::Configure(const Parts& parts) {
  _matchingPanel = parts.matchingPanel;
  _animator = parts.animator;
  if (MatchmakingPanelController* panel = _matchingPanel.Get())
    panel->HideEvent.Subscribe(this, [this] {
      if (!_waitsForPanel) return;
      _waitsForPanel = false;
      GameManager* game = GameManager::Instance();
      if (!game || !game->IsGameStarted()) gameObject().SetActive(true);
    });
}

void TapToStartTutorialController::SetEnabled(bool value) {
  if (value) _state = false;
  _waitsForPanel = false;
  gameObject().SetActive(value);
}

void TapToStartTutorialController::OnEnable() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(HoldTrigger);
}

void TapToStartTutorialController::Update() {
  MatchmakingPanelController* panel = _matchingPanel.Get();
  if (!panel || !panel->isActiveAndEnabled()) return;
  if (!_state) {
    // The port is told once: the hint coming back after the panel doesn't reset the flag, only
    // SetEnabled(true) does.
    _state = true;
    if (RodizHTPanel* port = RodizHTPanel::Instance()) port->SetHTState(false);
  }
  _waitsForPanel = true;
  gameObject().SetActive(false);
}

}  // namespace spire
