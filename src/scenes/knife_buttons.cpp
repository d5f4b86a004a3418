/*
 * Builds the watch and use buttons on top of each other inside one holder and returns pointers to
 * them. No click is subscribed and neither button is hidden here; the caller's view gets the
 * pointers to do that. The watch button carries two complete faces, which PurchaseByRVButton
 * receives along with the button itself.
 */
#include "scenes/knife_buttons.h"

#include "meta/knives/purchase_by_rv_button.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/interface_elements.h"

namespace spire::KnifeButtons {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {
const Color VideoGreen = Color::Hex(0x2fbf71), UseBlue = Color::Hex(0x1e9bd7), Unavailable = Color::Hex(0x9aa7b3);

// A caption inside the button that fills it, shown or hidden as a whole; `indent` keeps room for an icon.
GameObject* Caption(GameObject* button, const char* name, const char* text, float size, float indent = 0) {
  // The text goes on a child, so a Panel added to this object later is shown and hidden together
  // with it.
  GameObject* obj = GameObject::Create(name, &button->transform());
  obj->AddComponent<engine::RectTransform>()->Stretch();
  // The indent moves only the left edge, so the text is laid out in the width that remains.
  Label(obj, text, size, Color::white())->rectTransform()->Stretch({indent, 0}, {});
  return obj;
}
}  // namespace

Built Build(GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
  Built b;
  b.holder = Element("Buttons", parent, anchor, size, offset);
  const float radius = size.y * 0.3f, textSize = size.y * 0.42f;

  GameObject* watch = Element("WatchButton", b.holder, {0.5f, 0.5f}, size);
  // The green face shows while a video can be watched, the grey one while none can.
  GameObject* ready = Caption(watch, "Available", "WATCH", textSize, size.y * 0.5f);
  Panel(ready, VideoGreen, radius);
  // In a button 96 high the icon spans 24 to 72 from the left, and the text area starts at 48.
  GameObject* play = Element("Play", ready, {0.0f, 0.5f}, {size.y * 0.5f, size.y * 0.5f}, {size.y * 0.25f, 0});
  Panel(play, Color::white(), size.y * 0.12f);
  Label(play, ">", size.y * 0.4f, VideoGreen);
  GameObject* waiting = Caption(watch, "Unavailable", "NO VIDEO", textSize * 0.8f);
  Panel(waiting, Unavailable, radius);
  auto* button = watch->AddComponent<engine::Button>();
  b.watch = watch->AddComponent<PurchaseByRVButton>();
  b.watch->Configure({button, {ready}, {waiting}, nullptr});

  GameObject* use = Element("UseButton", b.holder, {0.5f, 0.5f}, size);
  Panel(use, UseBlue, radius);
  b.use = use->AddComponent<engine::Button>();
  Label(use, "USE", textSize, Color::white());
  return b;
}

// Starts hidden and is made outside the "Buttons" holder, so it can be shown while the holder is
// hidden. Callers pass it the holder's own anchor, size and offset to make it take the buttons'
// place.
GameObject* SelectedLabel(GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
  GameObject* label = Element("Selected", parent, anchor, size, offset);
  Panel(label, Color::Hex(0xffc93c), size.y * 0.3f);
  Label(label, "SELECTED", size.y * 0.4f, Color::Hex(0x16324f));
  label->SetActive(false);
  return label;
}

}  // namespace spire::KnifeButtons
