#pragma once
// A place's boost panel: holder i shows timer i of the place's manager, as a video button while the boost
// is off and as its countdown while it runs. Outside the new rewarded-video cohorts the panel is hidden.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class MetaMultiplierTimer;
class MultiplierButtonHolder;
class MultiplierManager;

class MultiplierUIController : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* panel = nullptr;
    std::vector<MultiplierButtonHolder*> buttonHolders;
  };
  void Configure(const Parts& parts);

  // "0{minutes}:{0 below ten}{seconds}", e.g. 02:00, 01:05.
  static std::string FormatTimer(int seconds, int minutes);

  void InitButton(MultiplierButtonHolder& holder, MetaMultiplierTimer& timer);
  void UpdateButtonTimer(MultiplierButtonHolder& holder, const MetaMultiplierTimer& timer);

  void Start() override;
  void OnDestroy() override;

 protected:
  // The place's manager, or null.
  virtual MultiplierManager* FindManager() const = 0;

 private:
  engine::Ref<engine::GameObject> panel;
  std::vector<engine::Ref<MultiplierButtonHolder>> buttonHolders;
  engine::Ref<MultiplierManager> multiplierManager;
  std::vector<engine::Subscription> onDestroyCallback;
};

}  // namespace spire
