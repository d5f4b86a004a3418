#pragma once
// A press the player sees at once: the object grows while the finger is down and returns to the scale it
// started with when it lifts.
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"

namespace spire {

class ScalableButtonEffect : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  float pointerDownScale = 1.1f;

  void Start() override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 private:
  engine::Vector3 _pointerUpScale = engine::Vector3::one();
};

}  // namespace spire
