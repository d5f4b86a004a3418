/*
 * Scans a scene's objects for roots.
 */
#include "platform/scene/scene.h"

#include "platform/scene/game_object.h"

namespace engine {

// Defined here because deleting the owned objects needs GameObject complete.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& obj : _objects)
    if (!obj->transform().parent()) roots.push_back(obj.get());
  return roots;
}

}  // namespace engine
