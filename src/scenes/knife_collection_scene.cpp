/*
 * Lays out the knife collection: a title, a scrolling grid with a card for each knife id, and the
 * shared menu pieces around it. Each card is assembled from plain elements whose pointers are
 * stored in its KnifeImageViewController, which holds everything needed to switch the card's look.
 * The grid's measures come from the same constants for the cards, the scroll content and the
 * auto-scroll, so these have to change together.
 */
#include "scenes/knife_collection_scene.h"

#include <string>
#include <vector>

#include "meta/knives/knife_image_view_controller.h"
#include "meta/knives/knife_panel_auto_scroll_to_selected.h"
#include "meta/knives/knives_collection_container.h"
#include "meta/knives/knives_helper.h"
#include "meta/knives/purchase_by_rv_button.h"
#include "meta/menu/info_popup.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "platform/ui/button.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "race/feedback/button_click_sound_maker.h"
#include "race/feedback/feedback_objects.h"
#include "scenes/interface_elements.h"
#include "scenes/knife_buttons.h"
#include "scenes/menu_interface.h"
#include "services/localization/translator.h"
#include "templates/knife_models.h"

namespace spire::KnifeCollectionScene {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

// With the gap, cards repeat every 340 across and every 450 down.
constexpr Vector2 CardSize{310, 420};
constexpr float Gap = 30;
// The bottom menu's band stays free.
constexpr float TopBand = 250, BottomBand = 280;

// A padlock of two rounded shapes: the shackle behind the body.
void LockLook(GameObject* card) {
  // The backing leaves 20 of the card free on each side.
  GameObject* lock = Element("Lock", card, {0.5f, 0.5f}, {CardSize.x - 40, CardSize.y - 40});
  Panel(lock, Color::Hex(0xaab6c2), 32);
  GameObject* shackle = Element("Shackle", lock, {0.5f, 0.5f}, {110, 130}, {0, 50});
  Panel(shackle, Color::Hex(0x5d6b78), 55);
  // Painted in the backing's colour, which makes the solid shackle look like a ring with sides 25
  // thick.
  Panel(Element("Hole", shackle, {0.5f, 0.5f}, {60, 90}, {0, 10}), Color::Hex(0xaab6c2), 30);
  // Added after the shackle to cover its lower end: the body reaches up to 30 and the shackle
  // starts at -15, so they overlap by 45.
  Panel(Element("Body", lock, {0.5f, 0.5f}, {160, 120}, {0, -30}), Color::Hex(0x5d6b78), 24);
}

void BuildCard(int id, GameObject* content, const std::vector<engine::TexturePtr>& pictures) {
  // Ids run left to right, then down, with x measured from the content's centre and y from its
  // top. Id 7 is column 1, row 2, so its offset is 0 across and -30 - 2 * 450 = -930 down; id 0
  // lands at -340, -30.
  const int column = id % Columns, row = id / Columns;
  const Vector2 offset{(column - (Columns - 1) * 0.5f) * (CardSize.x + Gap), -Gap - row * (CardSize.y + Gap)};
  GameObject* card = Element(("Card" + std::to_string(id)).c_str(), content, {0.5f, 1.0f}, CardSize, offset);
  card->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
  auto* view = card->AddComponent<KnifeImageViewController>();
  view->id = id;
  view->border = Panel(card, Color::Hex(0xd7e3ec), 40);
  GameObject* bg = Element("Bg", card, {0.5f, 0.5f}, {CardSize.x - 16, CardSize.y - 16});
  view->bg = Panel(bg, Color::white(), 34);
  GameObject* picture = Element("Picture", card, {0.5f, 1.0f}, {260, 260}, {0, -24});
  auto* image = picture->AddComponent<engine::Image>();
  // An id beyond the picture list still gets its card, only without a sprite.
  if (id < static_cast<int>(pictures.size())) image->sprite = pictures[id];
  image->preserveAspect = true;
  view->image = picture;
  LockLook(card);
  // LockLook returns nothing, so the lock is fetched by name; it must run before this line and
  // keep calling its root "Lock".
  view->lock = &card->transform().Find("Lock")->gameObject();
  KnifeButtons::Built buttons = KnifeButtons::Build(card, {0.5f, 0.0f}, {250, 96}, {0, 24});
  view->buttonHolder = buttons.holder;
  view->watchRvButton = buttons.watch;
  view->useButton = buttons.use;
  // Same anchor, size and offset as the button holder above, so the label replaces the buttons in
  // place.
  view->selectedTextTransform = KnifeButtons::SelectedLabel(card, {0.5f, 0.0f}, {250, 96}, {0, 24});
  view->touchColor = Color::Hex(0x1e9bd7);
  view->bgSelectColor = Color::Hex(0xd8f3ff);
  view->bgDefaultColor = Color::white();
  // Until the card starts, every one looks locked.
  picture->SetActive(false);
}

}  // namespace

void Build(engine::Scene&) {
  KnifeModels::EnsureSkinProvider();
  engine::InstantiateScope scope;
  GameObject* canvasObject = GameObject::Create(CanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<KnivesCollectionContainer>();
  GameObject* background = GameObject::Create("Background", &canvasObject->transform());
  background->AddComponent<engine::RectTransform>()->Stretch();
  Panel(background, Color::Hex(0xbfe6fb), 0);
  Translator::AddTo(*Label(Element("Title", canvasObject, {0.5f, 1.0f}, {900, 150}, {0, -60}), "KNIVES", 96, Ink),
                    "Knives.Title");

  GameObject* scroll = GameObject::Create("Scroll", &canvasObject->transform());
  // The first pair insets the left and bottom edges, the second the right and top, which keeps the
  // title's and the menu's bands clear.
  scroll->AddComponent<engine::RectTransform>()->Stretch({40, BottomBand}, {-40, -TopBand});
  Panel(scroll, Color(1, 1, 1, 0.35f), 48);
  auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  // One gap above the first row and one below each row: 30 + 5 * 450 = 2280. The last row ends at
  // 2250, so a margin of 30 remains under it.
  const float height = Gap + Rows * (CardSize.y + Gap);
  // The width of 3 * 340 = 1020 leaves 15 on either side of the three cards.
  GameObject* content = Element("Content", scroll, {0.5f, 1.0f}, {Columns * (CardSize.x + Gap), height});
  scrollRect->content = content->GetComponent<engine::RectTransform>();
  const std::vector<engine::TexturePtr>& pictures = KnifeModels::CardPictures();
  // The number of cards comes from MaxKnivesCount, while the content is sized for Columns * Rows =
  // 15. Raising the count past 15 needs more rows, or the extra cards fall below the scrollable
  // area.
  for (int id = 0; id < KnivesHelper::MaxKnivesCount; ++id) BuildCard(id, content, pictures);
  auto* autoScroll = scroll->AddComponent<KnifePanelAutoScrollToSelected>();
  // Has to describe the same grid that BuildCard lays out, because the component is given only
  // these counts and the scroll rect.
  autoScroll->gridSize = {static_cast<float>(Columns), static_cast<float>(Rows)};
  autoScroll->scrollRect = scrollRect;

  // The popup comes before the button because the click handler captures it and is owned by it.
  InfoPopup* info = MenuInterface::BuildInfoPopup();
  ButtonElement("InfoButton", canvasObject, {1.0f, 1.0f}, {150, 150}, {-40, -40}, "?", Color::Hex(0x2aa8c4), info, [info] {
    info->Show("KNIFE COLLECTION", "Win a tournament to open the next knife. Every knife has skins to unlock with a video.");
  });
  MenuInterface::BuildBackButton(canvasObject, MenuBtnViewController::MainSceneBuildIndex);
  MenuInterface::Build(canvasObject);
  FeedbackObjects::Build(canvas, nullptr);
  // Runs last so that the cards', info and back buttons are already under the canvas.
  ButtonClickSoundMaker::AddToAllButtons(*canvasObject);
}

}  // namespace spire::KnifeCollectionScene
