#include "race/knife_crasher.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace spire {

void KnifeCrasher::Start() {
  if (auto* mesh = gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) _target = &mesh->gameObject();
}

void KnifeCrasher::StartCrash() {
  engine::GameObject* target = _target ? _target.Get() : &gameObject();
  target->transform().SetParent(nullptr, true);
  engine::GameObject::Destroy(target, PieceLifetime);
  target->AddComponent<engine::BoxCollider>();
  auto* body = target->AddComponent<engine::Rigidbody>();
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
  int layer = engine::LayerMask::NameToLayer(CrashedKnifeLayer);
  if (layer >= 0) target->SetLayer(layer);
}

}  // namespace spire
