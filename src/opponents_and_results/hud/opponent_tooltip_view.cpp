/*
 * Keeps a name tag over the opponent's knife by combining two one-off events with a per-frame
 * position update. The matchmaking event delivers the name while the tag is still hidden, and the
 * level start event later reveals both name and pointer. Placement shares no state with those
 * handlers: each late update looks up the current level's knife afresh, so a newly loaded level
 * needs no rewiring.
 */
#include "opponents_and_results/hud/opponent_tooltip_view.h"

#include "foundation/ab_testing.h"
#include "opponents_and_results/tournament/name_holder_controller.h"
#include "platform/camera/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/lane/zone.h"

namespace spire {

void OpponentTooltipView::Configure(const Parts& parts) {
  _pointer = parts.pointer;
  _opponentName = parts.opponentName;
  _nameHolderController = parts.nameHolderController;
}

void OpponentTooltipView::Start() {
  if (!ABTesting::HasCohorts(ABCohort::CameraV2)) {
    // Returning before the subscriptions leaves neither handler attached to the object being
    // destroyed.
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  if (NameHolderController* names = _nameHolderController.Get())
    names->MatchMakingFinishedEvent.Subscribe(this, [this](const std::string& name) { OnMatchMakingFinished(name); });
  _gameManager = GameManager::Instance();
  if (GameManager* game = _gameManager.Get()) game->LevelStartEvent.Subscribe(this, [this](int) { OnLevelStart(); });
}

void OpponentTooltipView::OnMatchMakingFinished(const std::string& name) {
  if (engine::Text* text = _opponentName.Get()) {
    text->text = name;
    // The text is filled in but hidden again, so the name stays out of sight until the level
    // starts.
    text->gameObject().SetActive(false);
  }
  if (engine::GameObject* pointer = _pointer.Get()) pointer->SetActive(false);
}

void OpponentTooltipView::OnLevelStart() {
  if (engine::GameObject* pointer = _pointer.Get()) pointer->SetActive(true);
  if (engine::Text* text = _opponentName.Get()) text->gameObject().SetActive(true);
}

// The tag lives on the interface; the lane it follows is the opponent lane of the level now loaded.
void OpponentTooltipView::LateUpdate() {
  LevelManager* levels = LevelManager::Instance();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  Zone* zone = environment ? environment->OpponentZone() : nullptr;
  Knives* knives = zone ? zone->GetKnives() : nullptr;
  Knife* knife = knives ? knives->LastUsed() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  // If a link in the chain is missing, for example with no level loaded, the tag keeps its last
  // position. The scale test also protects the divisions below from zero.
  if (!knife || !camera || !rect || !canvas || canvas->scaleFactor() <= 0.0f) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(knife->transform().position());
  // Screen pixels become canvas units here: at a scale factor of 1.5, a knife at x = 540 puts the
  // tag at 360.
  rect->anchoredPosition = {screen.x / canvas->scaleFactor(), screen.y / canvas->scaleFactor()};
}

}  // namespace spire
