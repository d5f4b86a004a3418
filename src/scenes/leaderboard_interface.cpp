/*
 * Assembles the leaderboard block out of plain objects and hands it to a LeaderboardView. The list
 * rows sit in a content object, while the player's row hangs from the root beside it, so it can
 * move independently of the list. An animator on the root moves that row, and the name button and
 * dialog buttons call back into the view. The view exists before the parts whose callbacks capture
 * it, but it is configured only once they are all built, and the activator receives it last.
 */
#include "scenes/leaderboard_interface.h"

#include <memory>
#include <string>

#include "opponents_and_results/hud/leaderboard_activator.h"
#include "opponents_and_results/hud/leaderboard_item_view.h"
#include "opponents_and_results/hud/leaderboard_view.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/interface_elements.h"

namespace spire::LeaderboardInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

// Slots 0 to 6 belong to the list; slot 7, equal to this count, is the place just beneath it where
// the player's row waits.
constexpr int RowsCount = 7;
constexpr float RowHeight = 70.0f;
// Leaves a gap of 6 between rows that are 70 high.
constexpr float RowStep = 76.0f;
constexpr float Width = 800.0f;

// Offset down from the parent's top edge: slot 0 gives 0, slot 2 gives -152.
Vector2 RowSlot(int index) { return {0.0f, -RowStep * static_cast<float>(index)}; }

// `x` is measured from the row's left edge. Wrapping is off so that a long text stays on one line
// within the row's height.
engine::Text* Column(GameObject* row, const char* name, float x, float width, engine::TextAnchor anchor, Color color) {
  GameObject* cell = Element(name, row, {0.0f, 0.5f}, {width, RowHeight}, {x, 0});
  engine::Text* text = Label(cell, "", 36, color);
  text->alignment = anchor;
  text->wrap = false;
  text->raycastTarget = false;
  return text;
}

// The cells fill the 800 width as 24 to 194, 200 to 620 and 630 to 780. Configure takes the name
// first and the rank second, which differs from their order on screen.
LeaderboardItemView* Row(const char* name, GameObject* parent, int slot, Color backing, Color ink) {
  GameObject* row = Element(name, parent, {0.5f, 1.0f}, {Width, RowHeight}, RowSlot(slot));
  Panel(row, backing, RowHeight * 0.5f)->raycastTarget = false;
  engine::Text* rank = Column(row, "Rank", 24, 170, engine::TextAnchor::MiddleLeft, ink);
  engine::Text* player = Column(row, "Name", 200, 420, engine::TextAnchor::MiddleLeft, ink);
  engine::Text* score = Column(row, "Score", 630, 150, engine::TextAnchor::MiddleRight, ink);
  auto* item = row->AddComponent<LeaderboardItemView>();
  item->Configure(player, rank, score);
  return item;
}

std::shared_ptr<const NamesModel> Names() {
  return std::make_shared<const NamesModel>(
      std::vector<std::string>{"Mika", "Jonas", "Aiko", "Leo", "Sofia", "Kai", "Noor", "Mateo", "Lena", "Ravi",
                               "Yuki", "Omar", "Ines", "Tariq", "Elif", "Hugo", "Zara", "Finn", "Wei", "Jun"},
      0.35f);
}

}  // namespace

LeaderboardView* Build(GameObject* parent) {
  // One step more than the list needs, 8 * 76 = 608, so the player's starting slot is inside the
  // block too.
  GameObject* root = Element("Leaderboard", parent, {0.5f, 0.5f}, {Width, RowStep * (RowsCount + 1)});
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* view = root->AddComponent<LeaderboardView>();

  // Placed at the root's top with no offset, so a slot number means the same height for the list
  // rows and for the player's row, which is a child of the root.
  GameObject* content = Element("Content", root, {0.5f, 1.0f}, {Width, RowStep * RowsCount});
  for (int i = 0; i < RowsCount; ++i) {
    const std::string name = "Row" + std::to_string(i);
    Row(name.c_str(), content, i, Color(1, 1, 1, 0.9f), Ink);
  }
  // The player's row starts under the list and climbs over the row that takes its new rank.
  LeaderboardItemView* player = Row("PlayerRow", root, RowsCount, PlayerColor, Color::white());
  // Covers the same stretch as the Name column, x 200 and width 420; change both together.
  GameObject* nameButton = Element("NameButton", &player->gameObject(), {0.0f, 0.5f}, {420, RowHeight}, {200, 0});
  // Fully transparent, yet it keeps its raycast target: the row's backing and labels have theirs
  // off, so this panel is what receives the tap.
  Panel(nameButton, Color(1, 1, 1, 0.0f), 0);
  nameButton->AddComponent<engine::Button>()->onClick.Subscribe(view, [view] { view->Button_OpenUsernameDialog(); });

  auto* animator = root->AddComponent<engine::Animator>();
  // Keeps the climb running while the game's time scale is zero.
  animator->useUnscaledTime = true;
  auto* playerRect = player->GetComponent<engine::RectTransform>();
  // The zero-length tween snaps the row back to slot 7, y = -532, so that a climb starts from
  // beneath the list.
  animator->AddState("Below", {[playerRect] { return engine::DOAnchorPos(*playerRect, RowSlot(RowsCount), 0.0f); }, 0.01f});
  // The landing slot is read from the view's own constant. The tween's 1.3 and the state's 1.3
  // belong together.
  animator->AddState("Climb", {[playerRect] {
                                  return engine::DOAnchorPos(*playerRect, RowSlot(LeaderboardView::SPACES_BENEATH_PLAYER), 1.3f)
                                      .SetEase(engine::Ease::InOutCubic);
                                }, 1.3f});
  animator->AddTransition("Below", "Climb").WhenTrigger("Climb");

  GameObject* dialog = Element("UsernameDialog", root, {0.5f, 0.5f}, {760, 360});
  Panel(dialog, Color::white(), 40);
  GameObject* field = Element("NameInput", dialog, {0.5f, 1.0f}, {640, 100}, {0, -50});
  Panel(field, Color::Hex(0xe8eef3), 24);
  auto* input = field->AddComponent<engine::InputField>();
  input->characterLimit = 16;
  input->textComponent = Label(field, "", 44, Ink);
  ButtonElement("ConfirmButton", dialog, {0.5f, 0.0f}, {300, 110}, {-170, 40}, "OK", Color::Hex(0x2fbf71), view,
                [view] { view->Button_ConfirmUsername(); });
  ButtonElement("CloseButton", dialog, {0.5f, 0.0f}, {300, 110}, {170, 40}, "CANCEL", Color::Hex(0x9aa7b4), view,
                [view] { view->Button_CloseUsernameDialog(); });

  LeaderboardView::Parts parts;
  parts.playerItem = player;
  parts.canvasGroup = group;
  parts.contentTransform = content;
  parts.storePlayerName = PlayerNameKey;
  parts.namesModel = Names();
  parts.usernameDialog = dialog;
  parts.usernameInput = input;
  parts.animatorComponent = animator;
  // Must equal the trigger name in the transition above, or the row never leaves "Below".
  parts.animatorTriggerName = "Climb";
  view->Configure(std::move(parts));
  root->AddComponent<LeaderboardActivator>()->SetLeaderboard(view);
  return view;
}

}  // namespace spire::LeaderboardInterface
