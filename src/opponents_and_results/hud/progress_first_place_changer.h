#pragma once
// The leader mark of one progress bar: the first-place indicator or the other-place one.
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class GameObject;
}

namespace spire {

class ProgressFirstPlaceChanger : public engine::Component {
 public:
  void Configure(engine::GameObject* firstPlaceIndicator, engine::GameObject* otherPlaceIndicator);

  void SetFirstPlace(bool isFirst);
  bool IsFirstPlace() const;

  void Awake() override { SetFirstPlace(false); }

 private:
  engine::Ref<engine::GameObject> _firstPlaceIndicator;
  engine::Ref<engine::GameObject> _otherPlaceIndicator;
};

}  // namespace spire
