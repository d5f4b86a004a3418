#pragma once
// A one-line text box: a tap focuses it; typed text and Backspace edit it; Return or a tap elsewhere ends
// the edit.
#include <string>

#include "platform/scene/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public PointerClickHandler {
 public:
  Ref<Text> textComponent;   // shows the text
  Ref<Text> placeholder;     // shown while empty
  int characterLimit = 0;    // code points; 0 = none
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return _text; }
  void SetText(std::string value);
  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  void Update() override;
  void OnPointerClick(const PointerEventData& data) override;
  void Press() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string _text;
  bool _focused = false;
  int _focusFrame = -1;
};

}  // namespace engine
