/*
 * Builds the offers paid for with a rewarded video: free knives, a flying gift with its popup, and
 * the extra rock panel. They share RVButton, which makes a coloured button with a badge for video
 * ready or not ready. Each offer hands its button to a controller, and where there is a manager or
 * creator, that in turn receives the controller. Build covers the knives and the gift; the extra
 * rock panel is built by a separate call because it goes under a parent of its own.
 */
#include "scenes/offer_interface.h"

#include "meta/knives/purchase_by_rv_button.h"
#include "meta/offers/add_knives_by_rv_manager.h"
#include "meta/offers/add_knives_ui_controller.h"
#include "meta/offers/extra_rock_by_rv_ui_controller.h"
#include "meta/offers/extra_rock_creator.h"
#include "meta/offers/flyer_button_controller.h"
#include "meta/offers/gift_popup.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/interface_elements.h"

namespace spire::OfferInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

// Feeds both the caption and the manager's grant, so the promised and given amounts cannot drift
// apart.
constexpr int FreeKnivesCount = 15;
constexpr int GiftCoinsCount = 150;

// A gold coin with a darker rim.
GameObject* CoinPicture(const char* name, GameObject* parent, Vector2 anchor, float size, Vector2 offset) {
  // A radius of half the side makes a circle. For size 220 the face is 176 across, which leaves a
  // rim 22 wide.
  GameObject* coin = Element(name, parent, anchor, {size, size}, offset);
  Panel(coin, Color::Hex(0xd99a1e), size / 2)->raycastTarget = false;
  Panel(Element("Face", coin, {0.5f, 0.5f}, {size * 0.8f, size * 0.8f}), Gold, size * 0.4f)->raycastTarget = false;
  return coin;
}

// A wrapped present: box, lid and ribbon.
void GiftPicture(GameObject* view, float size) {
  // All parts stand on the view's bottom edge and scale with `size`. The lid starts at 0.58, a
  // little below the box's top at 0.62, so no gap shows. It ends at 0.58 + 0.22 = 0.8, which is
  // the ribbon's height and the level where the bows sit. For size 190 that is 152.
  Panel(Element("Box", view, {0.5f, 0.0f}, {size * 0.8f, size * 0.62f}, {0, 0}), Color::Hex(0xe0407a), 14)
      ->raycastTarget = false;
  Panel(Element("Lid", view, {0.5f, 0.0f}, {size * 0.92f, size * 0.22f}, {0, size * 0.58f}), Color::Hex(0xff6fa0), 10)
      ->raycastTarget = false;
  Panel(Element("Ribbon", view, {0.5f, 0.0f}, {size * 0.16f, size * 0.8f}, {0, 0}), Gold, 4)->raycastTarget = false;
  // Mirrors one bow half to each side of the ribbon, at -26.6 and 26.6 for size 190.
  for (float side : {-1.0f, 1.0f})
    Panel(Element("Bow", view, {0.5f, 0.0f}, {size * 0.26f, size * 0.2f}, {side * size * 0.14f, size * 0.8f}), Gold,
          size * 0.1f)
        ->raycastTarget = false;
}

void BuildFreeKnives(GameObject* canvasObject) {
  std::string caption = "+";
  caption += std::to_string(FreeKnivesCount);
  caption += " KNIVES";
  PurchaseByRVButton* button =
      RVButton("AddKnives", canvasObject, {0.5f, 0.0f}, {600, 150}, {0, 620}, caption, Color::Hex(0x2fb45a));
  // The controller and manager sit on a holder beside the button, so switching the button's object
  // off does not switch them off with it.
  GameObject* holder = GameObject::Create("FreeKnivesOffer", &canvasObject->transform());
  auto* offer = holder->AddComponent<AddKnivesUIController>();
  offer->Configure(button);
  holder->AddComponent<AddKnivesByRvManager>()->Configure(offer, FreeKnivesCount);
}

void BuildFlyer(GameObject* canvasObject) {
  constexpr float Size = 190.0f;
  // Two levels with separate jobs: the outer object's rectangle is handed over for placement,
  // while the inner view carries the picture and the tap and can be hidden on its own.
  GameObject* flyer = Element("FlyerGift", canvasObject, {0.5f, 0.7f}, {Size, Size});
  GameObject* view = Element("View", flyer, {0.5f, 0.5f}, {Size, Size});
  // A soft halo catches the tap over the whole picture.
  Panel(view, Color(1, 1, 1, 0.35f), Size / 2);
  GiftPicture(view, Size);
  FlyerButtonController::Parts parts;
  parts.rectTransform = flyer->GetComponent<engine::RectTransform>();
  parts.button = view->AddComponent<engine::Button>();
  parts.view = view;
  flyer->AddComponent<FlyerButtonController>()->Configure(parts);
}

GiftPopup* BuildGiftPopup(GameObject* canvasObject) {
  // The empty size does not matter, as Stretch fits the popup to the canvas on the next line.
  GameObject* popupObject = Element("GiftPopup", canvasObject, {0.5f, 0.5f}, {});
  popupObject->GetComponent<engine::RectTransform>()->Stretch();
  GiftPopup::Parts parts;
  parts.bg = Element("Background", popupObject, {0.5f, 0.5f}, {});
  parts.bg->GetComponent<engine::RectTransform>()->Stretch();
  Panel(parts.bg, Color(0.04f, 0.09f, 0.16f, 0.6f), 0);
  parts.panel = Element("Panel", popupObject, {0.5f, 0.5f}, {880, 980});
  Panel(parts.panel, Color::white(), 64);
  Label(Element("Title", parts.panel, {0.5f, 1.0f}, {800, 150}, {0, -40}), "FREE GIFT!", 84, Color::Hex(0xe0407a));
  // Shares its place with the rock picture below; the popup gets both objects so it can show the
  // one that matches the gift. The amount label stays empty here, since the popup receives it
  // along with the coin count.
  parts.giftCoin = Element("GiftCoin", parts.panel, {0.5f, 0.5f}, {520, 360}, {0, 90});
  CoinPicture("Coin", parts.giftCoin, {0.5f, 1.0f}, 220, {});
  parts.giftCoinText = Label(Element("Amount", parts.giftCoin, {0.5f, 0.0f}, {520, 120}), "", 84, Ink);
  parts.giftRock = Element("GiftRock", parts.panel, {0.5f, 0.5f}, {520, 360}, {0, 90});
  Panel(Element("Rock", parts.giftRock, {0.5f, 1.0f}, {300, 230}), Color::Hex(0x8d96a0), 90)->raycastTarget = false;
  Panel(Element("Shade", parts.giftRock, {0.5f, 1.0f}, {180, 90}, {-30, -40}), Color::Hex(0xaeb6be), 45)
      ->raycastTarget = false;
  Label(Element("Caption", parts.giftRock, {0.5f, 0.0f}, {520, 120}), "NEW ROCK", 72, Ink);
  // RVButton returns the video component, but the popup wants the plain button, which RVButton
  // adds to the same object.
  parts.claimButton = RVButton("ClaimButton", parts.panel, {0.5f, 0.0f}, {600, 160}, {0, 170}, "CLAIM",
                               Color::Hex(0x2fb45a))
                          ->gameObject()
                          .GetComponent<engine::Button>();
  GameObject* noThanks = Element("NoThanksButton", parts.panel, {0.5f, 0.0f}, {400, 110}, {0, 40});
  Panel(noThanks, Color::Hex(0x9aa5b1), 33);
  parts.noThanksButton = noThanks->AddComponent<engine::Button>();
  Label(noThanks, "No, thanks", 46, Color::white())->raycastTarget = false;
  parts.coinsCount = GiftCoinsCount;
  auto* popup = popupObject->AddComponent<GiftPopup>();
  // Passed without a move, because the background and panel are still read from `parts` below.
  popup->Configure(parts);
  // Hides the contents only; the popup's own object stays active with its component.
  parts.bg->SetActive(false);
  parts.panel->SetActive(false);
  return popup;
}

}  // namespace

// Apart from the caption's width, every measure derives from the height, so a button keeps its
// look at any size. For 600 by 150 the corner radius is 45, the badge 90, the caption 600 - 165 =
// 435 wide and its font 60. A button not much wider than 1.1 times its height has no room left for
// a caption.
PurchaseByRVButton* RVButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset,
                             const std::string& caption, Color color) {
  GameObject* obj = Element(name, parent, anchor, size, offset);
  Panel(obj, color, size.y * 0.3f);
  PurchaseByRVButton::Parts parts;
  parts.button = obj->AddComponent<engine::Button>();
  // The video mark: a white badge with a play triangle, or a grey one while no video is ready.
  const Vector2 badgeSize{size.y * 0.6f, size.y * 0.6f};
  const Vector2 badgeOffset{size.y * 0.45f, 0};
  // Both badges occupy the same spot and are both created active; the component receives them in
  // opposite lists to show one or the other.
  GameObject* ready = Element("VideoReady", obj, {0.0f, 0.5f}, badgeSize, badgeOffset);
  Panel(ready, Color::white(), badgeSize.y * 0.25f)->raycastTarget = false;
  Label(ready, "▶", badgeSize.y * 0.6f, color)->raycastTarget = false;
  GameObject* none = Element("NoVideo", obj, {0.0f, 0.5f}, badgeSize, badgeOffset);
  Panel(none, Color(1, 1, 1, 0.45f), badgeSize.y * 0.25f)->raycastTarget = false;
  Label(none, "…", badgeSize.y * 0.6f, Color::Hex(0x6b7785))->raycastTarget = false;
  parts.activeTransforms = {ready};
  parts.inactiveTransforms = {none};
  GameObject* captionObject = Element("Caption", obj, {1.0f, 0.5f}, {size.x - size.y * 1.1f, size.y}, {-size.y * 0.2f, 0});
  Label(captionObject, caption, size.y * 0.4f, Color::white())->raycastTarget = false;
  auto* button = obj->AddComponent<PurchaseByRVButton>();
  button->Configure(parts);
  return button;
}

// Message, button, controller and creator all belong to the NoRock panel, so they are shown,
// hidden and destroyed together. The creator is returned because the caller needs it to connect
// the offer to the rest of its scene.
ExtraRockCreator* BuildExtraRockOffer(GameObject* parent) {
  GameObject* noRock = Element("NoRock", parent, {0.5f, 0.5f}, {900, 420});
  Panel(noRock, Color(1, 1, 1, 0.9f), 60);
  engine::Text* text = Label(Element("Message", noRock, {0.5f, 1.0f}, {840, 200}, {0, -20}),
                             "Win tournament to unlock next sculpture", 52, Ink);
  PurchaseByRVButton* button = RVButton("ExtraRockButton", noRock, {0.5f, 0.0f}, {600, 150}, {0, 40}, "EXTRA ROCK",
                                        Color::Hex(0x2fb45a));
  auto* offer = noRock->AddComponent<ExtraRockByRVUIController>();
  offer->Configure(text, button);
  auto* creator = noRock->AddComponent<ExtraRockCreator>();
  creator->Configure(offer);
  return creator;
}

// The popup comes second so that it lies over the flyer. Neither receives a pointer to the other
// here.
GiftPopup* BuildFlyingGift(GameObject* canvasObject) {
  BuildFlyer(canvasObject);
  return BuildGiftPopup(canvasObject);
}

// Drops the popup pointer; a caller that needs it can use BuildFlyingGift directly.
void Build(GameObject* canvasObject) {
  BuildFreeKnives(canvasObject);
  BuildFlyingGift(canvasObject);
}

}  // namespace spire::OfferInterface
