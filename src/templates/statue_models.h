#pragma once
// The fourteen statues a rock can hide, by statue index 0 … 13. Each is built from primitive parts, so
// the same parts give both its look and the shape the rock's border test carves around. A statue stands
// on the origin's vertical axis inside a cube of edge 10 centred on the origin (the rock's size).
#include <vector>

#include "platform/render/texture.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire::StatueModels {

inline constexpr int Count = 14;
inline constexpr float RockEdge = 10.0f;

// Statue `index`'s model (clamped into 0 … 13) under `parent`, at the parent's origin.
engine::GameObject* Build(int index, engine::Transform* parent);
// Adds to `object` one collider per part of statue `index`, matching Build's parts.
void AddShapeColliders(int index, engine::GameObject* object);
// Every statue's picture for popups and buttons, by index, drawn once per process.
const std::vector<engine::TexturePtr>& Pictures();

}  // namespace spire::StatueModels
