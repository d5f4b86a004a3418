/*
 * Decides when the free-knives button is visible and reports a watched video. A level load
 * re-evaluates the button, a race start hides it, and a click asks for the video. Success hides
 * the button and raises RvWatchedEvent, whose listeners do the paying.
 */
#include "meta/offers/add_knives_ui_controller.h"

#include "meta/knives/purchase_by_rv_button.h"
#include "meta/offers/new_rv_ab_helper.h"
#include "meta/offers/rewarded_video_request.h"
#include "platform/scene/game_object.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
// The offer starts with the third level: the first two teach the race itself.
constexpr int FirstOfferedLevel = 3;
}  // namespace

void AddKnivesUIController::Configure(PurchaseByRVButton* button) { purchaseByRv = button; }

void AddKnivesUIController::SetEnabled(bool enabled) {
  if (PurchaseByRVButton* button = purchaseByRv.Get()) button->gameObject().SetActive(enabled);
}

void AddKnivesUIController::Start() {
  // Comes before the cohort check, so the button is hidden for players outside the experiment too.
  SetEnabled(false);
  isInAB = NewRVABHelper::IsInAB();
  if (!isInAB) return;
  levelManager = LevelManager::Instance();
  gameManager = GameManager::Instance();
  if (LevelManager* levels = levelManager.Get())
    _subscriptions.push_back(levels->LevelLoadedEvent.Subscribe([this] { TryShowButton(); }));
  if (GameManager* game = gameManager.Get())
    _subscriptions.push_back(game->LevelStartEvent.Subscribe([this](int) { SetEnabled(false); }));
  if (PurchaseByRVButton* button = purchaseByRv.Get())
    _subscriptions.push_back(button->ClickedEvent.Subscribe([this] { OnClicked(); }));
  // The first level may have loaded before this offer started.
  if (GameManager* game = gameManager.Get(); game && !game->IsGameStarted()) TryShowButton();
}

void AddKnivesUIController::OnDestroy() { _subscriptions.clear(); }

void AddKnivesUIController::TryShowButton() {
  LevelManager* levels = levelManager.Get();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  Zone* yours = environment ? environment->YourZone() : nullptr;
  // A lane is found only through a live level manager, so testing yours first also guards the use
  // of levels. On a race lane, level 2 hides the button and level 3 shows it.
  SetEnabled(yours && !yours->IsBonus() && levels->CurrentLevel() >= FirstOfferedLevel);
}

void AddKnivesUIController::OnClicked() {
  ShowRewardedVideoFor(this, Placement, [this](bool success) {
    // After a failed video the button stays as it is, so the player can try again.
    if (!success) return;
    SetEnabled(false);
    RvWatchedEvent.Invoke();
  });
}

}  // namespace spire
