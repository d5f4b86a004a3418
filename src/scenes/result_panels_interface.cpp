/*
 * Assembles the won and lost screens of the race canvas from plain elements, wires their buttons
 * and hands the finished objects to the UIController through its Parts. Each screen is a dimmed
 * backdrop with a card on it; small helpers draw the pieces and the larger builders nest them.
 * Children are made first and Configure follows, because the parts structs carry pointers to
 * objects that must already exist. The screens are left inactive, so they show once other code
 * activates them. Next, replay and skip clicks go to the UIController, gauge clicks to the
 * GaugePanel.
 */
#include "scenes/result_panels_interface.h"

#include <string>
#include <vector>

#include "opponents_and_results/gauge/gauge.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/gauge/gauge_part.h"
#include "opponents_and_results/panels/game_over_panel.h"
#include "opponents_and_results/panels/level_up_panel.h"
#include "opponents_and_results/wallet/collectable_hud_controller_2d.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "port/ads/rodiz_ht_panel.h"
#include "scenes/interface_elements.h"
#include "scenes/tournament_interface.h"
#include "services/ads/ads_manager.h"
#include "services/localization/translator.h"

namespace spire::ResultPanelsInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

const Color GoldDeep = Color::Hex(0xc9921a);
const Color Orange = Color::Hex(0xe8742a);
const Color VideoBlue = Color::Hex(0x2b7fd6);
constexpr Vector2 CardSize{940, 1240};

// The whole screen dimmed under a panel; it also keeps taps off the race below.
GameObject* Screen(const char* name, GameObject* canvasObject) {
  GameObject* screen = Element(name, canvasObject, {0.5f, 0.5f}, {});
  screen->GetComponent<engine::RectTransform>()->Stretch();
  Panel(screen, Color(0.04f, 0.09f, 0.16f, 0.55f), 0);
  return screen;
}

GameObject* Card(GameObject* screen, Color header) {
  // Low enough that the tournament track fits between the coin counter and the card.
  GameObject* card = Element("Card", screen, {0.5f, 0.5f}, CardSize, {0, -40});
  // Card and ribbon share a corner radius of 64, and the seam below is 64 high for that reason: it
  // fills the strip where the ribbon's lower corners curve. Change the radius and the seam must
  // follow.
  Panel(card, Color::white(), 64);
  GameObject* ribbon = Element("Header", card, {0.5f, 1.0f}, {CardSize.x, 250});
  Panel(ribbon, header, 64);
  // Squares the ribbon's lower corners where it meets the card.
  GameObject* seam = Element("Seam", ribbon, {0.5f, 0.0f}, {CardSize.x, 64});
  Panel(seam, header, 0);
  return card;
}

engine::Text* TextBlock(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset,
                        const std::string& text, float fontSize, Color color) {
  return Label(Element(name, parent, anchor, size, offset), text, fontSize, color);
}

// A gold coin: a rim and a face.
GameObject* CoinIcon(const char* name, GameObject* parent, Vector2 anchor, float size, Vector2 offset) {
  // A corner radius of half the size makes the square a circle. At size 84 the face is 65.52 wide
  // with radius 32.76, which leaves a rim of about 9.
  GameObject* coin = Element(name, parent, anchor, {size, size}, offset);
  Panel(coin, GoldDeep, size * 0.5f);
  GameObject* face = Element("Face", coin, {0.5f, 0.5f}, {size * 0.78f, size * 0.78f});
  Panel(face, Gold, size * 0.39f);
  return coin;
}

// A big button with a canvas group, so it can fade in.
GameObject* BigButton(const char* name, GameObject* parent, Vector2 offset, Vector2 size, const std::string& caption,
                      Color color, UIController* ui, std::function<void()> onClick) {
  GameObject* button = ButtonElement(name, parent, {0.5f, 0.0f}, size, offset, caption, color, ui, std::move(onClick));
  button->AddComponent<engine::CanvasGroup>();
  return button;
}

// The rewarded-video mark on a button: a white disc with a play arrow.
void VideoMark(GameObject* button, float size) {
  GameObject* disc = Element("VideoMark", button, {0.0f, 0.5f}, {size, size}, {size * 0.45f, 0});
  Panel(disc, Color::white(), size * 0.5f);
  Label(disc, "▶", size * 0.5f, VideoBlue);
}

// The label starts empty; the number itself reaches the Gauge through its multipliers list.
// `count` is a divisor and must not be zero.
GaugePart* Cell(GameObject* bar, int index, int count, Color color) {
  // The cells share 780 evenly: seven of them get about 111.4 each, 8 of it kept as the gap, so a
  // cell is about 103.4 wide and the offsets run 4, 115.4, 226.9 and so on.
  const float width = 780.0f / count;
  GameObject* cell = Element("Cell", bar, {0.0f, 0.5f}, {width - 8, 120}, {4 + width * index, 0});
  engine::Image* bg = Panel(cell, color, 20);
  engine::Text* text = Label(cell, "", 48, Ink);
  auto* part = cell->AddComponent<GaugePart>();
  part->Configure({bg, text});
  return part;
}

// Coins earned, the multiplier bar with its arrow, the claim-by-video button with the amount it pays and
// a quiet no-thanks.
GameObject* BuildGauge(GameObject* card, GameObject* levelPanel) {
  GameObject* gaugeObject = Element("GaugePanel", card, {0.5f, 0.0f}, {CardSize.x, 660});
  // Added early because the button callbacks below capture this pointer; it gets its parts at the
  // end, when they all exist.
  auto* panel = gaugeObject->AddComponent<GaugePanel>();

  GameObject* earned = Element("Earned", gaugeObject, {0.5f, 1.0f}, {520, 110}, {0, -10});
  Panel(earned, Color::Hex(0xfff4d6), 55);
  CoinIcon("CoinIcon", earned, {0.0f, 0.5f}, 84, {16, 0});
  engine::Text* collected = TextBlock("Collected", earned, {1.0f, 0.5f}, {380, 100}, {-20, 0}, "0", 64, Ink);

  // Reads the same from both ends, with the 5 in the middle. `colors` needs at least as many
  // entries, since the loop below indexes it by multiplier position.
  const std::vector<int> multipliers = {2, 3, 4, 5, 4, 3, 2};
  const std::vector<Color> colors = {Color::Hex(0x3fb6e0), Color::Hex(0x43c48a), Color::Hex(0xf0b323),
                                     Color::Hex(0xef5b4c), Color::Hex(0xf0b323), Color::Hex(0x43c48a),
                                     Color::Hex(0x3fb6e0)};
  GameObject* bar = Element("Bar", gaugeObject, {0.5f, 1.0f}, {788, 136}, {0, -190});
  Panel(bar, Color::Hex(0xe3eaf2), 28);
  Gauge::Parts gaugeParts;
  // Cells are appended in the order of `multipliers`, so both lists share an index: cell 3 is the
  // 5.
  for (int i = 0; i < static_cast<int>(multipliers.size()); ++i)
    gaugeParts.gaugeParts.push_back(Cell(bar, i, static_cast<int>(multipliers.size()), colors[i]));
  gaugeParts.multipliers = multipliers;
  // The arrow rides the cells' middle line (the point the cells test) and shows as a pin above them, clear
  // of their numbers.
  GameObject* range = Element("ArrowRange", bar, {0.5f, 0.5f}, {760, 10});
  GameObject* arrow = Element("Arrow", range, {0.5f, 0.5f}, {10, 10});
  // Stem and head are children of the arrow, so they travel with it while its own small rect stays
  // on the middle line. The stem spans 62 to 106 above that line and the cells reach 60, so the
  // pin starts just over them.
  Panel(Element("Stem", arrow, {0.5f, 0.5f}, {12, 44}, {0, 84}), Ink, 6);
  GameObject* head = Element("Head", arrow, {0.5f, 0.5f}, {46, 46}, {0, 112});
  Panel(head, Ink, 23);
  Panel(Element("Dot", head, {0.5f, 0.5f}, {18, 18}), Gold, 9);
  // The arrow is a child of the range, so it moves in the range's own space: a width of 760 means
  // 380 to either side of the centre.
  gaugeParts.arrowMovingRange = range->GetComponent<engine::RectTransform>();
  gaugeParts.arrowHolder = arrow->GetComponent<engine::RectTransform>();
  gaugeParts.duration = 1.0f;
  auto* gauge = bar->AddComponent<Gauge>();
  gauge->Configure(gaugeParts);

  // The caption is empty because the button gets its own contents: the video mark, the amount and
  // a coin. The callback keeps a plain pointer to the panel, which sits on the button's parent
  // object.
  GameObject* select = ButtonElement("SelectButton", gaugeObject, {0.5f, 0.0f}, {640, 170}, {0, 140}, "", VideoBlue,
                                     panel, [panel] { panel->OnSelectClicked(); });
  VideoMark(select, 110);
  engine::Text* afterRV = TextBlock("Reward", select, {0.5f, 0.5f}, {400, 150}, {60, 0}, "+0", 72, Color::white());
  CoinIcon("CoinIcon", select, {1.0f, 0.5f}, 64, {-40, 0});

  GameObject* noThanks = ButtonElement("NoThanksButton", gaugeObject, {0.5f, 0.0f}, {420, 100}, {0, 30}, "",
                                       Color(1, 1, 1, 0.0f), panel, [panel] { panel->OnNoThanksClicked(); });
  Translator::AddTo(*Label(noThanks, "No, thanks", 44, Muted), "Result.NoThanks");
  noThanks->AddComponent<engine::CanvasGroup>();

  GaugePanel::Parts parts;
  parts.gauge = gauge;
  parts.selectButton = select;
  parts.collectedCoinsCountText = collected;
  parts.afterRVCoinsCountText = afterRV;
  parts.levelPanel = levelPanel;
  parts.noThanksBtn = noThanks;
  // A factory, not an object: each call makes a new coin of size 80 under `parent`. It captures
  // nothing, so it can be called after this function has returned; `parent` is dereferenced and
  // must not be null.
  parts.coinTemplate = [](engine::Transform* parent, Vector2 at) {
    GameObject* coin = CoinIcon("FlyingCoin", &parent->gameObject(), {0.5f, 0.5f}, 80, at);
    return coin->AddComponent<CollectableHUDController2D>();
  };
  panel->Configure(parts);
  gaugeObject->SetActive(false);
  return gaugeObject;
}

struct LevelUpBlocks {
  GameObject* panel;
  GameObject* winTournament;
  GameObject* levelPass;
};

// Build calls this twice, so each won screen gets its own card, gauge and track, and `name` is
// what tells their paths apart.
LevelUpBlocks BuildLevelUp(const char* name, GameObject* canvasObject, UIController* ui) {
  GameObject* screen = Screen(name, canvasObject);
  GameObject* card = Card(screen, Green);
  LevelUpBlocks blocks{screen, nullptr, nullptr};
  blocks.levelPass = Element("LevelPassText", card, {0.5f, 1.0f}, {880, 200}, {0, -25});
  Label(blocks.levelPass, "LEVEL PASSED!", 92, Color::white());
  // Takes the same place and caption as the level-passed block, so the two are alternatives and
  // would overlap if shown together. This one also carries the tournament track and starts hidden.
  blocks.winTournament = Element("WinTournamentPanel", card, {0.5f, 1.0f}, {880, 200}, {0, -25});
  Label(blocks.winTournament, "LEVEL PASSED!", 92, Color::white());

  GameObject* badge = Element("Badge", card, {0.5f, 1.0f}, {170, 170}, {0, -280});
  engine::Image* badgeImage = Panel(badge, Gold, 95);
  engine::Text* badgeMark = Label(badge, "1", 100, Color::white());
  engine::Text* place = TextBlock("PlaceText", card, {0.5f, 1.0f}, {860, 100}, {0, -465}, "", 64, Ink);

  GameObject* levelPanel = Element("LevelPanel", card, {0.5f, 0.0f}, {CardSize.x, 660});
  GameObject* next = BigButton("NextButton", levelPanel, {0, 190}, {600, 180}, "NEXT", Color::Hex(0x2fbf71), ui,
                               [ui] { ui->OnNextLevelBtnClick(); });
  TextBlock("Hint", levelPanel, {0.5f, 0.0f}, {800, 90}, {0, 410}, "Ready for the next race?", 44, Muted);
  levelPanel->SetActive(false);
  // Comes after levelPanel because the gauge panel takes it as a part. Both start inactive, and
  // LevelUpPanel receives both.
  GameObject* gauge = BuildGauge(card, levelPanel);

  LevelUpPanel::Parts parts;
  parts.levelPanel = levelPanel;
  parts.gaugePanel = gauge;
  parts.feedbackImage = badgeImage;
  parts.feedbackMark = badgeMark;
  parts.placeText = place;
  parts.firstPlaceFeedback = {Gold, "1"};
  parts.secondPlaceFeedback = {Color::Hex(0xa9b6c4), "2"};
  parts.firstPlaceText = "1ST PLACE!";
  parts.secondPlaceText = "2ND PLACE";
  parts.nextButton = next;
  // Added before the track, which takes this panel as its ResultPanel.
  auto* levelUp = screen->AddComponent<LevelUpPanel>();
  levelUp->Configure(parts);
  // The tournament track sits above the card, where the race caption was, clear of the coin counter and
  // over the empty top of the header.
  TournamentInterface::BuildTrack(blocks.winTournament, levelUp, false, {0, 230});
  // The track plays when its block is shown, only after levels that show tournament results.
  blocks.winTournament->SetActive(false);
  screen->SetActive(false);
  return blocks;
}

// Gives back two results: the screen as the return value, and the tournament block written
// straight into `parts`.
GameObject* BuildGameOver(GameObject* canvasObject, UIController* ui, UIController::Parts& parts) {
  GameObject* screen = Screen("GameOverPanel", canvasObject);
  GameObject* card = Card(screen, Orange);
  TextBlock("LostText", card, {0.5f, 1.0f}, {880, 200}, {0, -25}, "TRY AGAIN", 96, Color::white());
  GameObject* badge = Element("Badge", card, {0.5f, 1.0f}, {170, 170}, {0, -280});
  Panel(badge, Color::Hex(0xfbe3d4), 95);
  Label(badge, "↺", 100, Orange);
  TextBlock("Message", card, {0.5f, 1.0f}, {860, 100}, {0, -465}, "So close! One more go?", 60, Ink);
  // The offset of 205 puts this track level with the one on the won card, where the block sits at
  // -25 and the track another 230 up.
  parts.loseTournamentPanel = Element("LoseTournamentPanel", card, {0.5f, 1.0f}, {900, 200}, {0, 205});
  parts.loseTournamentPanel->SetActive(false);

  GameObject* content = Element("Content", card, {0.5f, 0.0f}, {CardSize.x, 560});
  GameObject* replay = BigButton("ReplayButton", content, {0, 300}, {600, 180}, "REPLAY", Orange, ui,
                                 [ui] { ui->OnReplayBtnClick(); });
  // The name is GameOverPanel's own constant and the button is not among the parts handed over
  // below, so a rename belongs in that class.
  GameObject* skip = ButtonElement(GameOverPanel::SkipButtonName, content, {0.5f, 0.0f}, {600, 150}, {0, 110}, "",
                                   VideoBlue, ui, [ui] { ui->OnSkipBtnClick(); });
  VideoMark(skip, 100);
  TextBlock("Caption", skip, {0.5f, 0.5f}, {420, 130}, {50, 0}, "SKIP LEVEL", 56, Color::white());
  content->SetActive(false);

  GameOverPanel::Parts panelParts;
  panelParts.panel = content;
  panelParts.replyButton = replay;
  auto* gameOver = screen->AddComponent<GameOverPanel>();
  gameOver->Configure(panelParts);
  TournamentInterface::BuildTrack(parts.loseTournamentPanel, gameOver, true, {});
  screen->SetActive(false);
  return screen;
}

}  // namespace

void Build(GameObject* canvasObject, UIController* ui, UIController::Parts& parts) {
  KelvaraGames::AdsManager::EnsureExists();
  // Created just when no instance exists, so building the scene again does not add a second one.
  if (!RodizHTPanel::Instance()) GameObject::Create("RodizHTPanel")->AddComponent<RodizHTPanel>();
  // The holder is made ahead of the panels but filled last, because BuildLaneNames needs the
  // matchmaking controller that is created in between.
  GameObject* laneNames = Element("LaneNames", canvasObject, {0.5f, 0.5f}, {});

  LevelUpBlocks plain = BuildLevelUp("LevelUpPanel", canvasObject, ui);
  parts.levelUpPanel = plain.panel;
  parts.winTournamentPanel = plain.winTournament;
  parts.levelPassText = plain.levelPass;
  // The leaderboard variant, shown with FaceAndLeaderboard; its leaderboard comes with the race HUD's.
  LevelUpBlocks withLeaderboard = BuildLevelUp("LevelUpPanelWithLeaderboard", canvasObject, ui);
  parts.levelUpPanelWithLeaderboard = withLeaderboard.panel;
  parts.winTournamentPanelWithLeaderboard = withLeaderboard.winTournament;
  parts.levelPassTextWithLeaderboard = withLeaderboard.levelPass;
  parts.gameOverPanel = BuildGameOver(canvasObject, ui, parts);
  parts.matchmakingPanel = TournamentInterface::BuildMatchmakingPanel(canvasObject);
  parts.chestPopup = TournamentInterface::BuildChestPopup(canvasObject);
  TournamentInterface::BuildLaneNames(laneNames, parts.matchmakingPanel);
}

}  // namespace spire::ResultPanelsInterface
