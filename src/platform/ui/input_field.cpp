/*
 * While focused, gathers each frame's input into a copy of the text and passes it to SetText,
 * which limits, stores, shows and announces it. Focus starts with a click or Press and ends
 * through DeactivateInputField, whatever the cause.
 */
#include "platform/ui/input_field.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_font.h"

namespace engine {

namespace {
// Drops the last UTF-8 character.
void PopCodepoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes look like 10xxxxxx, so bytes are dropped until the lead byte has gone:
    // A9, then C3 for a two-byte character.
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

void InputField::SetText(std::string value) {
  if (characterLimit > 0) {
    auto cps = UIFont::Decode(value);
    if (static_cast<int>(cps.size()) > characterLimit) {
      // Keep the first `characterLimit` characters, byte-exact.
      size_t bytes = 0;
      for (int i = 0; i < characterLimit; ++i) {
        unsigned char c = static_cast<unsigned char>(value[bytes]);
        // The lead byte tells the character's length: C3 >> 5 is 6, so 2 bytes; E2 >> 4 is 14, so
        // 3.
        bytes += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
      }
      value.resize(std::min(bytes, value.size()));
    }
  }
  // Update calls this every focused frame; without the test, onValueChanged would fire each time.
  if (value == _text) return;
  _text = std::move(value);
  Refresh();
  onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->text = _text;
  if (Text* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  _focused = true;
  _focusFrame = Time::frameCount;
  Refresh();
}

void InputField::DeactivateInputField() {
  // Keeps onEndEdit to one call per edit, and silent when an unfocused field is disabled.
  if (!_focused) return;
  _focused = false;
  onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }
void InputField::Press() { ActivateInputField(); }
void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
  Selectable::Update();
  if (!_focused) return;
  // A tap anywhere else ends the edit.
  if (Input::GetMouseButtonDown(0) && _focusFrame != Time::frameCount) {
    Graphic* hit = UI::Raycast(Input::mousePosition());
    if (!hit || !hit->transform().IsChildOf(&transform())) {
      DeactivateInputField();
      return;
    }
  }
  std::string next = _text;
  if (const char* typed = Input::inputString()) next += typed;
  if (Input::GetKeyDown(KeyCode::Backspace)) PopCodepoint(next);
  SetText(std::move(next));
  // Comes after SetText so that onEndEdit receives this frame's typing too.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
