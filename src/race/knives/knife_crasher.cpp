/*
 * Turns a knife's mesh into loose bodies that fall and vanish. Start finds the mesh, so it must
 * have run before StartCrash. StartCrash cuts the mesh loose and leaves the breaking to
 * ShatterLater, and MakeFalling gives the same physics and lifetime to the whole mesh and to the
 * pieces the shatter reports.
 */
#include "race/knives/knife_crasher.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shatter.h"
#include "platform/scene/game_object.h"

namespace spire {

namespace {
// Every piece falls on its own and is gone with the rest of the knife.
void MakeFalling(engine::GameObject& piece) {
  piece.AddComponent<engine::BoxCollider>();
  auto* body = piece.AddComponent<engine::Rigidbody>();
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
  int layer = engine::LayerMask::NameToLayer(KnifeCrasher::CrashedKnifeLayer);
  // Without such a layer in the project the piece keeps the one it has.
  if (layer >= 0) piece.SetLayer(layer);
  engine::GameObject::Destroy(&piece, KnifeCrasher::PieceLifetime);
}
}  // namespace

void KnifeCrasher::Start() {
  // The first child with a mesh renderer in it wins, even an inactive one.
  for (engine::Transform* child : transform().children())
    if (auto* mesh = child->gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
      _target = &mesh->gameObject();
      break;
    }
}

void KnifeCrasher::StartCrash() {
  engine::GameObject* target = _target.Get();
  // Scheduled before the check, so a knife without a mesh goes too.
  engine::GameObject::Destroy(&gameObject(), PieceLifetime);
  if (!target) return;
  target->transform().SetParent(nullptr, true);
  MakeFalling(*target);
  auto* shatter = target->AddComponent<engine::MeshShatter>();
  shatter->Cuts = Cuts;
  shatter->FillCut = true;
  shatter->GenerationLimit = GenerationLimit;
  shatter->WorldSpaceUv = true;
  shatter->OnPieceCreated = MakeFalling;
  StartCoroutine(ShatterLater(target));
}

engine::Routine KnifeCrasher::ShatterLater(engine::Ref<engine::GameObject> target) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // The mesh may have been destroyed during the two frames.
  if (!target) co_return;
  if (auto* shatter = target->GetComponent<engine::MeshShatter>()) shatter->Shatter(target->transform().position());
}

}  // namespace spire
