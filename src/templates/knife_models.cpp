/*
 * Reads the knife collection into descriptions and builds scene objects from them. Read parses and
 * checks the file, Load keeps the result in one process-wide store, and Loaded fills that store on
 * demand and gives access to it. Build then creates a knife from a description, reusing the meshes
 * and materials made while reading. EnsureSkinProvider registers a builder for each model, which
 * refers back to the store, so the stored models must stay in place.
 */
#include "templates/knife_models.h"

#include <optional>

#include "meta/knives/knife_skin_infos_provider.h"
#include "platform/core/assets_folder.h"
#include "platform/core/debug.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene/game_object.h"
#include "templates/asset_reader.h"
#include "templates/mesh_shapes.h"
#include "templates/template_materials.h"

namespace spire::KnifeModels {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr size_t KnifeCount = 13;
constexpr size_t MaxParts = 16;
constexpr float MaxSize = 4.0f, MaxOffset = 3.0f;

// Sizes per shape: blade [width, thickness, length] from the origin along +z; box its extents; cylinder
// and cone [radius, height] along y; sphere [radius]; torus [radius, tube].
engine::MeshPtr ShapeMesh(const AssetReader& field, const std::string& shape, Vector3 s) {
  // The file gives width, thickness and length, while Blade takes the length first, hence the
  // changed order.
  if (shape == "blade") return MeshShapes::Blade(s.z, s.x, s.y);
  if (shape == "box") return engine::PrimitiveMesh::Box(s);
  if (shape == "cylinder") return engine::PrimitiveMesh::Cylinder(s.x, s.y, 10);
  if (shape == "cone") return engine::PrimitiveMesh::Cone(s.x, s.y, 10);
  if (shape == "sphere") return engine::PrimitiveMesh::Sphere(s.x, 10, 6);
  if (shape == "torus") return engine::PrimitiveMesh::Torus(s.x, s.y, 16, 6);
  // Fail throws, so no return is needed after it.
  field.Fail("unknown shape \"" + shape + "\" (blade, box, cylinder, cone, sphere or torus)");
}

KnifeModelPart ReadPart(const AssetReader& part) {
  KnifeModelPart p;
  p.shape = part["shape"].String();
  // All three numbers go through the range check, even for shapes that use only one or two of
  // them, such as a sphere.
  p.size = part["size"].Vector3In(0.01f, MaxSize);
  p.position = part.Has("at") ? part["at"].Vector3In(-MaxOffset, MaxOffset) : Vector3{};
  p.rotation = engine::Quaternion::Euler(part.Has("turn") ? part["turn"].Vector3In(-360.0f, 360.0f) : Vector3{});
  p.color = part["color"].Color();
  p.handle = part.BoolOr("handle", false);
  p.mesh = ShapeMesh(part["shape"], p.shape, p.size);
  p.material = LitMaterial(p.color);
  return p;
}

// An empty optional means not loaded yet, which differs from a loaded but empty list.
std::optional<std::vector<KnifeModelDescription>>& LoadedModels() {
  static std::optional<std::vector<KnifeModelDescription>> models;
  return models;
}

}  // namespace

std::vector<KnifeModelDescription> Read(const std::string& path, const std::string& displayName) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader knives = AssetReader(json, displayName)["knives"];
  if (knives.Size() != KnifeCount) knives.Fail("needs exactly 13 knives, one per knife id");
  std::vector<KnifeModelDescription> models;
  for (size_t i = 0; i < KnifeCount; ++i) {
    KnifeModelDescription model;
    model.name = knives[i]["name"].Name();
    AssetReader parts = knives[i]["parts"];
    for (size_t j = 0, n = parts.SizeUpTo(MaxParts); j < n; ++j) model.parts.push_back(ReadPart(parts[j]));
    // The emptiness test must come first, as front() on an empty list is undefined. Build relies
    // on this rule when only the blade is wanted.
    if (model.parts.empty() || model.parts.front().handle) parts.Fail("needs a blade as its first part");
    models.push_back(std::move(model));
  }
  return models;
}

bool Load(const std::string& assetsDir, std::string* error) {
  // Once the store is filled, the folder passed in no longer matters.
  if (LoadedModels()) return true;
  try {
    // Read throws before the assignment takes place, so after a failure the store is still unset
    // and a later call tries again.
    LoadedModels() = Read(assetsDir + "/" + AssetFile, AssetFile);
    return true;
  } catch (const AssetError& e) {
    if (error) *error = e.what();
    return false;
  }
}

const std::vector<KnifeModelDescription>& Loaded() {
  static const std::vector<KnifeModelDescription> none;
  std::string error;
  if (!Load(engine::AssetsFolder::Path(), &error)) {
    engine::Debug::LogError(error);
    // Storing an empty list counts as loaded, so the file is not read again and the error is
    // logged once.
    LoadedModels() = none;
  }
  return *LoadedModels();
}

// For a knife made of blade, guard and handle, All creates three children, Skin two and Blade one.
GameObject* Build(const KnifeModelDescription& model, engine::Transform* parent, Parts parts) {
  GameObject* root = GameObject::Create(model.name, parent);
  for (const KnifeModelPart& part : model.parts) {
    if (part.handle && parts != Parts::All) continue;
    GameObject* obj = GameObject::Create(part.shape, &root->transform());
    obj->transform().SetLocalPosition(part.position);
    obj->transform().SetLocalRotation(part.rotation);
    obj->AddComponent<engine::MeshRenderer>(part.mesh, part.material);
    if (parts == Parts::Blade) break;
  }
  return root;
}

KnifeSkinInfosProvider* EnsureSkinProvider() {
  // An existing provider is returned as it is, without adding the models to it.
  if (KnifeSkinInfosProvider* live = KnifeSkinInfosProvider::Instance()) return live;
  engine::InstantiateScope scope;
  auto* provider = GameObject::Create("KnifeSkinInfosProvider")->AddComponent<KnifeSkinInfosProvider>();
  // The builder captures the model by reference. That holds because the store lives as long as the
  // process and is never refilled once set.
  for (const KnifeModelDescription& model : Loaded())
    provider->skinInfos.push_back({model.name, [&model](engine::Transform* parent, bool whole) {
                                     // Neither choice includes the handle: a whole skin still
                                     // leaves it out.
                                     return Build(model, parent, whole ? Parts::Skin : Parts::Blade);
                                   }});
  return provider;
}

}  // namespace spire::KnifeModels
