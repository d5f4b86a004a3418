#include "race/flow/level_loader.h"

#include "platform/scene/game_object.h"
#include "race/flow/level_data.h"

namespace spire {

engine::GameObject* LevelLoader::LoadLevel(const LevelTemplate* levelTemplate) {
  engine::GameObject* container = _levelContainer.Get();
  if (!levelTemplate || !container) return nullptr;
  engine::GameObject* root = levelTemplate->Instantiate(&container->transform());
  if (root) root->transform().SetLocalPosition(engine::Vector3::zero());
  return root;
}

void LevelLoader::UnloadCurrentLevel() {
  engine::GameObject* container = _levelContainer.Get();
  if (!container) return;
  // The container holds only the level; destroying every child (not just the first) keeps that true
  // when two loads happen in one frame, since destruction waits for the end of the frame.
  for (engine::Transform* child : container->transform().children()) engine::GameObject::Destroy(&child->gameObject());
}

}  // namespace spire
