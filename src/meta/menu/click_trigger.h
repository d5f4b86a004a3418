#pragma once
// Forwards pointer down, up and click on its element to three actions, only while the connection gate
// lets play go on.
#include <functional>

#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"

namespace spire {

class ClickTrigger : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerClickHandler {
 public:
  std::function<void()> onPointerDown, onPointerUp, onClick;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerClick(const engine::PointerEventData& data) override;
};

}  // namespace spire
