/*
 * Builds the shared pieces of the bonus stages from primitive meshes and reads their curves.
 * MakeChestView assembles a chest and hands back pointers to the parts its caller will animate,
 * using AddBurst for the two effects and the scene coin template for the contents. The objects
 * belong to the scene under the given parent; the view merely points at them.
 */
#include "templates/end_game_looks.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "templates/asset_reader.h"
#include "templates/coin_layout.h"
#include "templates/template_materials.h"

namespace spire {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr size_t MaxCurveKeys = 32;

// Body and lid stack to a height of 1.1, and the band is 1.12 tall and slightly deeper than the
// lid, so it stands proud on the outside instead of sharing a surface with them.
struct ChestLooks {
  engine::MeshPtr body = engine::PrimitiveMesh::Box({1.3f, 0.8f, 0.9f});
  engine::MeshPtr lid = engine::PrimitiveMesh::Box({1.34f, 0.3f, 0.94f});
  engine::MeshPtr band = engine::PrimitiveMesh::Box({0.2f, 1.12f, 0.98f});
};

const ChestLooks& Looks() {
  static const ChestLooks looks;
  return looks;
}

}  // namespace

ChestView MakeChestView(engine::Transform* parent, const char* name, int coinObjects) {
  static const CoinTemplate coin = MakeSceneCoinTemplate(false);
  const ChestLooks& looks = Looks();
  ChestView view;
  GameObject* obj = GameObject::Create(name, parent);
  view.root = obj;
  GameObject* body = GameObject::Create("Body", &obj->transform());
  body->transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
  body->AddComponent<engine::MeshRenderer>(looks.body, LitMaterial(Color::Hex(0x9a5b2e)));
  GameObject* band = GameObject::Create("Band", &obj->transform());
  band->transform().SetLocalPosition({0.0f, 0.55f, 0.0f});
  band->AddComponent<engine::MeshRenderer>(looks.band, LitMaterial(Color::Hex(0xf2c94c)));
  // This empty object is the pivot, placed on the body's back top edge: z 0.45 is half the depth
  // of 0.9. The visible lid is shifted back by the same 0.45, so it rests centred at height 0.95
  // and swings about that edge when the pivot turns.
  GameObject* hinge = GameObject::Create("Lid", &obj->transform());
  hinge->transform().SetLocalPosition({0.0f, 0.8f, 0.45f});
  GameObject* lid = GameObject::Create("LidView", &hinge->transform());
  lid->transform().SetLocalPosition({0.0f, 0.15f, -0.45f});
  lid->AddComponent<engine::MeshRenderer>(looks.lid, LitMaterial(Color::Hex(0xb06a35)));
  view.lid = hinge;
  // The coin template takes a world position, hence the parent's position is added here. The coins
  // are children, so they follow if the caller moves or scales the chest afterwards.
  for (int i = 0; i < coinObjects; ++i)
    coin(&obj->transform(), obj->transform().position() + Vector3(0.0f, 0.45f, 0.0f), engine::Quaternion::identity());
  view.confetti = {AddBurst(&obj->transform(), "Confetti", Color::Hex(0xff4f8b), Color::Hex(0x4fd1ff), 50)};
  view.shine = AddBurst(&obj->transform(), "Shine", Color::Hex(0xfff2a8), Color::Hex(0xffc83d), 25);
  return view;
}

engine::ParticleSystem* AddBurst(engine::Transform* parent, const char* name, Color a, Color b, int count) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
  // Tips the cone from forward to straight up.
  obj->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* effect = obj->AddComponent<engine::ParticleSystem>();
  effect->PlayOnAwake = false;
  effect->Looping = false;
  effect->Duration = 0.5f;
  effect->RateOverTime = 0.0f;
  effect->Bursts = {{0.0f, count}};
  effect->ConeAngle = 40.0f;
  effect->StartLifetime = {0.8f, 1.5f};
  effect->StartSpeed = {4.0f, 8.0f};
  effect->StartSize = {0.12f, 0.25f};
  effect->StartColor = a;
  effect->StartColor2 = b;
  effect->GravityModifier = 0.5f;
  // Particles already thrown stay in the world instead of following the emitter when it moves.
  effect->Space = engine::SimulationSpace::World;
  return effect;
}

engine::TextMesh* AddText(engine::Transform* parent, const char* name, Vector3 position, float scale, Color tint) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(position);
  obj->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  obj->transform().SetLocalScale({scale, scale, scale});
  auto* text = obj->AddComponent<engine::TextMesh>();
  text->SetSharedMaterial(engine::TextMesh::DefaultMaterial());
  text->Tint = tint;
  return text;
}

engine::AnimationCurve ReadCurve(const AssetReader& keys) {
  std::vector<engine::Keyframe> frames;
  for (size_t i = 0, n = keys.SizeUpTo(MaxCurveKeys); i < n; ++i) {
    float time = keys[i][0].FloatIn(0.0f, 1000.0f);
    // Equal times are refused too, so 0, 1, 1 fails at the third key.
    if (!frames.empty() && time <= frames.back().time) keys[i][0].Fail("key times must rise");
    frames.push_back({time, keys[i][1].FloatIn(-10000.0f, 10000.0f), 0.0f, 0.0f});
  }
  if (frames.empty()) keys.Fail("needs at least one key");
  return engine::AnimationCurve(std::move(frames));
}

}  // namespace spire
