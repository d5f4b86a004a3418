#pragma once
// Scene-object helpers: activation, heights, children by tag, distances, components added on demand.
#include <string_view>
#include <vector>

#include "platform/scene/game_object.h"

namespace spire::TransformExtension {

void SetActive(engine::Transform& t, bool active);
// Replace the world or the local height.
void SetY(engine::Transform& t, float y);
void SetLocalY(engine::Transform& t, float y);
// `t` and all its descendants whose object carries `tag`, depth first; inactive ones only when asked.
std::vector<engine::Transform*> GetChildrenByTag(engine::Transform& t, std::string_view tag, bool includeInactive);
std::vector<engine::GameObject*> GetChildrenByTag(engine::GameObject& obj, std::string_view tag, bool includeInactive);
// Direct children in order.
std::vector<engine::Transform*> GetChildren(const engine::Transform& t);
float Distance(const engine::Transform& a, const engine::Transform& b);
float Distance(const engine::GameObject& a, const engine::GameObject& b);
float Distance(const engine::Transform& a, engine::Vector3 point);

}  // namespace spire::TransformExtension

namespace spire {

// The object's component of type T, added when missing.
template <class T>
T* AddComponentIfNeeded(engine::GameObject& obj) {
  if (T* existing = obj.GetComponent<T>()) return existing;
  return obj.AddComponent<T>();
}

}  // namespace spire
