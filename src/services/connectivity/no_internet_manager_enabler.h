#pragma once
// Boot scene, alive across loads: once the main scene has loaded it waits 1 s of game time and then turns
// on the connection gate's object, so the gate never holds back the boot itself.
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class NoInternetManagerEnabler : public engine::Component {
 public:
  static constexpr float EnableDelay = 1.0f;

  engine::Ref<engine::GameObject> _internetManager;

  void Awake() override;

 private:
  engine::Routine EnableAfterDelay();
  engine::Subscription _loadingFinished;
};

}  // namespace spire
