#pragma once
// Creates and destroys the level's content under one container node (at most one child: the level).
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class LevelTemplate;

class LevelLoader : public engine::Component {
 public:
  void SetLevelContainer(engine::GameObject* container) { _levelContainer = container; }
  engine::GameObject* LevelContainer() const { return _levelContainer.Get(); }

  // Root node of the created content, or none when the template is absent.
  engine::GameObject* LoadLevel(const LevelTemplate* levelTemplate);
  // Destroys the container's content (at the end of the frame).
  void UnloadCurrentLevel();

 private:
  engine::Ref<engine::GameObject> _levelContainer;
};

}  // namespace spire
