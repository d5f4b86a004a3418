/*
 * Builds a main text with eight shifted copies behind it and keeps the copies in step with it. The
 * caller changes the text returned by Build, and LateUpdate passes its string and size on to the
 * copies. Other properties, such as colour, are not copied, so the outline keeps its own.
 */
#include "race/feedback/outlined_text.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace spire {

namespace {

engine::Text* StretchedText(engine::GameObject* parent, const char* name, float fontSize, engine::Vector2 offset) {
  engine::GameObject* obj = engine::GameObject::Create(name, &parent->transform());
  auto* rect = obj->AddComponent<engine::RectTransform>();
  rect->Stretch();
  rect->anchoredPosition = offset;
  auto* text = obj->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->bold = true;
  text->wrap = false;
  text->raycastTarget = false;
  return text;
}

}  // namespace

engine::Text* OutlinedText::Build(float fontSize, engine::Color outlineColor, float outlineWidth) {
  for (size_t i = 0; i < _outline.size(); ++i) {
    // Spreads the copies evenly round a circle, 45 degrees apart: copy 0 is shifted right by the
    // width, copy 2 straight up.
    float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(_outline.size());
    engine::Vector2 offset{std::cos(angle) * outlineWidth, std::sin(angle) * outlineWidth};
    engine::Text* copy = StretchedText(&gameObject(), "Outline", fontSize, offset);
    copy->color = outlineColor;
    _outline[i] = copy;
  }
  engine::Text* main = StretchedText(&gameObject(), "Text", fontSize, {});
  _main = main;
  return main;
}

engine::Text* OutlinedText::MainText() const { return _main.Get(); }

// Copies only when the main text changed: the strings are compared, not reassigned, every frame.
void OutlinedText::LateUpdate() {
  engine::Text* main = _main.Get();
  // The remembered size starts at 0, so a main text with a real font size is copied on the first
  // pass even when its string is empty.
  if (!main || (main->text == _shownText && main->fontSize == _shownSize)) return;
  _shownText = main->text;
  _shownSize = main->fontSize;
  for (engine::Ref<engine::Text>& copy : _outline)
    if (engine::Text* text = copy.Get()) {
      text->text = _shownText;
      text->fontSize = _shownSize;
    }
}

}  // namespace spire
