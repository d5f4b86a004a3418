/*
 * Builds the object trees for a lane's obstacles and dangerous areas and wires their components
 * together. BuildObstacles and BuildDangerousAreas create a root, build one subtree per
 * description and give the finished list to a component on that root. Inside a subtree the
 * colliders, drawn boxes and pose nodes come first, and the components that use them are
 * configured last. Nodes that stay still are kept apart from the ones that move, so moving an
 * obstacle never shifts its container or its end points.
 */
#include "templates/hazard_template.h"

#include <string>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/game_object.h"
#include "race/hazards/dangerous_area.h"
#include "race/hazards/dangerous_area_safe_part.h"
#include "race/hazards/dangerous_area_safe_parts.h"
#include "race/hazards/dangerous_areas.h"
#include "race/hazards/obstacle.h"
#include "race/hazards/obstacle_container.h"
#include "race/hazards/obstacle_mover.h"
#include "race/hazards/obstacles.h"
#include "race/flow/race_layers.h"

namespace spire::HazardTemplate {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Obstacles cross the knife's path at this depth, where a stuck knife's blade lies.
constexpr float ObstacleZ = -1.9f;
// The container spans the knife's flight from just past the waiting knife's tip to the pole's surface,
// and one knife height: a neighbouring knife never touches it.
constexpr Vector3 ContainerSize{0.9f, 0.9f, 2.2f};
// With a depth of 2.2 this spans z from -2.8 to -0.6.
constexpr float ContainerCenterZ = -1.7f;
constexpr Vector3 BlockSize{1.0f, 0.5f, 0.5f};
constexpr Vector3 PaddleSize{1.1f, 0.5f, 0.45f};
constexpr Vector3 WingSize{0.9f, 0.5f, 0.45f};
// A closed gate's wings meet just right of the path, so the left wing (the obstacle) covers the knife.
constexpr float WingMeet = 0.05f;
// Dangerous areas are a slab at the pole's surface, where a knife's tip arrives at the end of its flight.
// A safe part reaches a little further out, so a knife enters it no later than the area, and a
// look-ahead meets it before the area.
constexpr float SurfaceDepth = 0.45f;
// With SurfaceDepth the slab spans z from -1.025 to -0.575.
constexpr float SurfaceCenterZ = -0.8f;
constexpr float SafePartLead = 0.15f;
constexpr Vector3 SafePartSize{0.7f, 0.6f, SurfaceDepth + SafePartLead};

const Color ObstacleColor = Color::Hex(0x7b3fc4);
const Color ObstacleFeverColor = Color::Hex(0xff8a2a);

GameObject* Node(const std::string& name, engine::Transform* parent, Vector3 localPosition, Vector3 euler = {}) {
  GameObject* node = GameObject::Create(name, parent);
  node->transform().SetLocalPosition(localPosition);
  node->transform().SetLocalEulerAngles(euler);
  return node;
}

// Each call makes its own material, so recolouring one box does not affect another.
engine::MeshRenderer* Draw(GameObject* obj, Vector3 size, Color color, bool transparent) {
  auto material = engine::Material::Create(engine::ShaderKind::Lit, color,
                                           transparent ? engine::RenderQueue::Transparent : engine::RenderQueue::Opaque);
  return obj->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box(size), material);
}

engine::BoxCollider* Trigger(GameObject* obj, Vector3 size, Vector3 center = {}) {
  auto* box = obj->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  box->SetCenter(center);
  return box;
}

// With no steady rate, no looping and no play on awake, the system stays silent until it is
// played, then throws 24 particles at once. World space lets them fly on from where they were born
// while the obstacle keeps moving.
engine::ParticleSystem* HitSparks(GameObject* parent) {
  GameObject* obj = GameObject::Create("HitParticle", &parent->transform());
  auto* sparks = obj->AddComponent<engine::ParticleSystem>();
  sparks->PlayOnAwake = false;
  sparks->Looping = false;
  sparks->Duration = 0.3f;
  sparks->RateOverTime = 0.0f;
  sparks->Bursts = {{0.0f, 24}};
  sparks->Shape = engine::ParticleShape::Sphere;
  sparks->ShapeRadius = 0.2f;
  sparks->StartLifetime = {0.3f, 0.6f};
  sparks->StartSpeed = {3.0f, 7.0f};
  sparks->StartSize = {0.1f, 0.22f};
  sparks->StartColor = Color::Hex(0xffe066);
  sparks->StartColor2 = ObstacleColor;
  sparks->GravityModifier = 0.8f;
  sparks->EndSizeMultiplier = 0.2f;
  sparks->Space = engine::SimulationSpace::World;
  return sparks;
}

// Start and end poses of the moving node, in the set's frame.
struct Poses {
  Vector3 start, end, startEuler, endEuler;
  // Only the spinner uses this. Its node sits on the pole's axis with the body 1.9 in front, so
  // turning the node swings the body around the pole.
  Vector3 bodyOffset;  // the drawn body under the moving node
  Vector3 size;
};

// Reduces the three motions to one form, a start and an end pose, so BuildObstacle can treat them
// alike. A spinner changes only its angle, a slider and a gate only their position.
Poses PosesOf(const ObstacleDescription& d) {
  switch (d.motion) {
    case ObstacleDescription::Motion::Spinner:
      return {{}, {}, {0.0f, d.startAngle, 0.0f}, {0.0f, d.endAngle, 0.0f}, {0.0f, 0.0f, ObstacleZ}, PaddleSize};
    case ObstacleDescription::Motion::Gate: {
      // The left wing's centre is at x = 0.05 - 0.45 = -0.4, so it spans -0.85 to 0.05 and covers
      // the path at x = 0. With the default opening of 1.2 it moves to -1.6, and its inner edge to
      // -1.15, clear of the path.
      Vector3 closed{WingMeet - WingSize.x * 0.5f, 0.0f, ObstacleZ};
      return {closed, closed - Vector3(d.open, 0.0f, 0.0f), {}, {}, {}, WingSize};
    }
    case ObstacleDescription::Motion::Slider:
      break;
  }
  // Slider offsets count from the set's origin on the pole's axis. ObstacleZ is not added, so a
  // block meant to cross at that depth needs z = -1.9 in the level file.
  return {d.start, d.end, {}, {}, {}, BlockSize};
}

// The set node only carries the height. The container, the two points and the moving node are
// siblings under it, because points placed below the moving node would travel along with it.
Obstacle* BuildObstacle(const ObstacleDescription& d, engine::Transform* lane, int index) {
  GameObject* set = Node("ObstacleSet" + std::to_string(index), lane, {0.0f, d.height, 0.0f});
  GameObject* containerObject = Node("Container", &set->transform(), {});
  containerObject->SetLayer(RaceLayers::Obstacle);
  Trigger(containerObject, ContainerSize, {0.0f, 0.0f, ContainerCenterZ});
  auto* container = containerObject->AddComponent<ObstacleContainer>();

  Poses poses = PosesOf(d);
  GameObject* start = Node("StartPoint", &set->transform(), poses.start, poses.startEuler);
  GameObject* end = Node("EndPoint", &set->transform(), poses.end, poses.endEuler);
  // Begins exactly at the start pose, so there is no jump when the motion sets in.
  GameObject* node = Node("Obstacle", &set->transform(), poses.start, poses.startEuler);
  node->SetLayer(RaceLayers::Obstacle);
  auto* body = node->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, since the motion comes from the start and end points and not
  // from forces.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  GameObject* drawn = Node("Body", &node->transform(), poses.bodyOffset);
  drawn->SetLayer(RaceLayers::Obstacle);
  engine::MeshRenderer* renderer = Draw(drawn, poses.size, ObstacleColor, true);
  // The trigger has the size of the drawn box and sits on the same object, so it follows the
  // body's offset and what is seen is what can be hit.
  Trigger(drawn, poses.size);

  // The right wing is for show only: it has no trigger and no obstacle layer. It mirrors the left
  // one, from x = 0.5 outwards, and gets the same container and durations so that the two can move
  // in step.
  if (d.motion == ObstacleDescription::Motion::Gate) {
    Vector3 closed{WingMeet + WingSize.x * 0.5f, 0.0f, ObstacleZ};
    GameObject* wingStart = Node("WingStartPoint", &set->transform(), closed);
    GameObject* wingEnd = Node("WingEndPoint", &set->transform(), closed + Vector3(d.open, 0.0f, 0.0f));
    GameObject* wing = Node("Wing", &set->transform(), closed);
    Draw(wing, WingSize, ObstacleColor, false);
    wing->AddComponent<ObstacleMover>()->Configure({container, &wingStart->transform(), &wingEnd->transform()},
                                                   d.animationDuration, d.pauseDuration);
  }

  Obstacle::Settings settings;
  settings.animationDuration = d.animationDuration;
  settings.pauseDuration = d.pauseDuration;
  settings.feverColor = ObstacleFeverColor;
  settings.onHitReturnToStart = d.onHitReturnToStart;
  settings.returnToStartDuration = d.returnToStartDuration;
  Obstacle::Parts parts;
  parts.container = container;
  parts.animationTransform = &node->transform();
  parts.renderer = renderer;
  parts.startPoint = &start->transform();
  parts.endPoint = &end->transform();
  // Parented to the drawn body, not to the node, so a spinner's sparks start at the paddle and not
  // at the pole's axis.
  parts.particle = HitSparks(drawn);
  auto* obstacle = node->AddComponent<Obstacle>();
  obstacle->Configure(settings, parts);
  return obstacle;
}

// One step is one unit of height, and the area's origin is at its lowest step. With 3 steps the
// box is 3 high and centred at y = (3 - 1) / 2 = 1, so it reaches from -0.5 to 2.5, half a unit
// beyond the first and last step.
DangerousArea* BuildArea(const DangerousAreaDescription& d, engine::Transform* parent, bool isYours, int index) {
  const float span = static_cast<float>(d.steps);
  GameObject* areaObject = Node("DangerousArea" + std::to_string(index), parent, {0.0f, d.height, 0.0f});
  areaObject->SetLayer(RaceLayers::DangerousArea);
  Vector3 areaSize{1.6f, span, SurfaceDepth};
  Vector3 areaCenter{0.0f, (span - 1.0f) * 0.5f, SurfaceCenterZ};
  Trigger(areaObject, areaSize, areaCenter);
  auto* area = areaObject->AddComponent<DangerousArea>();
  GameObject* band = Node("Band", &areaObject->transform(), areaCenter);
  Draw(band, {areaSize.x, span - 0.1f, 0.1f}, Color(0.95f, 0.25f, 0.25f, 0.35f), true);

  GameObject* groupObject = Node("SafeParts", &areaObject->transform(), {});
  auto* group = groupObject->AddComponent<DangerousAreaSafeParts>();
  std::vector<DangerousAreaSafePart*> parts;
  for (int step = 0; step < d.steps; ++step) {
    GameObject* partObject = Node("SafePart" + std::to_string(step), &groupObject->transform(),
                                  {0.0f, static_cast<float>(step), SurfaceCenterZ});
    partObject->SetLayer(RaceLayers::SafePart);
    auto* body = partObject->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // Shifting the centre by half the lead moves only the front face outwards, to z = -1.175,
    // while the back stays flush with the area's at -0.575.
    Trigger(partObject, SafePartSize, {0.0f, 0.0f, -SafePartLead * 0.5f});
    Draw(partObject, {SafePartSize.x, 0.12f, SafePartSize.z}, Color::Hex(0x3ddc84), false);
    auto* part = partObject->AddComponent<DangerousAreaSafePart>();
    // The part needs its group and area here, and the group needs the finished list of parts, so
    // the group is configured after the loop. The braced values are matched by position: two
    // floats swapped by mistake would still compile.
    part->Configure(group, area, {d.moveDuration, d.feverMoveDuration, d.moveSize});
    parts.push_back(part);
  }
  group->Configure(parts, {d.idleTime, d.partsMovementInterval, isYours});
  return area;
}

}  // namespace

// Callers must be ready for a null result, as a lane without obstacles gets no root object at all.
// The list keeps the order of the descriptions.
Obstacles* BuildObstacles(const std::vector<ObstacleDescription>& obstacles, engine::Transform* lane) {
  if (obstacles.empty()) return nullptr;
  GameObject* root = GameObject::Create("Obstacles", lane);
  std::vector<Obstacle*> list;
  for (size_t i = 0; i < obstacles.size(); ++i)
    list.push_back(BuildObstacle(obstacles[i], &root->transform(), static_cast<int>(i)));
  auto* component = root->AddComponent<Obstacles>();
  component->SetObstacles(list);
  return component;
}

// Whose lane it is does not change the geometry; the flag is only passed on to each area's group
// of safe parts.
DangerousAreas* BuildDangerousAreas(const std::vector<DangerousAreaDescription>& areas, engine::Transform* lane,
                                    bool isYours) {
  if (areas.empty()) return nullptr;
  GameObject* root = GameObject::Create("DangerousAreas", lane);
  std::vector<DangerousArea*> list;
  for (size_t i = 0; i < areas.size(); ++i)
    list.push_back(BuildArea(areas[i], &root->transform(), isYours, static_cast<int>(i)));
  auto* component = root->AddComponent<DangerousAreas>();
  component->SetAreas(list);
  return component;
}

}  // namespace spire::HazardTemplate
