/*
 * Throws the piece away from the tower with one impulse at the start, then presses it down at each
 * physics step until it is destroyed.
 */
#include "opponents_and_results/end_game/end_game_block_crashed.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

void EndGameBlockCrashed::Start() {
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    const float side = transform().position().x - _towerBase.x >= 0.0f ? 6.0f : -6.0f;
    body->AddForce({side, 6.5f, 5.0f}, engine::ForceMode::Impulse);
  }
  engine::GameObject::Destroy(&gameObject(), Lifetime);
}

void EndGameBlockCrashed::FixedUpdate() {
  // Scaling by the step keeps the added pull at 30 per second at any physics rate: 0.6 for a 0.02
  // s step.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>())
    body->AddForce({0.0f, -AdditionalGravity * engine::Time::fixedDeltaTime, 0.0f}, engine::ForceMode::Impulse);
}

}  // namespace spire
