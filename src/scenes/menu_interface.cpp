#include "scenes/menu_interface.h"

#include <vector>

#include "meta/menu/back_button.h"
#include "meta/menu/floating_animation.h"
#include "meta/menu/info_popup.h"
#include "meta/menu/menu_blocker.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/menu/scalable_button_effect.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/feedback/button_click_sound_maker.h"
#include "scenes/interface_elements.h"

namespace spire::MenuInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

const Color Teal = Color::Hex(0x2aa8c4);
const Color Steel = Color::Hex(0xc9d3dc);
const Color LockGrey = Color::Hex(0x9aa7b4);

constexpr float ButtonSize = 150.0f;
constexpr float ButtonSpacing = 170.0f;

// A flat shape of an icon that never takes touches, turned by `degrees`.
GameObject* Shape(GameObject* parent, Vector2 size, Vector2 offset, Color color, float radius, float degrees = 0.0f) {
  GameObject* part = Element("Shape", parent, {0.5f, 0.5f}, size, offset);
  Panel(part, color, radius)->raycastTarget = false;
  if (degrees != 0.0f) part->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  return part;
}

// Each feature's picture, drawn a little above the caption.
void DrawIcon(GameObject* icon, MenuButtonType type) {
  switch (type) {
    case MenuButtonType::Knives:
      Shape(icon, {22, 78}, {6, 12}, Steel, 10, -35.0f);
      Shape(icon, {8, 70}, {9, 14}, Color::white(), 4, -35.0f);
      Shape(icon, {18, 36}, {-22, -34}, Color::Hex(0x8a5a3c), 8, -35.0f);
      break;
    case MenuButtonType::MainGame:
      Shape(icon, {16, 88}, {0, 0}, Ink, 6);
      for (int i = 0; i < 3; ++i) Shape(icon, {46, 10}, {i % 2 ? 24.0f : -24.0f, -28.0f + 22.0f * i}, Steel, 4);
      Shape(icon, {30, 30}, {20, 34}, Color::Hex(0xff8a3c), 15);
      break;
    case MenuButtonType::Workshop:
      Shape(icon, {14, 80}, {4, -6}, Color::Hex(0x8a5a3c), 6, 35.0f);
      Shape(icon, {58, 28}, {-16, 24}, LockGrey, 8, 35.0f);
      break;
    case MenuButtonType::Expo:
      Shape(icon, {70, 18}, {0, -36}, Ink, 6);
      Shape(icon, {30, 26}, {0, -16}, Steel, 6);
      Shape(icon, {46, 46}, {0, 16}, Color::Hex(0xf5c542), 23);
      break;
  }
}

// A padlock over the feature's place while it is closed.
void DrawLock(GameObject* icon) {
  Shape(icon, {52, 52}, {0, 20}, LockGrey, 26);
  Shape(icon, {30, 30}, {0, 20}, Color::Hex(0xeef3f7), 15);
  Shape(icon, {70, 54}, {0, -12}, LockGrey, 12);
  Shape(icon, {10, 20}, {0, -12}, Color::Hex(0xeef3f7), 5);
}

const char* Caption(MenuButtonType type) {
  switch (type) {
    case MenuButtonType::Knives:
      return "KNIVES";
    case MenuButtonType::MainGame:
      return "RACE";
    case MenuButtonType::Workshop:
      return "WORKSHOP";
    case MenuButtonType::Expo:
      return "EXPO";
  }
  return "";
}

MenuBtnViewController* BuildButton(GameObject* bar, MenuButtonType type, float x, MenuBlocker* blocker) {
  GameObject* obj = Element(MenuButtonTypeName(type), bar, {0.5f, 0.5f}, {ButtonSize, ButtonSize}, {x, 0});
  Panel(obj, Color::Hex(0xeef3f7), 40);
  auto* button = obj->AddComponent<engine::Button>();
  MenuBtnViewController::Parts parts;
  parts.buttonType = type;
  parts.button = button;
  parts.blocker = blocker;
  parts.btnActiveBg = Element("ActiveBg", obj, {0.5f, 0.5f}, {ButtonSize, ButtonSize});
  Panel(parts.btnActiveBg, Color::Hex(0xbfeaf4), 40)->raycastTarget = false;
  parts.outline = Element("Outline", parts.btnActiveBg, {0.5f, 0.0f}, {90, 8}, {0, 6});
  Panel(parts.outline, Teal, 4)->raycastTarget = false;
  parts.icon = Element("Icon", obj, {0.5f, 0.5f}, {110, 110}, {0, 14});
  parts.unlockedSprite = Element("Unlocked", parts.icon, {0.5f, 0.5f}, {110, 110});
  DrawIcon(parts.unlockedSprite, type);
  parts.lockedSprite = Element("Locked", parts.icon, {0.5f, 0.5f}, {110, 110});
  DrawLock(parts.lockedSprite);
  GameObject* caption = Element("Caption", obj, {0.5f, 0.0f}, {ButtonSize, 40}, {0, 6});
  Label(caption, Caption(type), 28, Ink)->raycastTarget = false;
  parts.importantSign = Element("Marker", obj, {1.0f, 1.0f}, {52, 52}, {10, 10});
  Panel(parts.importantSign, Color::Hex(0xe0553a), 26)->raycastTarget = false;
  Label(parts.importantSign, "!", 40, Color::white())->raycastTarget = false;
  parts.arrow = Element("Arrow", obj, {0.5f, 1.0f}, {60, 60}, {0, 60});
  Shape(parts.arrow, {44, 44}, {0, 0}, Color::Hex(0xff8a3c), 8, 45.0f);
  auto* floating = parts.arrow->AddComponent<FloatingAnimation>();
  floating->direction = {0.0f, 1.0f, 0.0f};
  floating->moveAmount = 18.0f;
  auto* view = obj->AddComponent<MenuBtnViewController>();
  view->Configure(parts);
  // After the view, so the press returns to the size the current screen's button grew to.
  obj->AddComponent<ScalableButtonEffect>();
  return view;
}

MenuBlocker* BuildBlocker() {
  GameObject* canvasObject = GameObject::Create(BlockerCanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
  GameObject* shade = GameObject::Create("Shade", &canvasObject->transform());
  shade->AddComponent<engine::RectTransform>()->Stretch();
  Panel(shade, Color(0.02f, 0.06f, 0.1f, 0.0f), 0);
  return shade->AddComponent<MenuBlocker>();
}

}  // namespace

GameObject* Build(GameObject* canvasObject) {
  engine::InstantiateScope scope;
  MenuBlocker* blocker = BuildBlocker();
  GameObject* bar = Element(MenuName, canvasObject, {0.5f, 0.0f}, {ButtonSpacing * 3 + ButtonSize + 30, 190}, {0, 40});
  Panel(bar, Color(1, 1, 1, 0.92f), 50);
  constexpr MenuButtonType Order[] = {MenuButtonType::Knives, MenuButtonType::MainGame, MenuButtonType::Workshop,
                                      MenuButtonType::Expo};
  std::vector<MenuBtnViewController*> buttons;
  for (int i = 0; i < 4; ++i)
    buttons.push_back(BuildButton(bar, Order[i], ButtonSpacing * (static_cast<float>(i) - 1.5f), blocker));
  blocker->Configure(blocker->GetComponent<engine::Image>(), buttons);
  return bar;
}

InfoPopup* BuildInfoPopup() {
  engine::InstantiateScope scope;
  GameObject* canvasObject = GameObject::Create("InfoCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 15;
  GameObject* bg = GameObject::Create("Background", &canvasObject->transform());
  bg->AddComponent<engine::RectTransform>()->Stretch();
  Panel(bg, Color(0.04f, 0.1f, 0.16f, 0.55f), 0);
  GameObject* panel = Element("Panel", canvasObject, {0.5f, 0.5f}, {860, 760});
  Panel(panel, Color::white(), 48);
  GameObject* header = Element("Header", panel, {0.5f, 1.0f}, {780, 140}, {0, -30});
  InfoPopup::Parts parts;
  parts.panel = panel;
  parts.bg = bg;
  parts.headerField = Label(header, "", 72, Ink);
  GameObject* message = Element("Message", panel, {0.5f, 0.5f}, {740, 340}, {0, 20});
  parts.messageField = Label(message, "", 46, Ink);
  auto* popup = canvasObject->AddComponent<InfoPopup>();
  popup->Configure(parts);
  ButtonElement("CloseButton", panel, {0.5f, 0.0f}, {480, 150}, {0, 50}, "OK", Teal, popup, [popup] { popup->Close(); });
  ButtonClickSoundMaker::AddToAllButtons(*canvasObject);
  bg->SetActive(false);
  panel->SetActive(false);
  return popup;
}

BackButton* BuildBackButton(GameObject* canvasObject, int sceneBuildIndex) {
  GameObject* obj = Element("BackButton", canvasObject, {0.0f, 1.0f}, {150, 150}, {40, -40});
  BackButton::Parts parts;
  parts.sceneBuildIndex = sceneBuildIndex;
  parts.image = Panel(obj, Teal, 45);
  parts.button = obj->AddComponent<engine::Button>();
  GameObject* inner = Element("Inner", obj, {0.5f, 0.5f}, {120, 120});
  parts.innerImage = Panel(inner, Color(1, 1, 1, 0.18f), 36);
  parts.innerImage->raycastTarget = false;
  GameObject* arrow = Element("Arrow", obj, {0.5f, 0.5f}, {100, 100});
  Label(arrow, "<", 84, Color::white())->raycastTarget = false;
  auto* back = obj->AddComponent<BackButton>();
  back->Configure(parts);
  return back;
}

}  // namespace spire::MenuInterface
