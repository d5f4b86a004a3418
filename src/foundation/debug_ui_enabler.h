#pragma once
// The hidden gesture of the boot scene that opens the developer cohort screen: two presses in the
// top-left corner (left third, top fifth) of the screen.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace spire {

class ABTestSelector;

class DebugUIEnabler : public engine::Component {
 public:
  // Raised once, when the second corner press opens the selection screen.
  engine::Event<> DebugViewEnabled;
  // The selection screen to open (inactive until then).
  engine::Ref<ABTestSelector> _testSelector;

  void Awake() override;
  void Update() override;

 private:
  engine::Vector2 _screenSize;
  int _pressCount = 0;
};

}  // namespace spire
