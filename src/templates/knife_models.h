#pragma once
// The collection's knife models from assets/knives/collection.json: 13 knives, each a list of low-poly
// parts (blade, guard, handle, ...) along +z with the handle behind the origin, as the race knife lies.
// They serve as skin models, preview models and, rendered, as the cards' pictures.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

class KnifeSkinInfosProvider;

struct KnifeModelPart {
  std::string shape;
  engine::Vector3 size, position;
  engine::Quaternion rotation;
  engine::Color color;
  bool handle = false;  // the race knife keeps its own, lane-coloured handle
  engine::MeshPtr mesh;
  engine::MaterialPtr material;
};

struct KnifeModelDescription {
  std::string name;
  std::vector<KnifeModelPart> parts;  // the first one is the blade
};

namespace KnifeModels {

inline constexpr const char* AssetFile = "knives/collection.json";

// Throws AssetError naming the file and the field.
std::vector<KnifeModelDescription> Read(const std::string& path, const std::string& displayName);
// Reads the models once per process; false with "file: field: reason" when they are malformed.
bool Load(const std::string& assetsDir, std::string* error);
// The loaded models (read from the assets folder on first use; empty, with the error logged, when malformed).
const std::vector<KnifeModelDescription>& Loaded();

enum class Parts { All, Skin, Blade };
// The model's parts under `parent`: all of them (preview), all but the handle (a race knife's skin) or
// the blade alone.
engine::GameObject* Build(const KnifeModelDescription& model, engine::Transform* parent, Parts parts);

// The skin and selection managers, created with the loaded models when the scene has none.
KnifeSkinInfosProvider* EnsureSkinProvider();

// The knife drawn diagonally, blade up and to the right, on a transparent square of `pixels`.
engine::TexturePtr CardPicture(const KnifeModelDescription& model, int pixels);
// The loaded models' card pictures, by knife id, drawn once per process.
const std::vector<engine::TexturePtr>& CardPictures();

}  // namespace KnifeModels
}  // namespace spire
