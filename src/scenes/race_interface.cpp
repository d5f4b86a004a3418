#include "scenes/race_interface.h"

#include <string>
#include <vector>

#include "meta/upgrades/knives_advanced_count.h"
#include "meta/upgrades/knives_count.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "opponents_and_results/wallet/score_ui_controller.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace spire::RaceInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// An element anchored at `anchor` (0..1 of the parent) with its pivot there too.
GameObject* Element(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
  GameObject* obj = GameObject::Create(name, &parent->transform());
  auto* rect = obj->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return obj;
}

engine::Text* Label(GameObject* parent, const std::string& text, float size, Color color) {
  GameObject* obj = GameObject::Create("Label", &parent->transform());
  obj->AddComponent<engine::RectTransform>()->Stretch();
  auto* label = obj->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->bold = true;
  label->color = color;
  return label;
}

engine::Image* Panel(GameObject* obj, Color color, float radius) {
  auto* image = obj->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

GameObject* ButtonElement(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset,
                          const std::string& caption, Color color, void (UIController::*onClick)(),
                          UIController* ui) {
  GameObject* obj = Element(name, parent, anchor, size, offset);
  Panel(obj, color, size.y * 0.3f);
  auto* button = obj->AddComponent<engine::Button>();
  button->onClick.Subscribe(ui, [ui, onClick] { (ui->*onClick)(); });
  Label(obj, caption, size.y * 0.42f, Color::white());
  return obj;
}

// The wallet's coin counter: a gold icon (the target of coin flights) and the rounded balance.
void BuildCoinCounter(GameObject* canvasObject) {
  GameObject* counter = Element("CoinsCounter", canvasObject, {1.0f, 1.0f}, {300, 110}, {-220, -60});
  Panel(counter, Color(1, 1, 1, 0.55f), 55);
  GameObject* icon = Element("CoinIcon", counter, {0.0f, 0.5f}, {86, 86}, {14, 0});
  Panel(icon, Color::Hex(0xf5c542), 43);
  GameObject* amount = Element("Amount", counter, {1.0f, 0.5f}, {190, 100}, {-14, 0});
  engine::Text* text = Label(amount, "0", 64, Color::Hex(0x16324f));
  auto* score = counter->AddComponent<ScoreUIController>();
  score->Configure(ScoreType::Coin, &icon->transform(), text);
  canvasObject->AddComponent<ScoreGroupUIController>()->SetScoreUIControllers({score});
}

// The knife budget of cohort ManyBombsEndGame: icon, label and number, a row of blocks (one per knife)
// that takes over once few are left, and the message that none is left.
void BuildKnivesCount(GameObject* canvasObject, Color ink) {
  constexpr int BlocksCount = 10;
  // In the top row, between the replay button and the coin counter, clear of the caption below.
  GameObject* counter = Element("KnivesCount", canvasObject, {0.0f, 1.0f}, {300, 96}, {220, -50});
  GameObject* bg = Element("Background", counter, {0.5f, 0.5f}, {300, 96});
  Panel(bg, Color(1, 1, 1, 0.55f), 48);
  // Before the number, so that its background never covers it.
  GameObject* advancedObject = Element("Blocks", counter, {0.5f, 0.5f}, {300, 96});
  KnivesAdvancedCount::Parts advanced;
  advanced.bg = Panel(advancedObject, Color(1, 1, 1, 0.55f), 24);
  advanced.red = Color(1.0f, 0.45f, 0.4f, 0.8f);
  for (int i = 0; i < BlocksCount; ++i) {
    GameObject* block = Element("Block", advancedObject, {0.0f, 0.5f}, {14, 60}, {16.0f + 18.0f * i, 0});
    Panel(block, ink, 4);
    advanced.blocks.push_back(block);
  }
  auto* advancedCount = advancedObject->AddComponent<KnivesAdvancedCount>();
  advancedCount->Configure(advanced);
  GameObject* icon = Element("KnifeIcon", counter, {0.0f, 0.5f}, {30, 76}, {24, 0});
  Panel(icon, Color::Hex(0x9aa7b4), 8);
  GameObject* label = Element("Label", counter, {0.0f, 0.5f}, {130, 90}, {62, 0});
  Label(label, "KNIVES", 34, ink);
  GameObject* number = Element("Count", counter, {1.0f, 0.5f}, {90, 90}, {-14, 0});
  KnivesCount::Parts parts;
  parts.countText = Label(number, "0", 64, ink);
  parts.text = label;
  parts.knifeIcon = icon;
  parts.bg = bg;
  parts.advancedCount = advancedCount;
  parts.message = Element("NoKnivesLeft", canvasObject, {0.5f, 0.5f}, {900, 200}, {0, 260});
  Label(parts.message, "NO KNIVES LEFT", 84, Color::Hex(0xe0553a));
  parts.message->SetActive(false);
  counter->AddComponent<KnivesCount>()->Configure(parts);
}

}  // namespace

UIController* Build() {
  GameObject* canvasObject = GameObject::Create(CanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  auto* ui = canvasObject->AddComponent<UIController>();
  const Color ink = Color::Hex(0x16324f);

  UIController::Parts parts;
  parts.levelText = Element("LevelText", canvasObject, {0.5f, 1.0f}, {600, 120}, {0, -150});
  engine::Text* caption = Label(parts.levelText, "", 72, ink);
  ui->LevelCaptionChangedEvent.Subscribe(caption, [caption](const std::string& text) { caption->text = text; });

  parts.progress = Element("Progress", canvasObject, {0.5f, 1.0f}, {720, 36}, {0, -260});
  Panel(parts.progress, Color(1, 1, 1, 0.6f), 18);
  GameObject* fill = Element("Fill", parts.progress, {0.0f, 0.5f}, {720, 36});
  engine::Image* fillImage = Panel(fill, Color::Hex(0x2aa8c4), 18);
  fillImage->type = engine::ImageType::Filled;
  fillImage->fillMethod = engine::FillMethod::Horizontal;
  fillImage->fillOrigin = engine::FillOrigin::Left;
  fillImage->fillAmount = 0.0f;
  ui->PlayerProgressChangedEvent.Subscribe(fillImage, [fillImage](float p) { fillImage->fillAmount = std::clamp(p, 0.0f, 1.0f); });

  parts.tutorialPanel = Element("TutorialPanel", canvasObject, {0.5f, 0.0f}, {900, 200}, {0, 420});
  Label(parts.tutorialPanel, "HOLD TO THROW", 84, Color::white());
  parts.tutorialPanel->SetActive(false);

  parts.replyBtn = ButtonElement("ReplyBtn", canvasObject, {0.0f, 1.0f}, {150, 150}, {40, -40}, "↺",
                                 Color::Hex(0x2aa8c4), &UIController::OnReplayBtnClick, ui);
  parts.replyBtn->SetActive(false);
  parts.hapticBtn = Element("HapticBtn", canvasObject, {1.0f, 1.0f}, {150, 150}, {-40, -40});
  Panel(parts.hapticBtn, Color(1, 1, 1, 0.55f), 45);
  parts.settingsButton = Element("SettingsButton", canvasObject, {1.0f, 1.0f}, {150, 150}, {-40, -210});
  Panel(parts.settingsButton, Color(1, 1, 1, 0.55f), 45);
  parts.mainMenu = Element("MainMenu", canvasObject, {0.5f, 0.0f}, {1080, 190});
  Panel(parts.mainMenu, Color(1, 1, 1, 0.45f), 0);

  parts.levelUpPanel = Element("LevelUpPanel", canvasObject, {0.5f, 0.5f}, {900, 760});
  Panel(parts.levelUpPanel, Color(1, 1, 1, 0.92f), 48);
  parts.levelPassText = Element("LevelPassText", parts.levelUpPanel, {0.5f, 1.0f}, {800, 200}, {0, -120});
  Label(parts.levelPassText, "LEVEL PASSED!", 96, Color::Hex(0x1f9d6b));
  parts.winTournamentPanel = Element("WinTournamentPanel", parts.levelUpPanel, {0.5f, 1.0f}, {800, 200}, {0, -120});
  Label(parts.winTournamentPanel, "TOURNAMENT WON!", 90, Color::Hex(0xe0a21f));
  ButtonElement("NextButton", parts.levelUpPanel, {0.5f, 0.0f}, {560, 170}, {0, 90}, "NEXT",
                Color::Hex(0x2fbf71), &UIController::OnNextLevelBtnClick, ui);
  parts.levelUpPanel->SetActive(false);

  parts.gameOverPanel = Element("GameOverPanel", canvasObject, {0.5f, 0.5f}, {900, 760});
  Panel(parts.gameOverPanel, Color(1, 1, 1, 0.92f), 48);
  GameObject* lost = Element("LostText", parts.gameOverPanel, {0.5f, 1.0f}, {800, 200}, {0, -120});
  Label(lost, "TRY AGAIN", 96, Color::Hex(0xe0553a));
  parts.loseTournamentPanel = Element("LoseTournamentPanel", parts.gameOverPanel, {0.5f, 0.5f}, {800, 120});
  Label(parts.loseTournamentPanel, "TOURNAMENT LOST", 64, ink);
  parts.loseTournamentPanel->SetActive(false);
  ButtonElement("ReplayButton", parts.gameOverPanel, {0.5f, 0.0f}, {560, 170}, {0, 90}, "REPLAY",
                Color::Hex(0xf08a2c), &UIController::OnReplayBtnClick, ui);
  parts.gameOverPanel->SetActive(false);

  BuildKnivesCount(canvasObject, ink);
  BuildCoinCounter(canvasObject);
  ui->Configure(parts);
  return ui;
}

}  // namespace spire::RaceInterface
