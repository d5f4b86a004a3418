#pragma once
// The hold hint on screen: shown at its place (or lower by a reminder's shift), hidden at once or after a
// delay in real time.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {
class RectTransform;
}

namespace spire {

class HoldTutorialUI : public engine::Component {
 public:
  bool IsShown() const { return _isShown; }
  // A positive shift moves the hint down.
  void Show(float yShift);
  void Hide(float delay);

  void Awake() override;

 private:
  engine::Routine HideLater(float delay);

  engine::Ref<engine::RectTransform> _containerRectTransform;  // the first child
  engine::Vector2 _initialPosition;
  bool _isShown = true;
  engine::RoutineHandle _hideRoutine;
};

}  // namespace spire
