#include "templates/statue_models.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/core/assets_folder.h"
#include "platform/core/debug.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/game_object.h"
#include "templates/asset_reader.h"
#include "templates/model_picture.h"
#include "templates/template_materials.h"

namespace spire::StatueModels {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr size_t MaxParts = 32;
constexpr float MaxSize = RockEdge, MinSize = 0.05f;
// Low-poly rounds: few sides, so the facets show as in the rest of the scene.
constexpr int RoundSides = 12, MaxSides = 32, SphereRings = 8, TubeSides = 6;
constexpr int RingSegments = 16;

// The unit mesh stretched by `scale`; normals follow the inverse stretch so the light still falls right.
engine::MeshPtr Stretched(engine::MeshPtr mesh, Vector3 scale) {
  for (Vector3& v : mesh->Vertices) v = Vector3::Scale(v, scale);
  for (Vector3& n : mesh->Normals) n = Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}.normalized();
  return mesh;
}

// Sizes per shape: box its extents; sphere its three radii; cylinder, cone, capsule and ring
// [x radius, height or tube radius, z radius], standing on (or lying around) the part's y axis. Rounds
// have `sides` faces around (three for a prism, four for a pyramid), the first corner on +x.
engine::MeshPtr ShapeMesh(const AssetReader& field, const std::string& shape, Vector3 s, int sides) {
  namespace P = engine::PrimitiveMesh;
  if (shape == "box") return P::Box(s);
  if (shape == "sphere") return Stretched(P::Sphere(1, sides, SphereRings), s);
  if (shape == "cylinder") return Stretched(P::Cylinder(1, s.y, sides), {s.x, 1, s.z});
  if (shape == "cone") return Stretched(P::Cone(1, s.y, sides), {s.x, 1, s.z});
  if (shape == "capsule") {
    if (s.y < 2 * s.x) field.Fail("a capsule's height must be at least twice its radius");
    return Stretched(P::Capsule(s.x, s.y, sides, 3), {1, 1, s.z / s.x});
  }
  if (shape == "ring") return Stretched(P::Torus(s.x, s.y, RingSegments, TubeSides), {1, 1, s.z / s.x});
  field.Fail("unknown shape \"" + shape + "\" (box, sphere, cylinder, cone, capsule or ring)");
}

Vector3 Place(const StatuePart& part, Vector3 local) { return part.rotation * local + part.position; }

void RequireInsideRock(const AssetReader& field, const StatuePart& part) {
  float reach = 0;
  for (Vector3 v : part.mesh->Vertices) {
    Vector3 p = Place(part, v);
    reach = std::max({reach, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  }
  if (reach <= FitHalfEdge) return;
  char reason[96];
  std::snprintf(reason, sizeof reason, "reaches %.2f from the rock's centre, past %.2f", reach, FitHalfEdge);
  field.Fail(reason);
}

StatuePart ReadPart(const AssetReader& part) {
  StatuePart p;
  p.shape = part["shape"].String();
  p.size = part["size"].Vector3In(MinSize, MaxSize);
  p.position = part.Has("at") ? part["at"].Vector3In(-FitHalfEdge, FitHalfEdge) : Vector3{};
  p.rotation = engine::Quaternion::Euler(part.Has("turn") ? part["turn"].Vector3In(-360.0f, 360.0f) : Vector3{});
  p.color = part["color"].Color();
  p.mesh = ShapeMesh(part["shape"], p.shape, p.size, part.IntInOr("sides", 3, MaxSides, RoundSides));
  p.material = LitMaterial(p.color);
  RequireInsideRock(part, p);
  return p;
}

std::optional<std::vector<StatueDescription>>& LoadedStatues() {
  static std::optional<std::vector<StatueDescription>> statues;
  return statues;
}

const StatueDescription* Statue(int index) {
  const std::vector<StatueDescription>& statues = Loaded();
  if (statues.empty()) return nullptr;
  return &statues[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(statues.size()) - 1))];
}

// A ring is hollow: one hull per segment of its tube, from the mesh's own vertex columns, so the hole
// stays open to the border test.
void AddRingColliders(const StatuePart& part, GameObject* object) {
  const std::vector<Vector3>& v = part.mesh->Vertices;
  for (int column = 0; column < RingSegments; ++column) {
    std::vector<Vector3> hull;
    for (int row = 0; row <= TubeSides; ++row)
      for (int c : {column, column + 1}) hull.push_back(Place(part, v[static_cast<size_t>(row * (RingSegments + 1) + c)]));
    object->AddComponent<engine::MeshCollider>()->SetVertices(std::move(hull));
  }
}

// Upright boxes get the physics' exact box; everything else the hull of its own mesh, so the rock meets
// the faceted surface the player sees.
void AddCollider(const StatuePart& part, GameObject* object) {
  const bool upright = std::abs(std::abs(part.rotation.w) - 1.0f) < 1e-6f;
  if (part.shape == "box" && upright) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(part.size);
    box->SetCenter(part.position);
  } else if (part.shape == "ring") {
    AddRingColliders(part, object);
  } else {
    std::vector<Vector3> hull;
    for (Vector3 v : part.mesh->Vertices) hull.push_back(Place(part, v));
    object->AddComponent<engine::MeshCollider>()->SetVertices(std::move(hull));
  }
}

// Three-quarter view: turned to show the front and the right side, seen a little from above.
Vector3 PictureView(Vector3 p) {
  constexpr float Yaw = 0.6f, Pitch = 0.3f;
  const float x = p.x * std::cos(Yaw) + p.z * std::sin(Yaw);
  const float z = -p.x * std::sin(Yaw) + p.z * std::cos(Yaw);
  return {x, p.y * std::cos(Pitch) + z * std::sin(Pitch), p.y * std::sin(Pitch) - z * std::cos(Pitch)};
}

}  // namespace

std::vector<StatueDescription> Read(const std::string& path, const std::string& displayName) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader statues = AssetReader(json, displayName)["statues"];
  if (statues.Size() != static_cast<size_t>(Count)) statues.Fail("needs exactly 14 statues, one per statue index");
  std::vector<StatueDescription> models;
  for (size_t i = 0; i < static_cast<size_t>(Count); ++i) {
    StatueDescription model;
    model.name = statues[i]["name"].Name();
    AssetReader parts = statues[i]["parts"];
    for (size_t j = 0, n = parts.SizeUpTo(MaxParts); j < n; ++j) model.parts.push_back(ReadPart(parts[j]));
    if (model.parts.empty()) parts.Fail("needs at least one part");
    models.push_back(std::move(model));
  }
  return models;
}

bool Load(const std::string& assetsDir, std::string* error) {
  if (LoadedStatues()) return true;
  try {
    LoadedStatues() = Read(assetsDir + "/" + AssetFile, AssetFile);
    return true;
  } catch (const AssetError& e) {
    if (error) *error = e.what();
    return false;
  }
}

const std::vector<StatueDescription>& Loaded() {
  std::string error;
  if (!Load(engine::AssetsFolder::Path(), &error)) {
    engine::Debug::LogError(error);
    LoadedStatues().emplace();
  }
  return *LoadedStatues();
}

GameObject* Build(int index, engine::Transform* parent) {
  const StatueDescription* statue = Statue(index);
  GameObject* root = GameObject::Create(statue ? statue->name : "Statue", parent);
  if (!statue) return root;
  for (const StatuePart& part : statue->parts) {
    GameObject* obj = GameObject::Create(part.shape, &root->transform());
    obj->transform().SetLocalPosition(part.position);
    obj->transform().SetLocalRotation(part.rotation);
    obj->AddComponent<engine::MeshRenderer>(part.mesh, part.material);
  }
  return root;
}

void AddShapeColliders(int index, GameObject* object) {
  if (const StatueDescription* statue = Statue(index))
    for (const StatuePart& part : statue->parts) AddCollider(part, object);
}

const std::vector<engine::TexturePtr>& Pictures() {
  constexpr int PicturePixels = 256, Supersample = 2;
  static std::vector<engine::TexturePtr> pictures;
  if (pictures.empty())
    for (const StatueDescription& statue : Loaded()) {
      std::vector<ModelPicture::Part> parts;
      for (const StatuePart& part : statue.parts)
        parts.push_back({part.mesh.get(), part.position, part.rotation, part.color});
      pictures.push_back(ModelPicture::Draw(parts, PictureView, PicturePixels, Supersample));
    }
  return pictures;
}

}  // namespace spire::StatueModels
