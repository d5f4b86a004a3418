/*
 * Builds the menu bar, its blocker, the onboarding overlay, the information popup and the back
 * arrow from flat rounded shapes. Each builder creates the objects, collects pointers to them in a
 * Parts struct and passes that to the component that runs them. Build ties the pieces together:
 * the buttons need the blocker and the blocker needs the buttons, so the blocker is created first
 * and configured last. Layering rests on the canvas sorting orders: blocker 10, popup 15,
 * onboarding 20, hand 100.
 */
#include "scenes/menu_interface.h"

#include <vector>

#include "meta/menu/back_button.h"
#include "meta/menu/floating_animation.h"
#include "meta/menu/info_popup.h"
#include "meta/menu/menu_blocker.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/menu/scalable_button_effect.h"
#include "meta/onboarding/onboarding.h"
#include "meta/onboarding/onboarding_hand.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/feedback/button_click_sound_maker.h"
#include "scenes/interface_elements.h"
#include "services/localization/translator.h"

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
// Leaves 20 between neighbouring buttons that are 150 wide.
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
  // Offsets are from the icon's centre, and later shapes lie over earlier ones, so the order of
  // calls matters. There is no default case: a new type needs a case here and in Caption, or its
  // button has no picture and no text.
  switch (type) {
    case MenuButtonType::Knives:
      // Each part turns about its own centre, so the shared angle alone would not line them up;
      // the offsets also step along the tilted line from handle to blade.
      Shape(icon, {22, 78}, {6, 12}, Steel, 10, -35.0f);
      Shape(icon, {8, 70}, {9, 14}, Color::white(), 4, -35.0f);
      Shape(icon, {18, 36}, {-22, -34}, Color::Hex(0x8a5a3c), 8, -35.0f);
      break;
    case MenuButtonType::MainGame:
      Shape(icon, {16, 88}, {0, 0}, Ink, 6);
      // Alternates sides while rising: (-24, -28), (24, -6), (-24, 16).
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
  // The shackle is a disc of 52 with a disc of 30 over it in the button panel's colour, which
  // reads as a hole in a ring 11 thick. The body's top edge is at -12 + 27 = 15, so it hides the
  // ring's lower part and leaves the arch. The body must therefore come after both discs.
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
  // Reached only by a value outside the enumerators above; the label then stays empty instead of
  // receiving a null pointer.
  return "";
}

// The type's name serves twice, as the object's name in the menu path and as the end of the
// translation key, so renaming it affects both. Only the outer panel takes touches; the pictures,
// caption and marker above it have their raycast target off, so a press anywhere on the button
// reaches it.
MenuBtnViewController* BuildButton(GameObject* bar, MenuButtonType type, float x, MenuBlocker* blocker) {
  GameObject* obj = Element(MenuButtonTypeName(type), bar, {0.5f, 0.5f}, {ButtonSize, ButtonSize}, {x, 0});
  Panel(obj, Color::Hex(0xeef3f7), 40);
  auto* button = obj->AddComponent<engine::Button>();
  MenuBtnViewController::Parts parts;
  parts.buttonType = type;
  parts.button = button;
  parts.blocker = blocker;
  // Created before the icon and caption so that it lies under them.
  parts.btnActiveBg = Element("ActiveBg", obj, {0.5f, 0.5f}, {ButtonSize, ButtonSize});
  Panel(parts.btnActiveBg, Color::Hex(0xbfeaf4), 40)->raycastTarget = false;
  // A child of the active background, so it shows and hides together with it.
  parts.outline = Element("Outline", parts.btnActiveBg, {0.5f, 0.0f}, {90, 8}, {0, 6});
  Panel(parts.outline, Teal, 4)->raycastTarget = false;
  // The open and locked pictures are both drawn in the same place, each under an object of its
  // own, so that either can be switched without redrawing.
  parts.icon = Element("Icon", obj, {0.5f, 0.5f}, {110, 110}, {0, 14});
  parts.unlockedSprite = Element("Unlocked", parts.icon, {0.5f, 0.5f}, {110, 110});
  DrawIcon(parts.unlockedSprite, type);
  parts.lockedSprite = Element("Locked", parts.icon, {0.5f, 0.5f}, {110, 110});
  DrawLock(parts.lockedSprite);
  GameObject* caption = Element("Caption", obj, {0.5f, 0.0f}, {ButtonSize, 40}, {0, 6});
  engine::Text* captionText = Label(caption, Caption(type), 28, Ink);
  captionText->raycastTarget = false;
  Translator::AddTo(*captionText, std::string("Menu.") + MenuButtonTypeName(type));
  parts.importantSign = Element("Marker", obj, {1.0f, 1.0f}, {52, 52}, {10, 10});
  Panel(parts.importantSign, Color::Hex(0xe0553a), 26)->raycastTarget = false;
  Label(parts.importantSign, "!", 40, Color::white())->raycastTarget = false;
  // A square of 44 turned by 45 degrees, which makes a diamond about 62 across.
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

// Returned without being configured; Build does that once the buttons exist. The shade's image
// must be on the same object as the blocker, because Build fetches it from there.
MenuBlocker* BuildBlocker() {
  GameObject* canvasObject = GameObject::Create(BlockerCanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;
  GameObject* shade = GameObject::Create("Shade", &canvasObject->transform());
  shade->AddComponent<engine::RectTransform>()->Stretch();
  // Starts with zero alpha, so the shade is invisible at first, but its raycast target is left on.
  Panel(shade, Color(0.02f, 0.06f, 0.1f, 0.0f), 0);
  return shade->AddComponent<MenuBlocker>();
}

// A hand with its finger up and the circle the fingertip makes when it taps, anchored at the lower left
// of its canvas so that it can be placed over a screen point.
OnboardingHand* BuildHand() {
  GameObject* canvasObject = GameObject::Create(OnboardingHandCanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 100;
  GameObject* hand = Element("Hand", canvasObject, {0.0f, 0.0f}, {10, 10});
  // Radius 1200 is half of 2400, which makes a full circle. It is created before the view so that
  // it lies behind the hand.
  GameObject* circle = Element("TapCircle", hand, {0.5f, 0.5f}, {2400, 2400});
  Panel(circle, Color(1, 1, 1, 0.55f), 1200)->raycastTarget = false;
  // The view turns about its fingertip, which sits on the point.
  GameObject* view = Element("View", hand, {0.5f, 0.5f}, {10, 10});
  // The finger is 90 high and centred at -45, so its tip is exactly at the view's origin. The two
  // white shapes come first and the smaller skin-coloured ones over them, leaving a white outline
  // of about 5 or 6 at the sides. Moving a shape means moving its pair.
  Shape(view, {34, 90}, {0, -45}, Color::white(), 17);
  Shape(view, {86, 96}, {10, -120}, Color::white(), 30);
  Shape(view, {24, 70}, {0, -40}, Color::Hex(0xffd9b8), 12);
  Shape(view, {74, 84}, {10, -120}, Color::Hex(0xffd9b8), 26);
  auto* component = hand->AddComponent<OnboardingHand>();
  component->Configure({.view = view, .viewCircle = circle});
  hand->SetActive(false);
  return component;
}

// The shade behind the highlighted button, the message above the menu and the hand, all hidden.
void BuildOnboarding(GameObject* bar) {
  GameObject* canvasObject = GameObject::Create(OnboardingCanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 20;
  GameObject* shade = GameObject::Create("BlockBG", &canvasObject->transform());
  shade->AddComponent<engine::RectTransform>()->Stretch();
  // Unlike the message box, this keeps its raycast target, so the shade takes the touches that
  // land on it while it is active.
  Panel(shade, Color(0.02f, 0.06f, 0.1f, 0.6f), 0);
  // The bar takes up 40 to 230 from the bottom, so an offset of 420 keeps the message clear of it.
  GameObject* box = Element("Message", canvasObject, {0.5f, 0.0f}, {900, 230}, {0, 420});
  Panel(box, Color::white(), 44)->raycastTarget = false;
  engine::Text* message = Label(box, "", 50, Ink);
  message->raycastTarget = false;
  message->GetComponent<engine::RectTransform>()->Stretch({40, 20}, {-40, -20});
  Onboarding::Parts parts;
  parts.blockBG = shade;
  parts.messsageField = message;
  parts.messageBox = box;
  parts.hand = BuildHand();
  parts.menu = bar;
  canvasObject->AddComponent<Onboarding>()->Configure(parts);
  // Only the shade and the message are switched off; the canvas stays active because the
  // Onboarding component lives on it.
  shade->SetActive(false);
  box->SetActive(false);
}

}  // namespace

GameObject* Build(GameObject* canvasObject) {
  engine::InstantiateScope scope;
  MenuBlocker* blocker = BuildBlocker();
  // Width is 3 * 170 + 150 + 30 = 690, leaving 15 free at each end beyond the outer buttons.
  GameObject* bar = Element(MenuName, canvasObject, {0.5f, 0.0f}, {ButtonSpacing * 3 + ButtonSize + 30, 190}, {0, 40});
  Panel(bar, Color(1, 1, 1, 0.92f), 50);
  // The order on screen from left to right, independent of the order in the enum. The loop's 4 and
  // its centring value 1.5 both follow from this length.
  constexpr MenuButtonType Order[] = {MenuButtonType::Knives, MenuButtonType::MainGame, MenuButtonType::Workshop,
                                      MenuButtonType::Expo};
  std::vector<MenuBtnViewController*> buttons;
  // Centres the row on the bar: x becomes -255, -85, 85 and 255.
  for (int i = 0; i < 4; ++i)
    buttons.push_back(BuildButton(bar, Order[i], ButtonSpacing * (static_cast<float>(i) - 1.5f), blocker));
  // Closes the loop between the two sides: every button already holds the blocker, and the blocker
  // now gets every button.
  blocker->Configure(blocker->GetComponent<engine::Image>(), buttons);
  BuildOnboarding(bar);
  return bar;
}

InfoPopup* BuildInfoPopup() {
  engine::InstantiateScope scope;
  GameObject* canvasObject = GameObject::Create("InfoCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  // Above the blocker's shade at 10 and below the onboarding at 20.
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
  // Lives on the canvas and not on the panel, so hiding the panel and background below leaves the
  // component itself active.
  auto* popup = canvasObject->AddComponent<InfoPopup>();
  popup->Configure(parts);
  // The callback captures the popup, so the button can be added only after the component exists.
  GameObject* close =
      ButtonElement("CloseButton", panel, {0.5f, 0.0f}, {480, 150}, {0, 50}, "OK", Teal, popup, [popup] { popup->Close(); });
  if (auto* label = close->GetComponentInChildren<engine::Text>()) Translator::AddTo(*label, "InfoPopup.Ok");
  // Called after the close button is added, so that the button is there to be found.
  ButtonClickSoundMaker::AddToAllButtons(*canvasObject);
  bg->SetActive(false);
  panel->SetActive(false);
  return popup;
}

// The outer panel is the touch area: the inner plate and the arrow have their raycast target off
// so they do not cover the button. The target scene is only passed on to the component here.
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
