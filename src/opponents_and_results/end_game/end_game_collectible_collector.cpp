/*
 * Remembers the collectible that last entered its trigger and collects it on demand, showing the
 * group's count as rising text. The trigger callbacks only set or clear the reference, so a
 * Collect with nothing inside does nothing.
 */
#include "opponents_and_results/end_game/end_game_collectible_collector.h"

#include "foundation/ab_testing.h"
#include "opponents_and_results/end_game/end_game_collectible.h"
#include "opponents_and_results/end_game/end_game_text_flier.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace spire {

void EndGameCollectibleCollector::Awake() {
  if (!ABTesting::HasCohorts(ABCohort::EndGameCollectibles)) engine::GameObject::Destroy(&gameObject());
}

void EndGameCollectibleCollector::OnTriggerEnter(engine::Collider* other) {
  // Several members of a group can be inside together; the latest is enough, since collecting one
  // takes its neighbours along.
  if (auto* collectible = other ? other->GetComponentInParent<EndGameCollectible>() : nullptr) _currentCollectible = collectible;
}

void EndGameCollectibleCollector::OnTriggerExit(engine::Collider* other) {
  auto* collectible = other ? other->GetComponentInParent<EndGameCollectible>() : nullptr;
  // Only the remembered one clears the reference, or another one leaving would drop a collectible
  // that is still inside.
  if (collectible && collectible == _currentCollectible.Get()) _currentCollectible = nullptr;
}

void EndGameCollectibleCollector::Collect() {
  EndGameCollectible* collectible = _currentCollectible.Get();
  if (!collectible || collectible->IsCollected()) return;
  // Cleared first, because the collectible destroys itself in Collect.
  _currentCollectible = nullptr;
  collectible->Collect();
  EndGameTextFlier::ShowOrUpdate(EndGameTextFlier::Kind::Collectibles, transform().parent(),
                                 transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f), EndGameCollectible::CountInGroup);
}

}  // namespace spire
