#include "templates/statue_models.h"

#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/game_object.h"

// First cut: one block per statue until the real statue set lands.
namespace spire::StatueModels {

namespace {
constexpr engine::Vector3 BlockSize{4, 8, 4};
}

engine::GameObject* Build(int, engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("Statue", parent);
  root->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box(BlockSize),
                                           engine::Material::Create(engine::ShaderKind::Lit));
  return root;
}

void AddShapeColliders(int, engine::GameObject* object) {
  object->AddComponent<engine::BoxCollider>()->SetSize(BlockSize);
}

const std::vector<engine::TexturePtr>& Pictures() {
  static const std::vector<engine::TexturePtr> none;
  return none;
}

}  // namespace spire::StatueModels
