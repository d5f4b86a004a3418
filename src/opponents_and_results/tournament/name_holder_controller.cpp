/*
 * Turns the panel's report of an opponent into the names shown over the lanes. Configure hides the
 * two-pole pair and subscribes to the panel; each report starts ShowNames, which waits for the
 * frame to end, sets up the one-pole pair and passes the name on through this class's own event.
 * FadeOut later fades that same pair.
 */
#include "opponents_and_results/tournament/name_holder_controller.h"

#include "opponents_and_results/tournament/matchmaking_panel_controller.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"

namespace spire {

void NameHolderController::Configure(const Parts& parts) {
  _matchmakingPanelController = parts.matchmakingPanelController;
  _twoPoleModeYourName = parts.twoPoleModeYourName;
  _twoPoleModeOpponentName = parts.twoPoleModeOpponentName;
  _onePoleModeYourName = parts.onePoleModeYourName;
  _onePoleModeOpponentName = parts.onePoleModeOpponentName;
  for (engine::Text* text : {_twoPoleModeYourName.Get(), _twoPoleModeOpponentName.Get()})
    if (text) text->gameObject().SetActive(false);
  if (MatchmakingPanelController* panel = _matchmakingPanelController.Get())
    panel->MatchMakingFinishedEvent.Subscribe(this, [this](const std::string& name) { StartCoroutine(ShowNames(name)); });
}

// The level is in place by the end of the frame in which the panel reports.
engine::Routine NameHolderController::ShowNames(std::string name) {
  co_await engine::WaitForEndOfFrame{};
  LevelManager* levels = LevelManager::Instance();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  // Without an opponent zone both names are hidden, the player's too; the event below still fires.
  const bool withOpponent = environment && environment->OpponentZone();
  if (engine::Text* opponent = _onePoleModeOpponentName.Get()) opponent->text = name;
  for (engine::Text* text : {_onePoleModeYourName.Get(), _onePoleModeOpponentName.Get()}) {
    if (!text) continue;
    // FadeOut's tween has the text as its target, so this ends a fade still running, which would
    // otherwise go on lowering the alpha set next.
    engine::DOTween::Kill(text);
    text->color.a = 1.0f;
    text->gameObject().SetActive(withOpponent);
  }
  MatchMakingFinishedEvent.Invoke(name);
}

void NameHolderController::FadeOut() {
  for (engine::Text* text : {_onePoleModeYourName.Get(), _onePoleModeOpponentName.Get()})
    if (text) engine::DOFade(*text, 0.0f, FadeDuration).SetTarget(text);
}

}  // namespace spire
