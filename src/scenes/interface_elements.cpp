/*
 * Builds interface pieces by layering: a placed box, a painted backing on that same object, and a
 * text on a child stretched over it. A button is those three plus a click subscription.
 */
#include "scenes/interface_elements.h"

#include <utility>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace spire::InterfaceElements {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject* Element(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
  GameObject* obj = GameObject::Create(name, &parent->transform());
  auto* rect = obj->AddComponent<engine::RectTransform>();
  // One point serves as both anchors and the pivot, so the size is absolute and the offset runs
  // from the matching edge or corner. Anchor {1, 1} with offset {-40, -40} leaves 40 to the right
  // and top.
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return obj;
}

engine::Text* Label(GameObject* parent, const std::string& text, float size, Color color) {
  // The text gets a child of its own, so the parent can carry a Panel image as well.
  GameObject* obj = GameObject::Create("Label", &parent->transform());
  obj->AddComponent<engine::RectTransform>()->Stretch();
  auto* label = obj->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->bold = true;
  label->color = color;
  return label;
}

engine::Image* Panel(GameObject* obj, Color color, float radius) {
  auto* image = obj->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

GameObject* ButtonElement(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset,
                          const std::string& caption, Color color, const engine::Object* owner,
                          std::function<void()> onClick) {
  GameObject* obj = Element(name, parent, anchor, size, offset);
  // Corner and caption scale with the height: 150 high gives a radius of 45 and a text size of 63.
  Panel(obj, color, size.y * 0.3f);
  auto* button = obj->AddComponent<engine::Button>();
  button->onClick.Subscribe(owner, std::move(onClick));
  Label(obj, caption, size.y * 0.42f, Color::white());
  return obj;
}

}  // namespace spire::InterfaceElements
