/*
 * Sorts trigger contacts by what entered: an obstacle sets the danger flag until it leaves, and
 * the first uncrashed knife raises the entry event.
 */
#include "race/hazards/obstacle_container.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "race/knives/knife.h"
#include "race/hazards/obstacle.h"
#include "race/lane/zone.h"

namespace spire {

void ObstacleContainer::Awake() { _zone = GetComponentInParent<Zone>(); }

void ObstacleContainer::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (other->gameObject().GetComponentInParent<Obstacle>()) {
    _isDangerous = true;
    return;
  }
  Knife* knife = other->gameObject().GetComponentInParent<Knife>();
  // _knifeEntered is never reset, so the event fires at most once; a crashed knife does not use it
  // up.
  if (_knifeEntered || !knife || knife->Crashed()) return;
  _knifeEntered = true;
  KnifeEnteredEvent.Invoke();
}

void ObstacleContainer::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject().GetComponentInParent<Obstacle>()) _isDangerous = false;
}

}  // namespace spire
