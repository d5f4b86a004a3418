#include "templates/knife_template.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "meta/knives/knife_skin_changer.h"
#include "race/knives/knife_collider_raycaster.h"
#include "race/knives/knife_color_changer.h"
#include "race/knives/knife_crasher.h"
#include "race/knives/knife_edge.h"
#include "race/knives/knife_material_handler.h"
#include "race/flow/race_layers.h"
#include "templates/asset_reader.h"
#include "templates/knife_models.h"
#include "templates/mesh_shapes.h"
#include "templates/template_materials.h"

namespace spire {

using engine::GameObject;
using engine::Vector3;

namespace {
// Sizes in units: a knife stays a knife beside a pole of radius 0.6.
constexpr float MinSize = 0.01f, MaxLength = 5.0f, MaxWidth = 2.0f;
constexpr size_t MaxColours = 32;
constexpr size_t MaxParticleSteps = 16;
constexpr int MaxParticles = 1000;

std::vector<engine::Color> ReadColours(const AssetReader& list) {
  std::vector<engine::Color> colours;
  for (size_t i = 0, n = list.SizeUpTo(MaxColours); i < n; ++i) colours.push_back(list[i].Color());
  if (colours.empty()) list.Fail("needs at least one colour");
  return colours;
}
}  // namespace

KnifeDescription ReadKnifeDescription(const std::string& path, const std::string& displayName) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader root(json, displayName);
  KnifeDescription d;
  d.name = displayName;
  d.settings.throwBendAngle = root["throwBendAngle"].FloatIn(-90.0f, 90.0f);
  d.settings.idleRotationSpeed = root["idleRotationSpeed"].FloatIn(-3600.0f, 3600.0f);
  d.settings.throwRotation = root["throwRotation"].Vector3In(-360.0f, 360.0f);
  d.bend.bendSpeed = root["bendSpeed"].FloatIn(0.0f, 100.0f);
  d.bend.maxBendAngle = root["maxBendAngle"].FloatIn(0.0f, 90.0f);
  d.bend.bendDirection = root["bendDirection"].Bool();
  AssetReader blade = root["blade"], handle = root["handle"];
  d.bladeLength = blade["length"].FloatIn(MinSize, MaxLength);
  d.bladeWidth = blade["width"].FloatIn(MinSize, MaxWidth);
  d.bladeThickness = blade["thickness"].FloatIn(MinSize, MaxWidth);
  d.handleLength = handle["length"].FloatIn(MinSize, MaxLength);
  d.handleWidth = handle["width"].FloatIn(MinSize, MaxWidth);
  d.handleThickness = handle["thickness"].FloatIn(MinSize, MaxWidth);
  d.handleColor = handle["color"].Color();
  d.opponentHandleColor = root["opponentHandleColor"].Color();
  d.colors = ReadColours(root["colors"]);
  d.botColors = ReadColours(root["botColors"]);
  AssetReader steps = root["particleProgress"], fire = root["fireEmission"];
  size_t count = steps.SizeUpTo(MaxParticleSteps);
  if (count == 0 || count != fire.Size()) fire.Fail("needs one entry per particleProgress step");
  for (size_t i = 0; i < count; ++i)
    d.particleProgress.push_back({steps[i]["sparks"].IntIn(0, MaxParticles),
                                  fire[i].FloatIn(0.0f, static_cast<float>(MaxParticles))});
  return d;
}

namespace {

// The slab the ball lands on is thicker than the drawn blade, so a falling ball stops above the blade's trigger.
constexpr float StepThickness = 0.36f;
constexpr float EdgeThickness = 0.08f;

engine::Color Darker(engine::Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a}; }

GameObject* MeshObject(const char* name, engine::Transform* parent, engine::MeshPtr mesh,
                       std::vector<engine::MaterialPtr> materials, Vector3 localPosition = {}) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(localPosition);
  auto* renderer = obj->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->SetSharedMaterials(std::move(materials));
  return obj;
}

engine::ParticleSystem* Effect(const char* name, engine::Transform* parent, Vector3 localPosition,
                               engine::Color a, engine::Color b, float rate) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(localPosition);
  auto* effect = obj->AddComponent<engine::ParticleSystem>();
  effect->PlayOnAwake = false;
  effect->Looping = rate > 0.0f;
  effect->RateOverTime = rate;
  effect->StartColor = a;
  effect->StartColor2 = b;
  effect->StartLifetime = {0.2f, 0.45f};
  effect->StartSpeed = {2.0f, 5.0f};
  effect->StartSize = {0.08f, 0.18f};
  effect->Shape = engine::ParticleShape::Sphere;
  effect->ShapeRadius = 0.1f;
  effect->GravityModifier = 0.6f;
  effect->EndSizeMultiplier = 0.2f;
  effect->Space = engine::SimulationSpace::World;
  return effect;
}

// The shapes and fixed materials every knife of one template draws. Renderers only read them (the
// wobble bends a copy, and a renderer asked for its own materials copies them first), so the knives share
// one set instead of building it per throw. The handle's materials are the knife's own: they follow its
// side and colour.
struct KnifeLook {
  engine::MeshPtr handle, hole;
  engine::MaterialPtr holeMaterial, loadMaterialBase;
};

KnifeLook BuildKnifeLook(const KnifeDescription& d) {
  return {MeshShapes::BandedBox({d.handleWidth, d.handleThickness, d.handleLength}, 0.35f),
          engine::PrimitiveMesh::Cylinder(0.14f, 0.02f, 12),
          LitMaterial(engine::Color::Hex(0x3a2a20)),
          LitMaterial(engine::Color::Hex(0x9aa3ad))};
}

// Every level of a run builds its lanes from the same loaded descriptions, so a description's look is
// built once and kept while the description lives.
std::shared_ptr<const KnifeLook> LookFor(const std::shared_ptr<const KnifeDescription>& description) {
  using Entry = std::pair<std::weak_ptr<const KnifeDescription>, std::shared_ptr<const KnifeLook>>;
  static std::vector<Entry> built;
  std::erase_if(built, [](const Entry& e) { return e.first.expired(); });
  for (const Entry& e : built)
    if (e.first.lock() == description) return e.second;
  auto look = std::make_shared<const KnifeLook>(BuildKnifeLook(*description));
  built.emplace_back(description, look);
  return look;
}

Knife* BuildKnife(const KnifeDescription& d, const KnifeLook& look, bool isYours, engine::Transform* parent,
                  Vector3 position, engine::Quaternion rotation) {
  engine::InstantiateScope scope;
  GameObject* root = GameObject::Create("Knife", parent);
  root->SetLayer(RaceLayers::Knife);
  root->transform().SetPositionAndRotation(position, rotation);

  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  // The step the ball lands on: blade and handle, flat side up.
  auto* step = root->AddComponent<engine::BoxCollider>();
  float length = d.bladeLength + d.handleLength;
  step->SetSize({std::max(d.bladeWidth, d.handleWidth), StepThickness, length});
  step->SetCenter({0.0f, 0.0f, (d.bladeLength - d.handleLength) * 0.5f});

  // Everything that wobbles hangs under one node, bent about its x axis.
  GameObject* mesh = GameObject::Create("Mesh", &root->transform());
  mesh->AddComponent<KnifeCrasher>();
  // Blade and guard come from the skin: the player's selected one, the bots' default one. It is the
  // first child so the crash shatters the blade.
  GameObject::Create("Skin", &mesh->transform())->AddComponent<KnifeSkinChanger>()->Configure(true, isYours);
  engine::Color handleColor = isYours ? d.handleColor : d.opponentHandleColor;
  GameObject* handle = MeshObject("Handle", &mesh->transform(), look.handle,
                                  {LitMaterial(Darker(handleColor)), LitMaterial(handleColor)}, {0.0f, 0.0f, -d.handleLength * 0.5f});

  // The blade's trigger stays straight while the mesh wobbles (the bend is only drawn), and sits under
  // the step deeper than a hard landing sinks, so only a blade thrown into the ball cuts it.
  GameObject* edge = GameObject::Create("Edge", &root->transform());
  auto* edgeTrigger = edge->AddComponent<engine::BoxCollider>();
  edgeTrigger->SetIsTrigger(true);
  edgeTrigger->SetSize({d.bladeWidth, EdgeThickness, d.bladeLength});
  edgeTrigger->SetCenter({0.0f, -StepThickness * 0.5f + EdgeThickness * 0.5f, d.bladeLength * 0.5f});
  auto* knifeEdge = edge->AddComponent<KnifeEdge>();

  // The hole sits where the pole's surface is once the knife has stuck.
  GameObject* hole = MeshObject("Hole", &root->transform(), look.hole, {look.holeMaterial},
                                {0.0f, 0.0f, Knife::StickDistance - 0.62f});
  hole->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  hole->SetActive(false);

  GameObject* trailObject = GameObject::Create("Trail", &root->transform());
  trailObject->transform().SetLocalPosition({0.0f, 0.0f, -d.handleLength});
  auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
  trail->SetSharedMaterial(engine::TrailRenderer::DefaultMaterial());
  trail->Time = 0.12f;
  trail->StartWidth = 0.25f;
  trail->Emitting = false;

  engine::Color fever = engine::Color::Hex(0xff6a2a);
  auto* sparks = Effect("Sparks", &root->transform(), {0.0f, 0.0f, d.bladeLength}, engine::Color::Hex(0xfff3b0),
                        engine::Color::Hex(0xffb347), 0.0f);
  auto* fire = Effect("Fire", &root->transform(), {0.0f, 0.0f, d.bladeLength * 0.5f}, fever,
                      engine::Color::Hex(0xffd23f), 12.0f);
  auto* feverTrail = Effect("FeverTrail", &root->transform(), {0.0f, 0.0f, -d.handleLength}, fever,
                            engine::Color::Hex(0xff2a6a), 30.0f);

  GameObject* loadingPoint = GameObject::Create("LoadingAreaPoint", &root->transform());
  loadingPoint->transform().SetLocalPosition({0.0f, 0.25f, 0.0f});

  auto* knife = root->AddComponent<Knife>();
  auto* bender = root->AddComponent<KnifeBender>();
  bender->Configure(d.bend, mesh);
  auto* particles = root->AddComponent<KnifeParticlePlayer>();
  particles->Configure({sparks, fire, feverTrail, d.particleProgress});
  auto* colorChanger = root->AddComponent<KnifeColorChanger>();
  colorChanger->Configure({trail, handle->GetComponent<engine::MeshRenderer>(), d.colors, d.botColors});
  auto* materials = root->AddComponent<KnifeMaterialHandler>();
  auto* handleRenderer = handle->GetComponent<engine::MeshRenderer>();
  KnifeMaterialHandler::Parts materialParts;
  materialParts.renderer = handleRenderer;
  materialParts.normalMaterials = handleRenderer->sharedMaterials();
  materialParts.loadMaterialBase = look.loadMaterialBase;
  materials->Configure(materialParts);
  knifeEdge->SetKnife(knife);

  Knife::Parts parts;
  parts.rigidBody = body;
  parts.collides = {step, edgeTrigger};
  parts.trail = trail;
  parts.hole = hole;
  parts.loadingAreaPoint = &loadingPoint->transform();
  parts.loadingAreaTemplate = [](engine::Transform* parent) {
    GameObject* bar = GameObject::Create("LoadingArea", parent);
    MeshObject("Bar", &bar->transform(), engine::PrimitiveMesh::Box({0.12f, 0.08f, 1.0f}),
               {LitMaterial(engine::Color::Hex(0x7cf0a0))}, {0.0f, 0.0f, 0.5f});
    return bar;
  };
  parts.knifeBender = bender;
  parts.knifeParticlePlayer = particles;
  // Look-ahead detectors the bots ask before throwing: they cast from the knife's step along its flight.
  auto detector = [&](const char* name, int layer) {
    auto* raycaster = GameObject::Create(name, &root->transform())->AddComponent<KnifeColliderRaycaster>();
    raycaster->Configure(knife, step, layer);
    return raycaster;
  };
  parts.obstacleContainerRaycaster = detector("ObstacleDetector", RaceLayers::Obstacle);
  parts.ballRaycaster = detector("BallDetector", RaceLayers::Ball);
  parts.dangerousAreaObstacleRaycaster = detector("DangerousAreaDetector", RaceLayers::DangerousArea);
  knife->Configure(d.settings, parts);
  return knife;
}

}  // namespace

KnifeTemplate MakeKnifeTemplate(std::shared_ptr<const KnifeDescription> description, bool isYours) {
  auto look = LookFor(description);
  KnifeModels::EnsureSkinProvider();
  return [description, look, isYours](engine::Transform* parent, Vector3 position, engine::Quaternion rotation) {
    return BuildKnife(*description, *look, isYours, parent, position, rotation);
  };
}

}  // namespace spire
