/*
 * Builds the settings popup on a canvas of its own: a dimmed backdrop, a panel with two switch
 * rows, and a close button. Each row pairs a generic Toggle with an item component that gives the
 * switch its meaning, so a new setting needs another item type and one more SwitchRow call. Click
 * sounds are attached last, over the finished tree.
 */
#include "scenes/settings_interface.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "race/feedback/button_click_sound_maker.h"
#include "scenes/interface_elements.h"
#include "services/localization/translator.h"
#include "services/settings/close_settings_button.h"
#include "services/settings/haptic_toggle.h"
#include "services/settings/settings_popup.h"
#include "services/settings/sound_toggle.h"
#include "services/settings/toggle_handler.h"

namespace spire::SettingsInterface {

using engine::Color;
using engine::GameObject;
using namespace InterfaceElements;

namespace {

const Color On = Color::Hex(0x2fbf71);

// A row with its caption and a switch box that shows a green fill while on.
template <class Item>
void SwitchRow(const char* name, GameObject* panel, float y, const char* caption, const char* key) {
  // `Item` can be any component with SetToggle and SetSubElement. Rows are 150 high and the calls
  // below step `y` by 180, which leaves a gap of 30.
  GameObject* row = Element(name, panel, {0.5f, 1.0f}, {720, 150}, {0, y});
  Panel(row, Color::Hex(0xf1f5f8), 36);
  GameObject* label = Element("Caption", row, {0.0f, 0.5f}, {460, 120}, {40, 0});
  engine::Text* text = Label(label, caption, 56, Ink);
  text->alignment = engine::TextAnchor::MiddleLeft;
  Translator::AddTo(*text, key);
  GameObject* box = Element("Switch", row, {1.0f, 0.5f}, {120, 120}, {-30, 0});
  Panel(box, Color::Hex(0xc9d3dc), 30);
  GameObject* fill = Element("On", box, {0.5f, 0.5f}, {90, 90});
  auto* toggle = box->AddComponent<engine::Toggle>();
  // The green fill is the toggle's graphic, so the Toggle shows and hides it; the grey box behind
  // stays visible in both states.
  toggle->graphic = Panel(fill, On, 22);
  auto* item = row->AddComponent<Item>();
  // These calls have to happen before the item wakes, which the scope in Build puts off.
  item->SetToggle(toggle);
  item->SetSubElement(row);
}

}  // namespace

SettingsPopup* Build() {
  // The items wire their toggles when they wake, once the whole popup is built.
  engine::InstantiateScope scope;
  GameObject* canvasObject = GameObject::Create("SettingsCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 20;
  GameObject* popupObject = GameObject::Create("Popup", &canvasObject->transform());
  popupObject->AddComponent<engine::RectTransform>()->Stretch();
  Panel(popupObject, Color(0.04f, 0.1f, 0.16f, 0.55f), 0);
  popupObject->AddComponent<engine::CanvasGroup>();
  auto* popup = popupObject->AddComponent<SettingsPopup>();

  GameObject* panel = Element("Panel", popupObject, {0.5f, 0.5f}, {860, 780});
  Panel(panel, Color::white(), 48);
  GameObject* title = Element("Title", panel, {0.5f, 1.0f}, {760, 140}, {0, -30});
  Translator::AddTo(*Label(title, "SETTINGS", 76, Ink), "Settings.Title");
  SwitchRow<SoundToggle>("SoundRow", panel, -200, "SOUND", "Settings.Sound");
  SwitchRow<HapticToggle>("HapticRow", panel, -380, "VIBRATION", "Settings.Vibration");
  GameObject* close = Element("CloseButton", panel, {0.5f, 0.0f}, {480, 150}, {0, 50});
  Panel(close, Color::Hex(0x1e9bd7), 45);
  close->AddComponent<engine::Button>();
  Translator::AddTo(*Label(close, "CLOSE", 62, Color::white()), "Settings.Close");
  close->AddComponent<CloseSettingsButton>();
  // Covers the buttons that exist at this moment, so a button added to the canvas must be created
  // above this call.
  ButtonClickSoundMaker::AddToAllButtons(*canvasObject);
  return popup;
}

}  // namespace spire::SettingsInterface
