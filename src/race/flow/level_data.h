#pragma once
// One level description (its template) and the ordered level lists built from the level content.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

// Builds a level's node tree; its root carries a LevelEnvironment.
class LevelTemplate {
 public:
  virtual ~LevelTemplate() = default;
  // Creates the content under `parent` at local position zero and returns its root.
  virtual engine::GameObject* Instantiate(engine::Transform* parent) const = 0;
  // The content file it was read from, for messages.
  virtual const std::string& SourceName() const = 0;
};

struct LevelData {
  std::shared_ptr<const LevelTemplate> levelTemplate;
};

using ReorderableLevelData = std::vector<LevelData>;

}  // namespace spire
