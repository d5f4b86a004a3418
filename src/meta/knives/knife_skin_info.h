#pragma once
// One knife skin model: builds its copy under a knife. `whole` copies the whole model (the bendable race
// knife wears every part in front of its own handle); otherwise only the object of the model's blade
// renderer is copied.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace spire {

struct KnifeSkinInfo {
  std::string name;
  std::function<engine::GameObject*(engine::Transform* parent, bool whole)> copy;
};

}  // namespace spire
