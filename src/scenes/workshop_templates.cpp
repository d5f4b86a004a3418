/*
 * Supplies the workshop's room and the recipes for its rock, statues and knives. BuildRoom creates
 * its objects at once, whereas the sculpture, statue and knife builders are handed out as
 * functions and run later with a parent. BuildSculpture in turn gives the rock BuildPart as the
 * recipe for its cubes. The particle effects share Burst, which only configures a system, so
 * someone has to call Play on it. InstallLayer must run before anything looks the sculpture layer
 * up by name.
 */
#include "scenes/workshop_templates.h"

#include <array>
#include <vector>

#include "meta/workshop/sculpture.h"
#include "meta/workshop/sculpture_color_settings.h"
#include "meta/workshop/sculpture_knife.h"
#include "meta/workshop/sculpture_part.h"
#include "meta/workshop/sculpture_part_border_trigger.h"
#include "meta/workshop/statue.h"
#include "platform/camera/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "templates/knife_models.h"
#include "templates/statue_models.h"

namespace spire::WorkshopTemplates {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The height of the rock's underside: its centre less half its edge. The pedestal follows when
// either of them changes.
constexpr float PedestalHeight = RockCentreHeight - Sculpture::Edge * 0.5f;
constexpr float BorderTriggerSize = 0.2f;  // of the part's edge
constexpr float KnifeScale = 3.0f;

// Creates a new material on each call, so recolouring one object leaves the others alone.
engine::MaterialPtr Lit(Color color) { return engine::Material::Create(engine::ShaderKind::Lit, color); }

GameObject* Block(const char* name, engine::Transform* parent, engine::MeshPtr mesh, Color color, Vector3 position) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(position);
  obj->AddComponent<engine::MeshRenderer>(std::move(mesh), Lit(color));
  return obj;
}

// A part's looks from intact to nearly broken: eight corner blocks of the cube that shrink one after
// another, so cracks open between them and the cube crumbles.
const std::vector<engine::MeshPtr>& PartViews() {
  // Built on the first call and then shared: the parts hold the same mesh pointers, so a change to
  // one of these meshes would show on all of them.
  static const std::vector<engine::MeshPtr> views = [] {
    constexpr std::array<int, 8> order{5, 2, 7, 0, 3, 6, 1, 4};
    // Each number says how many entries from the front of the order are chipped: corners 5 and 2
    // in the second look, 7 and 0 as well in the third, 3 and 6 too in the last. Corners 1 and 4
    // stay large throughout.
    constexpr std::array<float, 4> shrunk{0, 2, 4, 6};  // corners chipped in each look
    std::vector<engine::MeshPtr> looks;
    for (size_t look = 0; look < shrunk.size(); ++look) {
      auto mesh = std::make_shared<engine::Mesh>();
      // The intact look is one solid box, as eight blocks would show seams. Its 0.98 edge leaves
      // 0.01 free on each side of the unit cube.
      if (look == 0) {
        mesh->Append(*engine::PrimitiveMesh::Box(Vector3::one() * 0.98f));
      } else {
        for (int corner = 0; corner < 8; ++corner) {
          // The corner's three bits choose the sides on x, y and z: 5 is binary 101, giving 0.25,
          // -0.25, 0.25.
          const Vector3 direction{corner & 1 ? 0.25f : -0.25f, corner & 2 ? 0.25f : -0.25f, corner & 4 ? 0.25f : -0.25f};
          const bool chipped = std::find(order.begin(), order.begin() + static_cast<long>(shrunk[look]), corner) !=
                               order.begin() + static_cast<long>(shrunk[look]);
          // Along each axis a whole block reaches from 0.015 to 0.485 off the centre. A chipped
          // one sits at 0.2 and reaches from 0.03 to 0.37, so it draws back from the outer face
          // and also opens the gap inside.
          const float edge = chipped ? 0.34f : 0.47f;
          mesh->Append(*engine::PrimitiveMesh::Box(Vector3::one() * edge), direction * (chipped ? 0.8f : 1.0f));
        }
      }
      looks.push_back(mesh);
    }
    return looks;
  }();
  return views;
}

// One burst of particles: how many, from how wide a sphere, how long, how fast and how big.
struct BurstLook {
  int count;
  float radius;
  // Three ranges of one type in a row, and the looks are written by position: mixing up their
  // order still compiles.
  engine::ParticleRange lifetime, speed, size;
  float gravity;
  float endSize;
  engine::SimulationSpace space;
};

engine::ParticleSystem* Burst(GameObject* obj, const BurstLook& look) {
  auto* burst = obj->AddComponent<engine::ParticleSystem>();
  // The systems are attached or created ahead of their moment and must stay still until Play is
  // called.
  burst->PlayOnAwake = false;
  burst->Looping = false;
  burst->Duration = 0.4f;
  burst->RateOverTime = 0.0f;
  // With no steady rate and no looping, this single burst at time zero is all that one Play emits.
  burst->Bursts = {{0.0f, look.count}};
  burst->Shape = engine::ParticleShape::Sphere;
  burst->ShapeRadius = look.radius;
  burst->StartLifetime = look.lifetime;
  burst->StartSpeed = look.speed;
  burst->StartSize = look.size;
  burst->GravityModifier = look.gravity;
  burst->EndSizeMultiplier = look.endSize;
  burst->Space = look.space;
  return burst;
}

// Stone crumbs falling from a broken part, in the part's colour.
engine::ParticleSystem* Crumble(GameObject* part) {
  // Crumbs live in world space, so they fall on from where they broke off even if the part moves.
  return Burst(GameObject::Create("DestroyParticle", &part->transform()),
               {10, 0.4f, {0.5f, 0.9f}, {1.5f, 4.0f}, {0.25f, 0.5f}, 1.2f, 0.3f, engine::SimulationSpace::World});
}

SculpturePart* BuildPart(engine::Transform* parent) {
  GameObject* obj = GameObject::Create("Part", parent);
  // The knives search with a mask made from this layer's name; on another layer their mask would
  // not include the part.
  obj->SetLayer(SculptureLayer);
  auto* part = obj->AddComponent<SculpturePart>();
  part->hitCollider = obj->AddComponent<engine::BoxCollider>();
  GameObject* view = GameObject::Create("View", &obj->transform());
  // Renderer and mesh sit on a child, which is also what gets shaken, so the collider on the part
  // itself stays where it is.
  part->renderer = view->AddComponent<engine::MeshRenderer>(PartViews().front(), Lit(Color::white()));
  part->views = PartViews();
  part->shakeableTransform = view;
  part->colorSettings = &SculptureColorSettings::Workshop();
  part->destroyParticle = Crumble(obj);
  constexpr std::array<Vector3, 6> faces{{{0, 0, -0.5f}, {0, 0, 0.5f}, {0, -0.5f, 0}, {0, 0.5f, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}}};
  for (const Vector3& face : faces) {
    GameObject* border = GameObject::Create("BorderTrigger", &obj->transform());
    // Keeps rays from stopping at these small triggers instead of the part's own hit collider.
    border->SetLayer(engine::Physics::IgnoreRaycastLayer);
    // Centred on the face, half of the box lies outside the part: at z 0.5 it covers 0.4 to 0.6
    // and so reaches 0.1 into the neighbouring cell.
    border->transform().SetLocalPosition(face);
    auto* box = border->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3::one() * BorderTriggerSize);
    auto* trigger = border->AddComponent<SculpturePartBorderTrigger>();
    // Linked both ways: the trigger can reach its part, and the part can go through its six
    // triggers.
    trigger->sculpturePart = part;
    part->borderTriggers.emplace_back(trigger);
  }
  return part;
}

// Has no parent, so the sparks do not move or vanish with what caused them. Particle speeds run
// from half of the given speed up to it, for example 3.5 to 7 for a knife's hit.
engine::ParticleSystem* Sparks(Vector3 position, int count, float speed) {
  GameObject* obj = GameObject::Create("HitParticle");
  obj->transform().SetPosition(position);
  return Burst(obj, {count, 0.2f, {0.25f, 0.55f}, {speed * 0.5f, speed}, {0.12f, 0.28f}, 0.8f, 0.2f,
                     engine::SimulationSpace::World});
}

// A sparkle round the knife when an upgrade is bought.
engine::ParticleSystem* UpgradeGlow(GameObject* knife) {
  // Local space and zero gravity keep the glow round the knife while it moves.
  engine::ParticleSystem* glow = Burst(GameObject::Create("UpgradeParticle", &knife->transform()),
                                       {16, 0.6f, {0.5f, 0.8f}, {0.5f, 1.5f}, {0.2f, 0.35f}, 0.0f, 0.1f,
                                        engine::SimulationSpace::Local});
  glow->StartColor = Color::Hex(0xfff2a8);
  glow->StartColor2 = Color::Hex(0x7fe3ff);
  return glow;
}

}  // namespace

void InstallLayer() { engine::LayerMask::SetLayerName(SculptureLayer, Sculpture::SculptureLayer); }

engine::Camera* BuildRoom() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0.0f, 17.0f, -44.0f});
  cameraObject->transform().LookAt({0.0f, RockCentreHeight - 2.0f, 0.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 40.0f;
  camera->backgroundColor = Color::Hex(0xf3e3cf);
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().SetEulerAngles({45.0f, -35.0f, 0.0f});
  sun->AddComponent<engine::Light>()->Intensity = 1.05f;
  // Must come before the ambient light is set, or the reset would undo it.
  engine::RenderSettings::Reset();
  engine::RenderSettings::ambientLight = Color(0.56f, 0.54f, 0.55f, 1.0f);

  GameObject* room = GameObject::Create("WorkshopRoom");
  engine::Transform* r = &room->transform();
  Block("Floor", r, engine::PrimitiveMesh::Box({80, 1, 60}), Color::Hex(0xb98b5e), {0, -0.5f, 10});
  Block("BackWall", r, engine::PrimitiveMesh::Box({80, 40, 1}), Color::Hex(0xf1d9b5), {0, 20, 22});
  Block("LeftWall", r, engine::PrimitiveMesh::Box({1, 40, 60}), Color::Hex(0xe8cba3), {-26, 20, 10});
  Block("RightWall", r, engine::PrimitiveMesh::Box({1, 40, 60}), Color::Hex(0xe8cba3), {26, 20, 10});
  // A wooden shelf of tools along the back wall and a rug under the pedestal.
  Block("Shelf", r, engine::PrimitiveMesh::Box({30, 0.6f, 3}), Color::Hex(0x8a5a35), {0, 15, 20.5f});
  // The jars stand 5 apart from -12.5 to 12.5 on the 30 wide shelf. The shelf's top is at 15.3,
  // and a jar 2 high centred at 16.3 stands exactly on it.
  for (int i = 0; i < 6; ++i)
    Block("Jar", r, engine::PrimitiveMesh::Cylinder(0.8f, 2.0f, 12),
          i % 2 ? Color::Hex(0x5aa6c8) : Color::Hex(0xd9774b), {-12.5f + 5.0f * i, 16.3f, 20.5f});
  Block("Rug", r, engine::PrimitiveMesh::Cylinder(11.0f, 0.1f, 32), Color::Hex(0xc2523c), {0, 0.05f, 0});
  // The column ends 0.6 below PedestalHeight and the top slab fills the rest, so its upper face
  // meets the rock's underside.
  Block("Pedestal", r, engine::PrimitiveMesh::Cylinder(7.2f, PedestalHeight - 0.6f, 32), Color::Hex(0xdcd6cc),
        {0, (PedestalHeight - 0.6f) * 0.5f, 0});
  Block("PedestalTop", r, engine::PrimitiveMesh::Cylinder(7.8f, 0.6f, 32), Color::Hex(0xf4efe6),
        {0, PedestalHeight - 0.3f, 0});
  return camera;
}

Sculpture* BuildSculpture(engine::Transform* parent) {
  GameObject* obj = GameObject::Create("Sculpture", parent);
  obj->transform().SetPosition({0.0f, RockCentreHeight, 0.0f});
  auto* rock = obj->AddComponent<Sculpture>();
  rock->partTemplate = BuildPart;
  return rock;
}

Statue* BuildStatue(int index, engine::Transform* parent) {
  GameObject* obj = StatueModels::Build(index, parent);
  obj->transform().SetLocalPosition({});
  StatueModels::AddShapeColliders(index, obj);
  // Kinematic, so the statue has a body for its colliders but neither falls nor gets pushed.
  obj->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* statue = obj->AddComponent<Statue>();
  statue->index = index;
  statue->readyParticle = [](Vector3 position) {
    engine::ParticleSystem* confetti = Sparks(position + Vector3{0, 3, 0}, 60, 9.0f);
    confetti->StartColor = Color::Hex(0xf5c542);
    confetti->StartColor2 = Color::Hex(0x1e9bd7);
    // Overrides the short life and small size set by Sparks, and has to do so before Play emits
    // the burst.
    confetti->StartLifetime = {0.8f, 1.4f};
    confetti->StartSize = {0.25f, 0.45f};
    confetti->Play();
    // The longest piece lives 1.4 seconds, so the confetti has faded when its object goes after 3.
    // The returned pointer must not be used beyond that.
    GameObject::Destroy(&confetti->gameObject(), 3.0f);
    return confetti;
  };
  return statue;
}

std::vector<std::function<SculptureKnife*(engine::Transform* parent)>> KnifeTemplates() {
  KnifeModels::EnsureSkinProvider();
  std::vector<std::function<SculptureKnife*(engine::Transform*)>> templates;
  // Each template keeps a reference to its model, not a copy, so the loaded list has to stay in
  // place for as long as the templates are used.
  for (const KnifeModelDescription& model : KnifeModels::Loaded())
    templates.push_back([&model](engine::Transform* parent) {
      GameObject* obj = GameObject::Create("SculptureKnife", parent);
      obj->transform().SetPosition({0.0f, RockCentreHeight, -12.0f});
      GameObject* look = KnifeModels::Build(model, &obj->transform(), KnifeModels::Parts::All);
      // The shift below uses the same constant, 3 times 1.2 or 3.6 back, so the tip stays in place
      // when the scale changes.
      look->transform().SetLocalScale(Vector3::one() * KnifeScale);
      // The blade's tip, not its handle, meets the rock at the end of the thrust.
      look->transform().SetLocalPosition({0.0f, 0.0f, -KnifeScale * 1.2f});
      auto* knife = obj->AddComponent<SculptureKnife>();
      // A function that makes new sparks for each hit, while the upgrade glow below is one system
      // that stays with the knife and is played again.
      knife->hitParticle = [](Vector3 position) { return Sparks(position, 14, 7.0f); };
      knife->upgradeParticle = UpgradeGlow(obj);
      knife->colorSettings = &SculptureColorSettings::Workshop();
      return knife;
    });
  return templates;
}

}  // namespace spire::WorkshopTemplates
