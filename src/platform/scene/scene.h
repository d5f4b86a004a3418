#pragma once
// A loaded scene: the objects it owns, in creation order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
  ~Scene();

  int buildIndex() const { return _buildIndex; }
  const std::string& name() const { return _name; }
  bool isLoaded() const { return _loaded; }
  // Objects without a parent, in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

 private:
  friend class GameObject;
  friend class SceneManager;
  int _buildIndex;
  std::string _name;
  bool _loaded = true;
  std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace engine
