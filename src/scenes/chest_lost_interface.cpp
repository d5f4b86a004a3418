/*
 * Lays out the offer as a shaded popup with a card, then hands its pieces to the
 * EndGameChestRVPanel on the holder. Clicks on either button go straight to that component, which
 * also gets the popup, the buttons and the coin text through Configure. The popup is hidden once
 * everything is wired.
 */
#include "scenes/chest_lost_interface.h"

#include "opponents_and_results/end_game/end_game_chest_rv_panel.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/interface_elements.h"
#include "services/localization/translator.h"

namespace spire::ChestLostInterface {

using engine::Color;
using engine::GameObject;
using namespace InterfaceElements;

void Build(GameObject* canvasObject) {
  // The offer's component stays active on its holder, so its delays outlive the hidden popup.
  GameObject* holder = Element("ChestLostOffer", canvasObject, {0.5f, 0.5f}, {});
  // Stretching follows the parent's size, so the holder and the popup must both be stretched for
  // the shade to cover the whole canvas.
  holder->GetComponent<engine::RectTransform>()->Stretch();
  auto* offer = holder->AddComponent<EndGameChestRVPanel>();
  GameObject* popup = Element("Popup", holder, {0.5f, 0.5f}, {});
  popup->GetComponent<engine::RectTransform>()->Stretch();
  Panel(popup, Color(0.04f, 0.09f, 0.16f, 0.6f), 0);
  GameObject* card = Element("Card", popup, {0.5f, 0.5f}, {900, 1000});
  Panel(card, Color::white(), 64);
  Translator::AddTo(*Label(Element("Title", card, {0.5f, 1.0f}, {820, 160}, {0, -40}), "THE CHEST IS LOCKED", 70,
                           Color::Hex(0xe0523a)),
                     "ChestLost.Title");
  Translator::AddTo(*Label(Element("Message", card, {0.5f, 1.0f}, {820, 120}, {0, -210}), "Open it anyway?", 56,
                           Color::Hex(0x2b3a4a)),
                     "ChestLost.Message");
  GameObject* chest = Element("Chest", card, {0.5f, 1.0f}, {260, 200}, {0, -330});
  Panel(chest, Color::Hex(0x9a5b2e), 30);
  Panel(Element("Band", chest, {0.5f, 0.5f}, {60, 200}), Color::Hex(0xf2c94c), 10);
  GameObject* earned = Element("Earned", card, {0.5f, 1.0f}, {420, 110}, {0, -550});
  Panel(earned, Color::Hex(0xfff4d6), 55);
  engine::Text* coins = Label(earned, "0", 64, Color::Hex(0x2b3a4a));
  GameObject* open = ButtonElement("OpenButton", card, {0.5f, 0.0f}, {640, 170}, {0, 160}, "▶  OPEN CHEST",
                                   Color::Hex(0x3d7bff), offer, [offer] { offer->OnOpenChestButtonClicked(); });
  GameObject* close = ButtonElement("CloseButton", card, {0.5f, 0.0f}, {400, 110}, {0, 30}, "No, thanks",
                                    Color::Hex(0x9aa5b1), offer, [offer] { offer->OnCloseButtonClicked(); });
  // The captions are made inside ButtonElement, so they are looked up among the children to get
  // their translation keys; each button must have a Text child.
  Translator::AddTo(*open->GetComponentInChildren<engine::Text>(), "ChestLost.Open");
  Translator::AddTo(*close->GetComponentInChildren<engine::Text>(), "Result.NoThanks");
  // One alpha on the group fades the button's background and caption together. The panel receives
  // this group, not the button object, as its closeButton.
  auto* fade = close->AddComponent<engine::CanvasGroup>();
  EndGameChestRVPanel::Parts parts;
  parts.popup = popup;
  parts.openChestButton = open;
  parts.closeButton = fade;
  parts.collectedCoinsCountText = coins;
  offer->Configure(parts);
  // Hiding the popup takes the shade, the card and both buttons with it, as they all hang below
  // it.
  popup->SetActive(false);
}

}  // namespace spire::ChestLostInterface
