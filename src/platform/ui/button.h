#pragma once
// A pressable control: a tap released over it raises onClick.
#include "platform/scene/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(const PointerEventData& data) override;
  void Press() override;
};

}  // namespace engine
