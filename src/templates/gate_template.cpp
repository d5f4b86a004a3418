/*
 * Turns gate descriptions into scene objects under the lane. BuildGates hands each description to
 * BuildGate, which places the gate object, looks up the ball settings by name, builds the bar,
 * icon and sparkles as children and then passes them to the Gate component in a single Configure
 * call. Meshes and textures come from one shared set of looks.
 */
#include "templates/gate_template.h"

#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "race/themes/gate.h"

namespace spire::GateTemplate {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float BarLength = 3.4f;   // across the knives' side of the pole
constexpr float FadeOutDuration = 0.4f;
const Color BarColor(1.0f, 0.82f, 0.25f, 0.8f);

struct GateLooks {
  engine::MeshPtr bar = engine::PrimitiveMesh::Box({0.24f, 0.34f, BarLength});
  engine::MeshPtr icon = engine::PrimitiveMesh::Sphere(0.4f, 16, 12);
  engine::TexturePtr football = engine::Texture::Tiles(Color::white(), Color::Hex(0x1a1a24), 6, 8);
  engine::TexturePtr beachBall = engine::Texture::Stripes({Color::white(), Color::Hex(0xff6f61), Color::Hex(0xffd23f)}, 8, true);
};

// Built when the first gate asks for it and kept for the rest of the process, so later gates reuse
// the same meshes and textures.
const GateLooks& Looks() {
  static const GateLooks looks;
  return looks;
}

// Each gate fades its own copies, so materials are made per gate.
engine::MaterialPtr FadingMaterial(Color color, engine::TexturePtr texture = nullptr) {
  // The transparent queue is needed for blending: the bar starts at an alpha of 0.8 and both looks
  // fade out later.
  auto material = engine::Material::Create(engine::ShaderKind::Lit, color, engine::RenderQueue::Transparent);
  if (texture) material->SetMainTexture(std::move(texture));
  return material;
}

// At 10 particles a second, each living 0.4 to 0.8 seconds, about 4 to 8 are in the air at once,
// spread over a sphere of radius 1.36.
engine::ParticleSystem* Sparkles(engine::Transform* parent) {
  auto* sparkles = GameObject::Create("Sparkles", parent)->AddComponent<engine::ParticleSystem>();
  sparkles->Shape = engine::ParticleShape::Sphere;
  sparkles->ShapeRadius = BarLength * 0.4f;
  sparkles->RateOverTime = 10.0f;
  sparkles->StartLifetime = {0.4f, 0.8f};
  sparkles->StartSpeed = {0.2f, 0.6f};
  sparkles->StartSize = {0.06f, 0.14f};
  sparkles->StartColor = Color::white();
  sparkles->StartColor2 = Color::Hex(0xffe27a);
  return sparkles;
}

void BuildGate(const GateDescription& description, const BallTypes& ballTypes, float ballZ, engine::Transform* lane) {
  GameObject* obj = GameObject::Create("Gate", lane);
  // Centred on the ball's path; the bar reaches from the pole's face out past the knives' tips.
  obj->transform().SetLocalPosition({0.0f, description.height, ballZ - BarLength * 0.5f + 0.8f});
  auto* trigger = obj->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetSize({1.6f, 0.4f, 1.6f});
  // The gate's origin lies 0.9 short of ballZ (-1.7 + 0.8), so this offset of 1.7 - 0.8 = 0.9
  // brings the trigger back onto the ball's path. The 0.8 must stay the same in both places.
  trigger->SetCenter({0.0f, 0.0f, BarLength * 0.5f - 0.8f});

  const std::shared_ptr<const BallSettings>& type = ballTypes.at(description.ballType);
  const GateLooks& looks = Looks();
  GameObject* bar = GameObject::Create("Bar", &obj->transform());
  auto* barRenderer = bar->AddComponent<engine::MeshRenderer>(looks.bar, FadingMaterial(BarColor));
  // The look the ball will take floats over the bar's outer end.
  GameObject* icon = GameObject::Create("Icon", &obj->transform());
  // At 0.65 the sphere of radius 0.4 has its underside at 0.25, just clear of the bar's top at
  // 0.17.
  icon->transform().SetLocalPosition({0.0f, 0.65f, -BarLength * 0.5f + 0.4f});
  auto* iconRenderer = icon->AddComponent<engine::MeshRenderer>(
      looks.icon, FadingMaterial(Color::white(), type->IsSoft ? looks.beachBall : looks.football));

  Gate::Parts parts;
  parts.ballSettings = type;
  parts.particle = Sparkles(&obj->transform());
  parts.fadeOutDuration = FadeOutDuration;
  parts.renderers = {barRenderer, iconRenderer};
  obj->AddComponent<Gate>()->Configure(parts);
}

}  // namespace

void BuildGates(const std::vector<GateDescription>& gates, const BallTypes& ballTypes, float ballZ,
                              engine::Transform* lane) {
  for (const GateDescription& description : gates) BuildGate(description, ballTypes, ballZ, lane);
}

}  // namespace spire::GateTemplate
