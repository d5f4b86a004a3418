/*
 * Builds five backdrops from a few scaled primitive shapes and stores their root objects in the
 * looks of the environment switch. Each set starts inactive, so it shows only after other code
 * turns it on. Four of the sets draw positions and sizes from a Scatter with a fixed seed and turn
 * angles into points on an arc behind the lanes; the football set uses plain coordinates instead.
 * The draws of a set form one sequence, so adding or removing a Range call shifts everything
 * placed after it in that set, but leaves the other sets alone.
 */
#include "templates/environment_sets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "race/themes/move_shadow_light.h"
#include "race/themes/rotator.h"
#include "templates/template_materials.h"

namespace spire::EnvironmentSets {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Transform;
using engine::Vector3;

namespace {

// Height of the water surface. Props add half their height to it so that they stand on the water,
// or less to sit partly under it.
constexpr float WaterLevel = -0.6f;
// Props spread over an arc behind the lanes, seen from the camera on the -x side; the ends of the arc
// reach round to the sides for wide windows and the turned camera of the second layout.
const Vector3 ArcCentre{4.0f, 0.0f, 1.0f};
// Degrees from the +x axis towards +z, so 0 points straight away from the camera. The arc spans
// 180 degrees but reaches farther on the +z side.
constexpr float ArcFrom = -70.0f;
constexpr float ArcTo = 110.0f;

// The same layout every run: the sets must not draw on the game's seeded randomness.
class Scatter {
 public:
  // Equal seeds give equal sequences, so each set has a seed of its own to look different from the
  // rest.
  explicit Scatter(uint32_t seed) : _state(seed) {}
  float Range(float min, float max) {
    // Unsigned arithmetic wraps round at 32 bits by definition, and the generator depends on that.
    _state = _state * 1664525u + 1013904223u;
    // The top 24 bits are used: they fit a float exactly, and dividing by 2 to the 24th gives a
    // fraction from 0 up to but not including 1. The lowest bits of such a generator repeat
    // quickly, so they are dropped.
    return min + (max - min) * static_cast<float>(_state >> 8) / 16777216.0f;
  }
  // The i-th of n angles across the arc, jittered within its slice.
  float ArcAngle(int i, int n) { return ArcFrom + (ArcTo - ArcFrom) * (static_cast<float>(i) + Range(0.15f, 0.85f)) / n; }

 private:
  // Moves on with every Range call. Pass a Scatter by reference, since a copy would hand out the
  // same numbers again.
  uint32_t _state;
};

// Angle 0 at radius 50 gives x 54, z 1; angle 90 gives x 4, z 51. The height is used as given and
// does not follow the water level.
Vector3 OnArc(float degrees, float radius, float y = 0.0f) {
  const float a = degrees * 3.14159265f / 180.0f;
  return {ArcCentre.x + radius * std::cos(a), y, ArcCentre.z + radius * std::sin(a)};
}

// Tall props keep clear of the sight line over the poles: the middle of the arc starts farther out.
float ClearRadius(float degrees, float radius) { return std::abs(degrees) < 14.0f ? std::max(radius, 95.0f) : radius; }

// Built once for the run: every set draws these few shapes, scaled.
struct Meshes {
  // Boxes, cylinders, cones and spheres are one unit across, so the scale of a prop is its size.
  // The two torus shapes have radius 1, so there the scale is the radius.
  MeshPtr box = engine::PrimitiveMesh::Box();
  MeshPtr cylinder = engine::PrimitiveMesh::Cylinder(0.5f, 1.0f, 10);
  MeshPtr smoothCylinder = engine::PrimitiveMesh::Cylinder(0.5f, 1.0f, 24);
  MeshPtr cone = engine::PrimitiveMesh::Cone(0.5f, 1.0f, 8);
  MeshPtr rock = engine::PrimitiveMesh::Sphere(0.5f, 7, 4);
  MeshPtr sphere = engine::PrimitiveMesh::Sphere(0.5f, 18, 12);
  MeshPtr arch = engine::PrimitiveMesh::Torus(1.0f, 0.16f, 32, 8);
  MeshPtr ring = engine::PrimitiveMesh::Torus(1.0f, 0.02f, 48, 4);
};

const Meshes& Shapes() {
  // Made on the first call and not at program start, so no mesh is created before a set is built.
  static const Meshes meshes;
  return meshes;
}

// Position, scale and rotation are relative to the parent. The position is the centre of the
// shape, so a caller that wants a prop to stand on something must add half its height.
GameObject* Prop(const char* name, Transform* parent, const MeshPtr& mesh, const MaterialPtr& material, Vector3 position,
                 Vector3 scale, Vector3 euler = {}) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(position);
  obj->transform().SetLocalScale(scale);
  obj->transform().SetLocalEulerAngles(euler);
  obj->AddComponent<engine::MeshRenderer>(mesh, material);
  return obj;
}

GameObject* Set(const char* name, Transform* parent) {
  GameObject* set = GameObject::Create(name, parent);
  // Switched off before any prop is added, so a set is not visible while it is being filled.
  set->SetActive(false);
  return set;
}

// An arch standing in the water: a ring on its edge, half of it under the surface.
void Arch(Transform* parent, const MaterialPtr& material, Vector3 foot, float radius, float yaw) {
  // The torus lies flat by default, so a quarter turn about x stands it up. The y scale acts
  // before that turn and so thickens the arch from front to back, not upwards. The height of the
  // foot is ignored: the centre always goes to the water level.
  Prop("Arch", parent, Shapes().arch, material, {foot.x, WaterLevel, foot.z}, {radius, radius * 1.6f, radius},
       {90.0f, yaw, 0.0f});
}

// Continues the caller's sequence of random numbers, so the clouds also depend on how many draws
// came before.
void Clouds(Transform* parent, Scatter& scatter) {
  auto white = LitMaterial(Color::Hex(0xffffff));
  for (int i = 0; i < 5; ++i) {
    float angle = scatter.ArcAngle(i, 5);
    GameObject* cloud = GameObject::Create("Cloud", parent);
    cloud->transform().SetLocalPosition(OnArc(angle, scatter.Range(110.0f, 170.0f), scatter.Range(55.0f, 85.0f)));
    for (int puff = 0; puff < 3; ++puff) {
      float size = scatter.Range(9.0f, 15.0f);
      // Three flattened balls in a row at z -8, 0 and 8, the middle one raised by 2.
      Prop("Puff", &cloud->transform(), Shapes().sphere, white, {0.0f, puff == 1 ? 2.0f : 0.0f, (puff - 1) * 8.0f},
           {size, size * 0.45f, size * 1.3f});
    }
    // Clouds drift to and fro, slowly, never in step.
    MoveShadowLight::Settings drift;
    // An end position and not a distance, so it is worked out from where the cloud already stands.
    // The position has to be set first.
    drift.endX = cloud->transform().localPosition().x + scatter.Range(10.0f, 20.0f);
    drift.speed = scatter.Range(18.0f, 26.0f);
    drift.interval = scatter.Range(2.0f, 5.0f);
    cloud->AddComponent<MoveShadowLight>()->Configure(drift);
  }
}

GameObject* BuildAbstract(Transform* parent) {
  GameObject* set = Set("AbstractEnvironment", parent);
  Transform* t = &set->transform();
  Scatter scatter(0xab57u);
  const uint32_t pastels[] = {0xff9ec7, 0x9be8c8, 0xc6a8f5, 0xffe08a, 0x8fd3ff, 0xffb38a};
  MaterialPtr materials[6];
  // Six materials serve the whole set; props pick theirs by index modulo 6.
  for (int i = 0; i < 6; ++i) materials[i] = LitMaterial(Color::Hex(pastels[i]));
  const int spheres = 14;
  for (int i = 0; i < spheres; ++i) {
    float angle = scatter.ArcAngle(i, spheres);
    float size = scatter.Range(5.0f, 14.0f);
    // A sphere drawn at 5 degrees and 60 units is moved out to 95, while one at 20 degrees stays
    // at 60.
    float radius = ClearRadius(angle, scatter.Range(40.0f, 140.0f));
    // The centre is 0.3 of the size above the water and the radius is half the size, so a ball of
    // size 10 has its lowest 2 units under water.
    Prop("Sphere", t, Shapes().sphere, materials[i % 6], OnArc(angle, radius, WaterLevel + size * 0.3f), Vector3::one() * size);
  }
  for (int i = 0; i < 8; ++i) {
    float angle = scatter.ArcAngle(i, 8);
    Arch(t, materials[(i + 2) % 6], OnArc(angle, ClearRadius(angle, scatter.Range(45.0f, 130.0f))),
         scatter.Range(6.0f, 12.0f), scatter.Range(-40.0f, 40.0f));
  }
  // Pillars crowned by a ball, and a few balls that float.
  for (int i = 0; i < 6; ++i) {
    float angle = scatter.ArcAngle(i, 6);
    float height = scatter.Range(8.0f, 22.0f);
    Vector3 foot = OnArc(angle, ClearRadius(angle, scatter.Range(50.0f, 120.0f)));
    Prop("Pillar", t, Shapes().smoothCylinder, materials[(i + 4) % 6], {foot.x, WaterLevel + height * 0.5f, foot.z},
         {3.0f, height, 3.0f});
    // The ball has radius 2.25 and its centre is 2 above the pillar's top, so it sinks in by 0.25
    // and no gap shows.
    Prop("Crown", t, Shapes().sphere, materials[(i + 1) % 6], {foot.x, WaterLevel + height + 2.0f, foot.z},
         Vector3::one() * 4.5f);
    // Set 8 degrees round from the pillar. It hangs at least 18 units up and does not go through
    // ClearRadius.
    Vector3 floating = OnArc(angle + 8.0f, scatter.Range(70.0f, 140.0f), scatter.Range(18.0f, 40.0f));
    Prop("FloatingSphere", t, Shapes().sphere, materials[(i + 3) % 6], floating, Vector3::one() * scatter.Range(3.0f, 6.0f));
  }
  Clouds(t, scatter);
  return set;
}

void Tree(Transform* parent, const MaterialPtr& trunk, const MaterialPtr& dark, const MaterialPtr& light, Vector3 foot,
          float size) {
  Prop("Trunk", parent, Shapes().cylinder, trunk, foot + Vector3{0.0f, size * 0.6f, 0.0f}, {size * 0.5f, size * 1.2f, size * 0.5f});
  Prop("Crown", parent, Shapes().cone, dark, foot + Vector3{0.0f, size * 2.6f, 0.0f}, {size * 3.2f, size * 3.2f, size * 3.2f});
  Prop("Top", parent, Shapes().cone, light, foot + Vector3{0.0f, size * 4.3f, 0.0f}, {size * 2.2f, size * 2.4f, size * 2.2f});
}

GameObject* BuildForest(Transform* parent) {
  GameObject* set = Set("ForestEnvironment", parent);
  Transform* t = &set->transform();
  Scatter scatter(0xf0e5u);
  auto grass = LitMaterial(Color::Hex(0x6db35c));
  auto trunk = LitMaterial(Color::Hex(0x8a5a3b));
  auto dark = LitMaterial(Color::Hex(0x2f7d3a));
  auto light = LitMaterial(Color::Hex(0x4fa852));
  auto stone = LitMaterial(Color::Hex(0x9aa3a8));
  auto hill = LitMaterial(Color::Hex(0x5b9a62));
  const int islands = 10;
  for (int i = 0; i < islands; ++i) {
    float angle = scatter.ArcAngle(i, islands);
    float size = scatter.Range(7.0f, 15.0f);
    Vector3 centre = OnArc(angle, ClearRadius(angle, scatter.Range(38.0f, 120.0f)));
    // The disc is 1.2 thick with its centre 0.3 above the water, so its top is at 0.9 and its
    // underside 0.3 below the surface. The trees use that same 0.9 as their ground.
    Prop("Island", t, Shapes().smoothCylinder, grass, {centre.x, WaterLevel + 0.3f, centre.z}, {size * 2.0f, 1.2f, size * 2.0f});
    // The cast drops the fraction, so an island has 3 to 7 trees.
    const int trees = 3 + static_cast<int>(scatter.Range(0.0f, 5.0f));
    for (int k = 0; k < trees; ++k) {
      float a = scatter.Range(0.0f, 6.283f);
      // At most three quarters of the island's radius, which keeps trunks off the rim. Because the
      // distance is drawn evenly, trees stand denser near the middle.
      float d = scatter.Range(0.0f, size * 0.75f);
      Tree(t, trunk, dark, light, {centre.x + d * std::cos(a), WaterLevel + 0.9f, centre.z + d * std::sin(a)},
           scatter.Range(1.2f, 2.4f));
    }
    for (int k = 0; k < 2; ++k) {
      float a = scatter.Range(0.0f, 6.283f);
      float s = scatter.Range(1.5f, 3.5f);
      // Rocks lie at 0.8 of the radius with their centre a little below the island's top, so they
      // look half buried.
      Prop("Rock", t, Shapes().rock, stone, {centre.x + size * 0.8f * std::cos(a), WaterLevel + 0.7f, centre.z + size * 0.8f * std::sin(a)},
           {s * 1.4f, s, s * 1.1f}, {0.0f, scatter.Range(0.0f, 90.0f), 0.0f});
    }
  }
  // Rocks in the water near the lanes, and wooded hills far out in the haze.
  for (int i = 0; i < 6; ++i) {
    float angle = scatter.ArcAngle(i, 6);
    float s = scatter.Range(2.0f, 4.5f);
    // These come nearer than any island's centre and skip ClearRadius: even the largest rises only
    // about 3 units above the water.
    Prop("Rock", t, Shapes().rock, stone, OnArc(angle, scatter.Range(28.0f, 40.0f), WaterLevel + s * 0.2f), {s * 1.5f, s, s * 1.2f});
  }
  for (int i = 0; i < 7; ++i) {
    float angle = scatter.ArcAngle(i, 7);
    float height = scatter.Range(35.0f, 60.0f);
    // At 170 units or more the hills are already beyond the 95 that ClearRadius would enforce, so
    // it is not needed.
    Prop("Hill", t, Shapes().cone, hill, OnArc(angle, scatter.Range(170.0f, 210.0f), WaterLevel + height * 0.5f),
         {height * 1.6f, height, height * 1.6f});
  }
  return set;
}

GameObject* BuildCity(Transform* parent) {
  GameObject* set = Set("CityEnvironment", parent);
  Transform* t = &set->transform();
  Scatter scatter(0xc17eu);
  const uint32_t walls[] = {0xd9b99b, 0x9fb8d6, 0xe89f84, 0xb7a6d9, 0x9aa7b0, 0xe8c872};
  const Color glass = Color::Hex(0x3f5f7f);
  engine::TexturePtr floors[6];
  // The wall colour is listed twice, so glass takes one band in three. The six textures are shared
  // by all buildings.
  for (int i = 0; i < 6; ++i) floors[i] = engine::Texture::Stripes({Color::Hex(walls[i]), Color::Hex(walls[i]), glass}, 4);
  auto roof = LitMaterial(Color::Hex(0x8a949e));
  auto quay = LitMaterial(Color::Hex(0x8f8a80));
  const int buildings = 28;
  for (int i = 0; i < buildings; ++i) {
    float angle = scatter.ArcAngle(i, buildings);
    float radius = ClearRadius(angle, scatter.Range(42.0f, 150.0f));
    // Height grows with distance, so far buildings show over near ones. At radius 100 the result
    // lies between 17 and 60.
    float height = scatter.Range(12.0f, 30.0f) + radius * scatter.Range(0.05f, 0.3f);
    float width = scatter.Range(7.0f, 14.0f);
    float depth = scatter.Range(7.0f, 14.0f);
    Vector3 foot = OnArc(angle, radius);
    // One floor every three units: the window bands keep their size on every height.
    auto wall = LitMaterial(Color::white(), floors[i % 6]);
    // Set on the material, so every building needs its own; sharing one would give all of them the
    // last building's scale. A wall 30 high repeats the texture 10 times.
    wall->SetMainTextureScale({1.0f, height / 3.0f});
    // The building turns by half its angle on the arc. Roof and quay repeat the same rotation, and
    // must, to stay in line with the walls.
    Prop("Building", t, Shapes().box, wall, {foot.x, WaterLevel + height * 0.5f, foot.z}, {width, height, depth},
         {0.0f, angle * 0.5f, 0.0f});
    Prop("Roof", t, Shapes().box, roof, {foot.x, WaterLevel + height + 0.6f, foot.z}, {width * 0.5f, 1.2f, depth * 0.5f},
         {0.0f, angle * 0.5f, 0.0f});
    // The mast covers 1 to 9 units above the wall's top, so its lower end is hidden inside the
    // roof block, which is 1.2 high.
    if (height > 40.0f)
      Prop("Antenna", t, Shapes().cylinder, roof, {foot.x, WaterLevel + height + 5.0f, foot.z}, {0.4f, 8.0f, 0.4f});
    // Two units wider than the building on every side, with its top 0.9 above the water, so the
    // walls appear to rise from a quay.
    Prop("Quay", t, Shapes().box, quay, {foot.x, WaterLevel + 0.3f, foot.z}, {width + 4.0f, 1.2f, depth + 4.0f},
         {0.0f, angle * 0.5f, 0.0f});
  }
  return set;
}

// A goal seen from the lanes: posts, crossbar and a light net behind.
void Goal(Transform* parent, const MaterialPtr& white, const MaterialPtr& net, float x, float facing) {
  // The goal stands on height 0, the top of the pitch, and not on the water level.
  const float width = 18.0f;
  const float height = 7.0f;
  for (float side : {-0.5f, 0.5f})
    Prop("Post", parent, Shapes().cylinder, white, {x, height * 0.5f, side * width}, {0.6f, height, 0.6f});
  // A cylinder's length runs along y, so the width goes into the y scale and the turn about x then
  // lays the bar across the goal.
  Prop("Crossbar", parent, Shapes().cylinder, white, {x, height, 0.0f}, {0.6f, width, 0.6f}, {90.0f, 0.0f, 0.0f});
  // The box is 4 deep and shifted by 2, so one face lies in the goal's plane. With x 30 and facing
  // 1 it fills x 30 to 34.
  Prop("Net", parent, Shapes().box, net, {x + facing * 2.0f, height * 0.5f, 0.0f}, {4.0f, height, width});
}

GameObject* BuildFootball(Transform* parent) {
  GameObject* set = Set("FootballEnvironment", parent);
  Transform* t = &set->transform();
  // The pitch runs away from the lanes, one goal just behind them and one at the far end.
  const float nearX = 30.0f;
  const float farX = 130.0f;
  const float halfWidth = 34.0f;
  // The length is 100 and the centre 80. Everything on the pitch is derived from these values, so
  // moving nearX or farX moves it all together.
  const float length = farX - nearX;
  const float centreX = (nearX + farX) * 0.5f;
  auto turf = LitMaterial(Color::white(), engine::Texture::Stripes({Color::Hex(0x4fa84f), Color::Hex(0x5fbd5a)}, 8, true));
  turf->SetMainTextureScale({6.0f, 1.0f});
  // The slab is 0.6 thick with its top at height 0 and its underside at the water level. The turf
  // reaches 6 units past each goal line and 5 past each touchline.
  Prop("Pitch", t, Shapes().box, turf, {centreX, -0.3f, 0.0f}, {length + 12.0f, 0.6f, halfWidth * 2.0f + 10.0f});
  auto white = LitMaterial(Color::Hex(0xfafafa));
  // A line is 0.08 thick, so at this height it stands 0.06 above the turf. Level with the turf,
  // the two surfaces would flicker.
  const float lineY = 0.02f;
  for (float side : {-1.0f, 1.0f})
    Prop("Touchline", t, Shapes().box, white, {centreX, lineY, side * halfWidth}, {length, 0.08f, 0.5f});
  for (float x : {nearX, centreX, farX})
    Prop("Line", t, Shapes().box, white, {x, lineY, 0.0f}, {0.5f, 0.08f, halfWidth * 2.0f});
  // Needs no rotation, as the ring already lies flat; the scale of 10 is its radius.
  Prop("CentreCircle", t, Shapes().ring, white, {centreX, lineY, 0.0f}, {10.0f, 2.0f, 10.0f});
  // An alpha of 0.35 only shows through when the material is drawn as transparent, so the net does
  // not use LitMaterial like the rest.
  auto net = engine::Material::Create(engine::ShaderKind::Lit, Color(1.0f, 1.0f, 1.0f, 0.35f), engine::RenderQueue::Transparent);
  Goal(t, white, net, nearX, 1.0f);
  Goal(t, white, net, farX, 1.0f);
  // Stands along both touchlines, the player's colours on one side and the opponent's on the other.
  const uint32_t seats[] = {0x2f8fd8, 0xe0663a};
  for (int s = 0; s < 2; ++s) {
    float side = s == 0 ? -1.0f : 1.0f;
    auto seat = LitMaterial(Color::Hex(seats[s]));
    for (int step = 0; step < 4; ++step) {
      // Rows are 3, 6, 9 and 12 high. They are 4 deep and 4 apart, so they touch and form steps,
      // each block reaching down to the water. The first begins at 41 from the middle, 2 beyond
      // the turf's edge.
      float height = 3.0f + step * 3.0f;
      Prop("Stand", t, Shapes().box, step % 2 ? white : seat,
           {centreX, WaterLevel + height * 0.5f, side * (halfWidth + 9.0f + step * 4.0f)}, {length, height, 4.0f});
    }
  }
  auto mast = LitMaterial(Color::Hex(0x9aa3a8));
  auto lamp = LitMaterial(Color::Hex(0xfff6c8));
  for (float x : {nearX + 4.0f, farX - 4.0f})
    for (float side : {-1.0f, 1.0f}) {
      // Set at 62 from the middle, behind the last row of the stands, which ends at 57.
      Vector3 foot{x, 0.0f, side * (halfWidth + 28.0f)};
      Prop("Floodlight", t, Shapes().cylinder, mast, foot + Vector3{0.0f, 17.0f, 0.0f}, {1.0f, 34.0f, 1.0f});
      // The lamp covers heights 33.5 to 36.5 and so overlaps the top of the 34 unit mast.
      Prop("Lamp", t, Shapes().box, lamp, foot + Vector3{0.0f, 35.0f, 0.0f}, {2.0f, 3.0f, 6.0f});
    }
  return set;
}

GameObject* BuildBonus(Transform* parent) {
  GameObject* set = Set("BonusEnvironment", parent);
  Transform* t = &set->transform();
  Scatter scatter(0xb0b5u);
  auto gold = LitMaterial(Color::Hex(0xf2c94c));
  auto deepGold = LitMaterial(Color::Hex(0xd9a521));
  // Two avenues of gold arches leading away from the lanes.
  for (int i = 0; i < 6; ++i)
    for (float side : {-1.0f, 1.0f})
      Arch(t, i % 2 ? gold : deepGold, {40.0f + i * 20.0f, 0.0f, side * 20.0f}, 7.0f + i * 0.8f, 90.0f);
  // Coins that float and spin, each out of step with its neighbours.
  for (int i = 0; i < 18; ++i) {
    float angle = scatter.ArcAngle(i, 18);
    // The outer object carries position and spin, the disc inside it the size and tilt. The
    // rotator can then turn its own transform without disturbing the tilt.
    GameObject* coin = GameObject::Create("FloatingCoin", t);
    coin->transform().SetLocalPosition(OnArc(angle, ClearRadius(angle, scatter.Range(50.0f, 120.0f)), scatter.Range(5.0f, 18.0f)));
    auto* rotator = coin->AddComponent<Rotator>();
    Rotator::Settings spin;
    spin.rotationAnglePerSecond = 90.0f;
    spin.speedFactor = scatter.Range(0.7f, 1.3f);
    rotator->Configure(spin);
    // A start angle anywhere in the full turn, so the coins do not all face the same way at first.
    rotator->SetInitialPhaseShift(scatter.Range(0.0f, 360.0f));
    float size = scatter.Range(2.5f, 4.5f);
    // The disc is 0.35 thick and lies flat by default; the turn about x stands it on its edge.
    Prop("Coin", &coin->transform(), Shapes().smoothCylinder, gold, {}, {size, 0.35f, size}, {90.0f, 0.0f, 0.0f});
  }
  // Heaps of gold balls in the water.
  for (int i = 0; i < 6; ++i) {
    float angle = scatter.ArcAngle(i, 6);
    Vector3 centre = OnArc(angle, ClearRadius(angle, scatter.Range(45.0f, 120.0f)));
    for (int k = 0; k < 4; ++k) {
      float s = scatter.Range(3.0f, 6.0f);
      // The first three balls lie partly under water and the fourth is raised by 3 to top the
      // heap. The offsets are random, so balls may run into each other.
      Vector3 p{centre.x + scatter.Range(-4.0f, 4.0f), WaterLevel + s * 0.3f + (k == 3 ? 3.0f : 0.0f), centre.z + scatter.Range(-4.0f, 4.0f)};
      Prop("GoldBall", t, Shapes().sphere, k % 2 ? gold : deepGold, p, Vector3::one() * s);
    }
  }
  return set;
}

}  // namespace

// Fills the five environment pointers, which belong to objects under the given parent. A second
// call would build everything again and replace the pointers, while the first sets stayed under
// their parent.
void Build(Transform* parent, EnvironmentSwitchVariant::Looks& looks) {
  looks.beachBallEnvironment.environment = BuildAbstract(parent);
  looks.forestEnvironment.environment = BuildForest(parent);
  looks.cityEnvironment.environment = BuildCity(parent);
  looks.footballBallEnvironment.environment = BuildFootball(parent);
  looks.bonusEnvironment.environment = BuildBonus(parent);
}

}  // namespace spire::EnvironmentSets
