#pragma once
// An on/off switch; its graphic (a checkmark or knob) shows while on.
#include "platform/scene/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;        // shown while on
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override;
  void OnPointerClick(const PointerEventData& data) override;
  void Press() override;

 private:
  void ShowGraphic();
  bool _isOn = true;
};

}  // namespace engine
