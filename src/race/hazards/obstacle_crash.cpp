/*
 * Plays two roles, told apart in Start by whether the object already has a MeshShatter. On the hit
 * obstacle it notes the lane and parent, removes the Obstacle component, detaches the body and
 * shatters it a frame later. Each piece gets an ObstacleCrash of its own, filled with the same
 * parent, bonus flag and crash point, and its Start turns the piece into a short-lived physics
 * body.
 */
#include "race/hazards/obstacle_crash.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/effect_random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shatter.h"
#include "platform/scene/game_object.h"
#include "race/hazards/obstacle.h"
#include "race/flow/race_layers.h"
#include "race/lane/zone.h"

namespace spire {

void ObstacleCrash::Start() {
  // Pieces are already shatterable; the obstacle itself is not yet.
  if (GetComponent<engine::MeshShatter>())
    ReleasePiece();
  else
    StartCoroutine(ShatterObstacle());
}

engine::Routine ObstacleCrash::ShatterObstacle() {
  Obstacle* obstacle = GetComponent<Obstacle>();
  engine::RendererComponent* renderer = obstacle ? obstacle->Renderer() : GetComponent<engine::MeshRenderer>();
  Zone* zone = obstacle ? obstacle->GetZone() : GetComponentInParent<Zone>();
  _isBonus = zone && zone->IsBonus();
  // Noted before the body is detached: if the body is this very object, its parent would be lost
  // by then.
  _beforeCrashParent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  if (obstacle) engine::GameObject::Destroy(obstacle);
  if (!renderer) co_return;
  engine::GameObject& body = renderer->gameObject();
  // Keeps the body from meeting another knife during the frame before it shatters.
  if (auto* collider = body.GetComponent<engine::Collider>()) collider->SetEnabled(false);
  auto* shatter = body.AddComponent<engine::MeshShatter>();
  shatter->GenerationLimit = 2;
  shatter->Cuts = _isBonus ? 2 : 4;
  shatter->FillCut = true;
  shatter->WorldSpaceUv = true;
  // The callback captures these copies and not `this`, so setting up pieces does not depend on
  // this component still existing.
  engine::Ref<engine::GameObject> parent = _beforeCrashParent;
  const bool isBonus = _isBonus;
  const engine::Vector3 at = _crashPosition;
  shatter->OnPieceCreated = [parent, isBonus, at](engine::GameObject& piece) {
    auto* crash = piece.AddComponent<ObstacleCrash>();
    crash->_beforeCrashParent = parent;
    crash->_isBonus = isBonus;
    crash->_crashPosition = at;
  };
  body.transform().SetParent(nullptr, true);
  engine::Ref<engine::MeshShatter> target = shatter;
  co_await engine::NextFrame{};
  if (engine::MeshShatter* s = target.Get()) s->Shatter(_crashPosition);
}

void ObstacleCrash::ReleasePiece() {
  engine::GameObject* parent = _beforeCrashParent.Get();
  transform().SetParent(parent ? &parent->transform() : nullptr, true);
  // Pieces on this layer meet only the ground, so they cannot disturb knives still in flight.
  gameObject().SetLayer(RaceLayers::CrashedKnife);
  if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh()) {
    // The box is fitted to the piece's own mesh; a piece without a mesh gets no collider.
    engine::Bounds bounds = renderer->mesh()->CalculateBounds();
    auto* collider = gameObject().AddComponent<engine::BoxCollider>();
    collider->SetSize(bounds.size());
    collider->SetCenter(bounds.center());
  }
  auto* body = gameObject().AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(false);
  // The random vector is at most 1 long, so the push is at most 0.5 and the spin below at most 5.
  body->AddForce(engine::EffectRandom::InsideUnitSphere() * 0.5f, engine::ForceMode::Impulse);
  body->AddTorque(engine::EffectRandom::InsideUnitSphere() * 5.0f, engine::ForceMode::Impulse);
  engine::GameObject::Destroy(&gameObject(), _isBonus ? BonusPieceLifetime : PieceLifetime);
  // Removes just this component; the piece itself stays until the timed destroy above.
  engine::GameObject::Destroy(this);
}

}  // namespace spire
