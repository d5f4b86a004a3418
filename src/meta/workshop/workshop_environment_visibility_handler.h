#pragma once
// Shows the workshop's rock room when a rock was made and the no-rock screen when none was.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class WorkshopEnvironmentVisibilityHandler : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> enableOnSuccess;
  std::vector<engine::Ref<engine::GameObject>> disableOnSuccess;

  void Awake() override;
  void OnSculptureCreationAttempted(bool created);
};

}  // namespace spire
