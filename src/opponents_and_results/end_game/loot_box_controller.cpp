/*
 * Waits at a trigger for a thrown knife, then opens the chest, shrinks it and destroys it. Start
 * subscribes to the trigger, the first accepted knife ends that subscription, and a coroutine does
 * the rest.
 */
#include "opponents_and_results/end_game/loot_box_controller.h"

#include "opponents_and_results/end_game/end_game_chest.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "race/knives/knife.h"
#include "race/themes/trigger_event_handler.h"

namespace spire {

void LootBoxController::Configure(TriggerEventHandler* triggerEventHandler, EndGameChest* endGameChest) {
  _triggerEventHandler = triggerEventHandler;
  _endGameChest = endGameChest;
}

bool LootBoxController::HasOpened() const {
  EndGameChest* chest = _endGameChest.Get();
  return chest && chest->HasOpened();
}

void LootBoxController::Start() {
  if (TriggerEventHandler* trigger = _triggerEventHandler.Get())
    _listening = trigger->TriggerEnterEvent.Subscribe([this](engine::Collider* other) { OnTriggerEntered(other); });
}

void LootBoxController::OnTriggerEntered(engine::Collider* other) {
  // The collider may belong to a child of the knife, hence the search through its parents.
  Knife* knife = other ? other->gameObject().GetComponentInParent<Knife>() : nullptr;
  EndGameChest* chest = _endGameChest.Get();
  // A rejected contact leaves the subscription in place, so a later knife can still open the box.
  if (!knife || knife->Crashed() || !knife->Used() || !chest) return;
  // Ended before the chest opens, so a second knife cannot open it again.
  _listening.Unsubscribe();
  chest->Open(OpenSpeed, true, ConfettiDelay, ShineDelay, CoinsDelay);
  StartCoroutine(ShrinkLater());
}

engine::Routine LootBoxController::ShrinkLater() {
  co_await engine::WaitForSeconds{ShrinkDelay};
  EndGameChest* chest = _endGameChest.Get();
  if (!chest) co_return;
  engine::DOScale(chest->transform(), engine::Vector3(0.0f, 0.0f, 0.0f), ShrinkDuration);
  // Destruction waits out the shrinking: 1.2 s plus 0.5 s puts it about 1.7 s after the hit.
  engine::GameObject::Destroy(&chest->gameObject(), ShrinkDuration);
}

}  // namespace spire
