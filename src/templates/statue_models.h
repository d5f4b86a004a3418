#pragma once
// The fourteen statues a rock can hide, by statue index 0 … 13. Each is built from primitive parts, so
// the same parts give both its look and the shape the rock's border test carves around. A statue stands
// on the origin's vertical axis inside a cube of edge 10 centred on the origin (the rock's size), facing
// −z (towards a camera that looks along +z). The parts come from assets/statues/statues.json.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

struct StatuePart {
  std::string shape;
  engine::Vector3 size, position;
  engine::Quaternion rotation;
  engine::Color color;
  engine::MeshPtr mesh;  // in the part's own frame, already sized
  engine::MaterialPtr material;
};

struct StatueDescription {
  std::string name;
  std::vector<StatuePart> parts;
};

namespace StatueModels {

inline constexpr int Count = 14;
inline constexpr float RockEdge = 10.0f;
// Every point of a statue lies within this distance of the rock's centre on each axis: the rock keeps
// about one part's margin around it.
inline constexpr float FitHalfEdge = 4.25f;
inline constexpr const char* AssetFile = "statues/statues.json";

// Throws AssetError naming the file and the field.
std::vector<StatueDescription> Read(const std::string& path, const std::string& displayName);
// Reads the statues once per process; false with "file: field: reason" when they are malformed.
bool Load(const std::string& assetsDir, std::string* error);
// The loaded statues (read from the assets folder on first use; empty, with the error logged, when malformed).
const std::vector<StatueDescription>& Loaded();

// Statue `index`'s model (clamped into 0 … 13) under `parent`, at the parent's origin.
engine::GameObject* Build(int index, engine::Transform* parent);
// Adds to `object` one collider per part of statue `index`, matching Build's parts (a ring, being
// hollow, gets one per segment of its tube).
void AddShapeColliders(int index, engine::GameObject* object);
// Every statue's picture for popups and buttons, by index, drawn once per process.
const std::vector<engine::TexturePtr>& Pictures();

}  // namespace StatueModels
}  // namespace spire
