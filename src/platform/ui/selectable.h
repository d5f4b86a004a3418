#pragma once
// Base of the controls: interactable flag, a target graphic tinted by state (normal, pressed, disabled,
// focused).
#include "platform/math/color.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_event.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;     // defaults to a graphic on the same object (taken at Start)
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // While a game controller's focus is on the control its tint breathes between the normal one and this
  // darker warm one, which shows on a control of any colour.
  Color focusedColor{0.8f, 0.66f, 0.33f, 1};
  bool focused = false;

  void Start() override;
  void Update() override;
  // Own flag and every canvas group above.
  bool IsInteractable() const;
  bool isPressed() const { return _pressed; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  // What a click on the control does (UI::Click and a real tap both come here).
  virtual void Press() {}

 private:
  bool _pressed = false;
};

}  // namespace engine
