/*
 * Builds the tournament's share of the race interface: the progress track on the result cards, the
 * chest popup, the matchmaking panel and the lane names. Each builder lays out its elements,
 * collects pointers to them in a Parts struct and passes that to the controller component that
 * runs them. Much of it starts hidden or off screen, waiting for its controller. Opponent names
 * are the one piece of shared state: LoadOpponentNames fills a process-wide list that
 * BuildMatchmakingPanel reads, so loading has to come first. The lane names in turn need the
 * matchmaking controller.
 */
#include "scenes/tournament_interface.h"

#include <string>
#include <vector>

#include "opponents_and_results/hud/opponent_tooltip_view.h"
#include "opponents_and_results/tournament/chest_popup_controller.h"
#include "opponents_and_results/tournament/level_passed_mark_controller.h"
#include "opponents_and_results/tournament/matchmaking_panel_controller.h"
#include "opponents_and_results/tournament/name_holder_controller.h"
#include "opponents_and_results/tournament/opponent_names.h"
#include "opponents_and_results/tournament/tournament_panel.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "race/themes/zone_mark_controller.h"
#include "scenes/interface_elements.h"
#include "services/localization/translator.h"
#include "templates/knife_models.h"

namespace spire::TournamentInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

const Color Red = Color::Hex(0xe0483c);
const Color Slot = Color::Hex(0xdfe7ef);
const Color ChestWood = Color::Hex(0x9a5b2e);
const Color Night = Color::Hex(0x0e2238);

// The track's columns: the start environment, four levels, the bonus level and the end environment.
constexpr float MarkSpacing = 118.0f;
// Heights are measured from the track's centre, whose edges lie at 100 and -100. Names sit on top,
// marks at the bottom (86 high, so from -87 to -1), and the arrow at 14 runs between them.
constexpr float MarksY = -44.0f;
constexpr float NamesY = 54.0f;
constexpr float ArrowY = 14.0f;
constexpr float MarkSize = 86.0f;
constexpr int RaceLevels = 4;
constexpr float TrackHeight = 200.0f;

// Columns count from 0 to 6 and column 3 is the centre: column 0 gives -354, column 5 gives 236,
// column 6 gives 354. The end marks reach 397, inside the track's half width of 450.
float ColumnX(int column) { return (column - 3) * MarkSpacing; }

engine::RectTransform* Rect(GameObject* object) { return object->GetComponent<engine::RectTransform>(); }

// A null `glyph` makes a plain disc; the glyph size and colour are then ignored, which is why such
// callers pass 0 and Ink.
GameObject* Disc(const char* name, GameObject* parent, Vector2 offset, float size, Color color, const char* glyph,
                 float glyphSize, Color glyphColor) {
  GameObject* disc = Element(name, parent, {0.5f, 0.5f}, {size, size}, offset);
  Panel(disc, color, size * 0.5f);
  if (glyph) Label(disc, glyph, glyphSize, glyphColor);
  return disc;
}

// A small chest at the mark's corner: a wooden box, its lid shut or thrown open with gold inside.
GameObject* ChestIcon(const char* name, GameObject* mark, bool open) {
  GameObject* chest = Element(name, mark, {1.0f, 1.0f}, {36, 28}, {12, 12});
  Panel(chest, ChestWood, 5);
  Panel(Element("Band", chest, {0.5f, 0.5f}, {36, 5}, {0, 2}), Gold, 0);
  if (open) {
    Panel(Element("Gold", chest, {0.5f, 1.0f}, {28, 10}, {0, 7}), Gold, 5);
    Panel(Element("Lid", chest, {0.0f, 1.0f}, {12, 28}, {-8, 22}), ChestWood, 5);
  } else {
    Panel(Element("Lid", chest, {0.5f, 1.0f}, {40, 12}, {0, 5}), ChestWood, 5);
  }
  // The open and the closed chest take the same corner of the mark, so both start hidden and at
  // most one should be shown.
  chest->SetActive(false);
  return chest;
}

// `index` counts from 0, while the name, the number and the column count from 1: index 0 becomes
// "LevelMark1" in column 1, as column 0 is the start zone.
LevelPassedMarkController* LevelMark(GameObject* track, int index) {
  GameObject* mark = Disc(("LevelMark" + std::to_string(index + 1)).c_str(), track, {ColumnX(index + 1), MarksY},
                          MarkSize, Slot, nullptr, 0, Ink);
  Label(Element("Number", mark, {0.5f, 0.5f}, {MarkSize, MarkSize}), std::to_string(index + 1), 44, Muted);
  LevelPassedMarkController::Parts parts;
  // Check and cross are as large as the mark itself, so whichever is shown takes the place of the
  // number.
  parts.checkMark = Disc("CheckMark", mark, {}, MarkSize, Green, "✓", 56, Color::white());
  parts.crossMark = Disc("CrossMark", mark, {}, MarkSize, Red, "✕", 52, Color::white());
  parts.checkMark->SetActive(false);
  parts.crossMark->SetActive(false);
  parts.chestClosed = ChestIcon("ChestClosed", mark, false);
  parts.chestOpen = ChestIcon("ChestOpen", mark, true);
  auto* controller = mark->AddComponent<LevelPassedMarkController>();
  controller->Configure(parts);
  return controller;
}

// The environment a tournament starts or ends in: a forest, city or abstract emblem, one at a time.
ZoneMarkController* ZoneMark(const char* name, GameObject* track, float x) {
  GameObject* zone = Element(name, track, {0.5f, 0.5f}, {MarkSize, MarkSize}, {x, MarksY});
  GameObject* forest = Disc("Forest", zone, {}, MarkSize, Color::Hex(0x3f9b54), nullptr, 0, Ink);
  Panel(Element("Tree", forest, {0.5f, 0.5f}, {30, 46}, {0, 6}), Color::Hex(0x1f6b35), 15);
  Panel(Element("Trunk", forest, {0.5f, 0.5f}, {10, 18}, {0, -24}), ChestWood, 3);
  GameObject* city = Disc("City", zone, {}, MarkSize, Color::Hex(0x6f86a3), nullptr, 0, Ink);
  Panel(Element("Tower", city, {0.5f, 0.5f}, {18, 50}, {-10, -2}), Color::Hex(0x34465e), 3);
  Panel(Element("Block", city, {0.5f, 0.5f}, {16, 32}, {12, -11}), Color::Hex(0x34465e), 3);
  GameObject* beach = Disc("Abstract", zone, {}, MarkSize, Color::Hex(0xf2b6c8), nullptr, 0, Ink);
  Panel(Element("Sphere", beach, {0.5f, 0.5f}, {40, 40}), Color::Hex(0x8e7be0), 20);
  auto* controller = zone->AddComponent<ZoneMarkController>();
  // The three emblems lie on top of each other. The controller must know them before ShowAbstract
  // can pick one, and that call sets the look the zone starts with.
  controller->Configure({forest, city, beach});
  controller->ShowAbstract();
  return controller;
}

// A name on the track, its text on the element itself: the badge is placed from the text's own rect.
engine::Text* NameText(const char* name, GameObject* track, float x) {
  auto* text = Element(name, track, {0.5f, 0.5f}, {260, 64}, {x, NamesY})->AddComponent<engine::Text>();
  text->fontSize = 48;
  text->bold = true;
  text->color = Ink;
  return text;
}

// Hands back the image while its object is inactive, so whoever shows the badge has to activate
// the object as well as colour it.
engine::Image* FeedbackBadge(const char* name, GameObject* track, float x) {
  GameObject* badge = Element(name, track, {0.5f, 0.5f}, {60, 60}, {x, NamesY});
  engine::Image* image = Panel(badge, Gold, 30);
  Label(badge, "1", 40, Color::white());
  badge->SetActive(false);
  return image;
}

// A reward card: a white card with a coloured face for its picture and a caption below.
struct RewardCard {
  GameObject* card;
  GameObject* face;
  // Returned so a caller can resize it or hand it to a controller, as the rock card does.
  engine::Text* caption;
};

RewardCard Card(const char* name, GameObject* parent, Color faceColor, const std::string& caption) {
  GameObject* card = Element(name, parent, {0.5f, 0.5f}, {300, 380});
  card->AddComponent<engine::CanvasGroup>();
  Panel(card, Color::white(), 40);
  GameObject* face = Element("Face", card, {0.5f, 1.0f}, {272, 240}, {0, -14});
  Panel(face, faceColor, 30);
  engine::Text* text = Label(Element("Caption", card, {0.5f, 0.0f}, {280, 120}, {0, 8}), caption, 42, Ink);
  return {card, face, text};
}

GameObject* Coin(GameObject* parent, Vector2 offset, float size) {
  GameObject* coin = Disc("Coin", parent, offset, size, Color::Hex(0xc9921a), nullptr, 0, Ink);
  Panel(Element("Face", coin, {0.5f, 0.5f}, {size * 0.78f, size * 0.78f}), Gold, size * 0.39f);
  return coin;
}

// The chest, open: its lid thrown back, gold heaped inside, bands and a lock of gold.
engine::CanvasGroup* BigChest(GameObject* parent, Vector2 offset) {
  GameObject* chest = Element("Chest", parent, {0.5f, 0.5f}, {380, 250}, offset);
  Panel(chest, ChestWood, 34);
  Panel(Element("Lid", chest, {0.5f, 1.0f}, {400, 120}, {0, 150}), Color::Hex(0x7d4622), 40);
  // Coins 90 wide set 90 apart touch edge to edge.
  for (float x : {-90.0f, 0.0f, 90.0f}) Coin(chest, {x, 120}, 90);
  Panel(Element("Rim", chest, {0.5f, 1.0f}, {400, 40}, {0, 10}), Color::Hex(0x7d4622), 18);
  for (float x : {-130.0f, 130.0f}) Panel(Element("Band", chest, {0.5f, 0.5f}, {34, 250}, {x, 0}), Gold, 8);
  GameObject* lock = Element("Lock", chest, {0.5f, 1.0f}, {70, 84}, {0, -20});
  Panel(lock, Gold, 16);
  Panel(Element("Keyhole", lock, {0.5f, 0.5f}, {18, 34}, {0, -4}), Ink, 9);
  // One group on the chest's root lets the controller fade all its pieces together.
  return chest->AddComponent<engine::CanvasGroup>();
}

// A knife standing on its point: the blade, the guard and the handle, whose colour marks the knife.
// The newest knife's card picture fills the face; the controller sets it when the card shows.
engine::Image* Knife(GameObject* face) {
  GameObject* picture = Element("Picture", face, {0.5f, 0.5f}, {220, 220});
  auto* image = picture->AddComponent<engine::Image>();
  image->raycastTarget = false;
  return image;
}

// The rock to sculpt: a grey boulder with darker facets.
void Rock(GameObject* face) {
  Panel(Element("Boulder", face, {0.5f, 0.5f}, {170, 140}, {0, -6}), Color::Hex(0x9aa5b1), 64);
  Panel(Element("Facet", face, {0.5f, 0.5f}, {70, 50}, {-30, 20}), Color::Hex(0xb8c2cc), 24);
  Panel(Element("Crack", face, {0.5f, 0.5f}, {50, 36}, {40, -30}), Color::Hex(0x7b8794), 18);
}

// A function-local static is created on first use and lives as long as the process. Until
// LoadOpponentNames succeeds the list is empty, and the matchmaking panel is built with no names.
std::vector<std::string>& LoadedOpponentNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

bool LoadOpponentNames(const std::string& assetsDir, std::string* error) {
  auto names = OpponentNames::Load(assetsDir + "/" + OpponentNamesFile, OpponentNamesFile, error);
  // Returning here leaves the names from an earlier successful load in place.
  if (!names) return false;
  LoadedOpponentNames() = std::move(*names);
  return true;
}

GameObject* BuildChestPopup(GameObject* canvasObject) {
  GameObject* popup = Element("ChestPopup", canvasObject, {0.5f, 0.5f}, {});
  Rect(popup)->Stretch();
  Panel(popup, Color(Night.r, Night.g, Night.b, 0.94f), 0);
  // Added before the contents because the collect button's callback captures it; Configure follows
  // once the parts are complete.
  auto* controller = popup->AddComponent<ChestPopupController>();

  GameObject* title = Element("Title", popup, {0.5f, 0.5f}, {860, 150}, {0, 660});
  Panel(title, Gold, 75);
  Translator::AddTo(*Label(title, "TOURNAMENT WON!", 76, Ink), "Tournament.Won");

  // The glow behind the chest flares as the cards are gathered.
  GameObject* shine = Element("Shine", popup, {0.5f, 0.5f}, {820, 820}, {0, -200});
  engine::Image* shineImage = Panel(shine, Color::Hex(0xffe79a), 400);
  shineImage->raycastTarget = false;

  ChestPopupController::Parts parts;
  parts.chestImage = BigChest(popup, {0, -250});
  parts.shineEffect = shineImage;
  parts.initialPosition = {0, -200};
  // The card's caption below is made from the same constant, so the amount shown and the amount
  // handed to the controller agree.
  parts.coinsCount = TournamentChestCoins;

  RewardCard gold = Card("GoldCard", popup, Color::Hex(0xffe08a), "+" + std::to_string(TournamentChestCoins));
  for (auto [x, y] : {std::pair{-44.0f, -30.0f}, {44.0f, -30.0f}, {0.0f, 34.0f}}) Coin(gold.face, {x, y}, 110);
  RewardCard knife = Card("KnifeCard", popup, Color::Hex(0xcfe6fb), "NEW KNIFE");
  parts.knifeImage = Knife(knife.face);
  // Looks the pictures up at each call instead of keeping a copy. An id below 0 or past the end
  // gives null: with three pictures, 2 is the last valid id and 3 gives null.
  parts.knifeSprite = [](int id) {
    const std::vector<engine::TexturePtr>& pictures = KnifeModels::CardPictures();
    return id >= 0 && id < static_cast<int>(pictures.size()) ? pictures[id] : nullptr;
  };
  RewardCard rock = Card("RockCard", popup, Color::Hex(0xe7e1d6), ChestPopupController::OneRockText);
  rock.caption->fontSize = 38;
  Rock(rock.face);
  parts.sculptingRockText = rock.caption;
  // "x2" in the face's corner; the controller shows it with the second rock.
  GameObject* count = Element("Count", rock.face, {1.0f, 1.0f}, {100, 70}, {-8, -6});
  auto* countText = count->AddComponent<engine::Text>();
  countText->text = "x2";
  countText->fontSize = 56;
  countText->bold = true;
  countText->color = Red;
  parts.sculptingRockCountText = countText;
  count->SetActive(false);
  parts.goldCard = Rect(gold.card);
  parts.knifeCard = Rect(knife.card);
  parts.rockCard = Rect(rock.card);
  // A scale of zero keeps the cards invisible while their objects stay active, so the controller
  // can grow them into view.
  for (GameObject* card : {gold.card, knife.card, rock.card}) card->transform().SetLocalScale({0, 0, 0});

  GameObject* collect = ButtonElement("CollectButton", popup, {0.5f, 0.5f}, {560, 170}, {0, -620}, "COLLECT",
                                      Green, controller, [controller] { controller->OnCollectClick(); });
  // Finds the caption that ButtonElement made from "COLLECT". The result is dereferenced
  // unchecked, so the button must contain a text.
  Translator::AddTo(*collect->GetComponentInChildren<engine::Text>(), "Tournament.Collect");
  collect->AddComponent<engine::CanvasGroup>();
  parts.btn = Rect(collect);
  controller->Configure(std::move(parts));
  popup->SetActive(false);
  return popup;
}

// A lane's name in its pole's colour, over the water in front of the lanes.
engine::Text* LaneName(const char* name, GameObject* holder, float x, Color color) {
  auto* text = Element(name, holder, {0.5f, 0.0f}, {360, 90}, {x, 640})->AddComponent<engine::Text>();
  text->fontSize = 64;
  text->bold = true;
  text->color = color;
  text->raycastTarget = false;
  return text;
}

void BuildLaneNames(GameObject* holder, MatchmakingPanelController* matchmaking) {
  Rect(holder)->Stretch();
  NameHolderController::Parts parts;
  parts.matchmakingPanelController = matchmaking;
  // The two-pole names both start at the centre with empty text and stay active, unlike the
  // one-pole pair, which has fixed places and is hidden below.
  parts.twoPoleModeYourName = LaneName("TwoPoleYourName", holder, 0, Ink);
  parts.twoPoleModeOpponentName = LaneName("TwoPoleOpponentName", holder, 0, Ink);
  // The opponent's lane is the one on the left.
  parts.onePoleModeOpponentName = LaneName("OpponentName", holder, -360, Color::Hex(0xe8742a));
  parts.onePoleModeYourName = LaneName("YourName", holder, -160, Color::Hex(0x2b7fd6));
  // The player's own name is known now; the opponent's text is left empty for the controller.
  parts.onePoleModeYourName->text = TournamentPanel::YourName;
  for (engine::Text* text : {parts.onePoleModeOpponentName, parts.onePoleModeYourName}) text->gameObject().SetActive(false);
  auto* names = holder->AddComponent<NameHolderController>();
  names->Configure(parts);

  // Cohort CameraV2's tag over the opponent's top knife, placed from screen pixels at the bottom left.
  GameObject* tag = Element("OpponentTooltip", holder, {0.0f, 0.0f}, {360, 130});
  // With the pivot at the bottom middle, the position given to the tag is where the pointer's foot
  // stands, and the rest rises above it: 50 of pointer and 80 of name pill make up the 130.
  Rect(tag)->pivot = {0.5f, 0.0f};
  GameObject* pointer = Element("Pointer", tag, {0.5f, 0.0f}, {60, 50});
  Label(pointer, "▼", 44, Color::Hex(0xe8742a))->raycastTarget = false;
  // White on a dark pill, so it reads over the opponent's orange pole.
  GameObject* nameTag = Element("Name", tag, {0.5f, 1.0f}, {300, 80});
  Panel(nameTag, Color(Ink.r, Ink.g, Ink.b, 0.85f), 40)->raycastTarget = false;
  auto* name = nameTag->AddComponent<engine::Text>();
  name->fontSize = 50;
  name->bold = true;
  name->color = Color::white();
  name->raycastTarget = false;
  // The pointer and the name are hidden one by one while the tag stays active, so
  // OpponentTooltipView sits on a live object and can show them.
  pointer->SetActive(false);
  name->gameObject().SetActive(false);
  tag->AddComponent<OpponentTooltipView>()->Configure({pointer, name, names});
}

// The root carries the controller and the child panel carries the visuals. Both end up inactive,
// so both must be activated before anything is seen.
MatchmakingPanelController* BuildMatchmakingPanel(GameObject* canvasObject) {
  GameObject* root = Element("MatchmakingPanel", canvasObject, {0.5f, 0.5f}, {});
  Rect(root)->Stretch();
  GameObject* panel = Element("Panel", root, {0.5f, 0.5f}, {});
  Rect(panel)->Stretch();
  Panel(panel, Color(Night.r, Night.g, Night.b, 0.9f), 0);

  GameObject* title = Element("Title", panel, {0.5f, 0.5f}, {900, 150}, {MatchmakingPanelController::OffScreenX, 0});
  Panel(title, Gold, 75);
  Translator::AddTo(*Label(title, "FINDING OPPONENT", 72, Ink), "Tournament.Finding");

  // Two cards slide in: the player's and the one being searched for.
  GameObject* you = Element("YourCard", panel, {0.5f, 0.5f}, {860, 220}, {MatchmakingPanelController::OffScreenX, 0});
  // Pivots outside the rect split the two cards around a common line. With a height of 220, -0.15
  // lifts this card's lower edge 33 above the line and 1.15 drops the other's upper edge 33 below
  // it, so both can slide at y 0 with 66 between them.
  Rect(you)->pivot = {0.5f, -0.15f};
  Panel(you, Color::white(), 48);
  Label(Element("Name", you, {0.5f, 0.5f}, {800, 180}), TournamentPanel::YourName, 96, Ink);
  GameObject* them =
      Element("OpponentCard", panel, {0.5f, 0.5f}, {860, 220}, {MatchmakingPanelController::OffScreenX, 0});
  Rect(them)->pivot = {0.5f, 1.15f};
  Panel(them, Color::Hex(0xef5b4c), 48);
  engine::Text* name = Label(Element("Name", them, {0.5f, 0.5f}, {800, 180}), "", 88, Color::white());
  GameObject* versus = Element("Versus", panel, {0.5f, 0.5f}, {160, 160});
  Panel(versus, Ink, 80);
  Label(versus, "VS", 64, Gold);
  panel->SetActive(false);

  MatchmakingPanelController::Parts parts;
  parts.panel = panel;
  parts.opponentName = name;
  parts.title = Rect(title);
  parts.matchmakingPanel = {Rect(you), Rect(them)};
  // Read while the panel is being built, so names loaded later do not reach a panel that already
  // exists.
  parts.opponentNames = LoadedOpponentNames();
  parts.matchDurationMin = 1.5f;
  parts.showDuration = 0.6f;
  auto* controller = root->AddComponent<MatchmakingPanelController>();
  controller->Configure(std::move(parts));
  root->SetActive(false);
  return controller;
}

// Serves both won screens and the lost one; `isForLose` tells the TournamentPanel which it is on.
// `offset` counts from the block's top middle, and the track shows and hides with its block.
void BuildTrack(GameObject* block, ResultPanel* resultPanel, bool isForLose, Vector2 offset) {
  GameObject* track = Element("Track", block, {0.5f, 1.0f}, {900, TrackHeight}, offset);
  Panel(track, Color(1, 1, 1, 0.96f), 48);
  TournamentPanel::Parts parts;
  parts.resultPanel = resultPanel;
  parts.isForLose = isForLose;
  parts.yourName = NameText("YourName", track, -230);
  Label(Element("Versus", track, {0.5f, 0.5f}, {80, 64}, {0, NamesY}), "vs", 40, Muted);
  parts.opponentName = NameText("OpponentName", track, 230);
  // Each badge starts 100 to the right of its name's centre: -230 gives -130, and 230 gives 330.
  parts.yourFeedbackImage = FeedbackBadge("YourFeedback", track, -130);
  parts.opponentFeedbackImage = FeedbackBadge("OpponentFeedback", track, 330);
  parts.firstPlaceFeedback = {Gold, "1"};
  parts.secondPlaceFeedback = {Color::Hex(0xa9b6c4), "2"};

  // The path the arrow travels along, under the marks.
  Panel(Element("Path", track, {0.5f, 0.5f}, {ColumnX(6) - ColumnX(0), 12}, {0, MarksY}), Slot, 6);
  parts.startZone = ZoneMark("StartZone", track, ColumnX(0));
  // Marks are appended in race order, so levelMarks[0] is level 1. They fill columns 1 to 4, at x
  // -236, -118, 0 and 118, and column 5 is left for the bonus.
  for (int i = 0; i < RaceLevels; ++i) parts.levelMarks.push_back(LevelMark(track, i));
  GameObject* bonus = Disc("BonusMark", track, {ColumnX(5), MarksY}, MarkSize + 10, Gold, "B", 48, Ink);
  parts.bonusMark = Rect(bonus);
  parts.endZone = ZoneMark("EndZone", track, ColumnX(6));
  // Starts over column 1, the first race level, not over the start zone.
  GameObject* arrow = Element("Arrow", track, {0.5f, 0.5f}, {56, 48}, {ColumnX(1), ArrowY});
  Label(arrow, "▼", 48, Color::Hex(0xef5b4c));
  parts.arrow = Rect(arrow);

  track->AddComponent<TournamentPanel>()->Configure(std::move(parts));
}

}  // namespace spire::TournamentInterface
