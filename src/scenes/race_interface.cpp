/*
 * Assembles the race canvas in code: each helper creates child objects with fixed anchors, sizes
 * and offsets, then attaches the components that drive them. Build creates the canvas and its
 * UIController first, because the replay button and the result panels are given that controller.
 * Pointers to the built pieces gather in one UIController::Parts, passed by reference through the
 * helpers, and reach the controller in a single Configure call at the end. The knife counter and
 * the coin counter stay outside that struct and wire their own components. Order among siblings
 * matters too, since a later one is drawn over an earlier one.
 */
#include "scenes/race_interface.h"

#include <cmath>
#include <string>
#include <vector>

#include "meta/onboarding/tap_to_start_tutorial_controller.h"
#include "meta/upgrades/knives_advanced_count.h"
#include "meta/upgrades/knives_count.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "opponents_and_results/wallet/score_ui_controller.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/anim/animator.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/toggle.h"
#include "scenes/interface_elements.h"
#include "scenes/menu_interface.h"
#include "scenes/progress_interface.h"
#include "scenes/chest_lost_interface.h"
#include "scenes/result_panels_interface.h"
#include "scenes/settings_interface.h"
#include "services/localization/translator.h"
#include "services/settings/settings_button.h"

namespace spire::RaceInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

// The knife budget of cohort ManyBombsEndGame: icon, label and number, a row of blocks (one per knife)
// that takes over once few are left, and the message that none is left.
void BuildKnivesCount(GameObject* canvasObject, Color ink) {
  constexpr int BlocksCount = 10;
  // In the top row, between the replay button and the coin counter, clear of the caption below.
  GameObject* counter = Element("KnivesCount", canvasObject, {0.0f, 1.0f}, {300, 96}, {220, -50});
  GameObject* bg = Element("Background", counter, {0.5f, 0.5f}, {300, 96});
  Panel(bg, Color(1, 1, 1, 0.9f), 47);
  // Before the number, so that its background never covers it.
  GameObject* advancedObject = Element("Blocks", counter, {0.5f, 0.5f}, {300, 96});
  // The blocks' component is configured before the counter's, because KnivesCount receives a
  // pointer to it below.
  KnivesAdvancedCount::Parts advanced;
  advanced.bg = Panel(advancedObject, Color(1, 1, 1, 0.55f), 24);
  advanced.red = Color(1.0f, 0.45f, 0.4f, 0.8f);
  for (int i = 0; i < BlocksCount; ++i) {
    // A step of 18 under a width of 14 leaves gaps of 4. Offsets run from 16 for the first block
    // to 16 + 18 * 9 = 178 for the tenth, inside the 300 wide row; a larger BlocksCount has to be
    // checked against that width.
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
  // This is the label's object, while countText above is the text component that Label returns.
  parts.text = label;
  parts.knifeIcon = icon;
  parts.bg = bg;
  parts.advancedCount = advancedCount;
  // Parented to the canvas and not to the counter, so it sits near the middle of the screen and
  // its visibility doesn't depend on the counter's. It starts hidden.
  parts.message = Element("NoKnivesLeft", canvasObject, {0.5f, 0.5f}, {900, 200}, {0, 260});
  Label(parts.message, "NO KNIVES LEFT", 84, Color::Hex(0xe0553a));
  parts.message->SetActive(false);
  counter->AddComponent<KnivesCount>()->Configure(parts);
}

// A small shape of the button icons, turned by `degrees`.
GameObject* IconPart(const char* name, GameObject* parent, Vector2 size, Vector2 offset, Color color, float radius,
                     float degrees = 0.0f) {
  GameObject* part = Element(name, parent, {0.5f, 0.5f}, size, offset);
  // The shapes let touches through, so a press on the icon lands on the button's own panel behind
  // it.
  Panel(part, color, radius)->raycastTarget = false;
  if (degrees != 0.0f) part->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  return part;
}

// The haptic switch, bottom right before the race: a buzzing phone while on, a struck-through grey one off.
void BuildHapticButton(GameObject* canvasObject, UIController::Parts& parts, Color ink) {
  parts.hapticBtn = Element("HapticBtn", canvasObject, {1.0f, 0.0f}, {150, 150}, {-40, 60});
  Panel(parts.hapticBtn, Color(1, 1, 1, 0.92f), 45);
  parts.hapticBtn->AddComponent<engine::Toggle>();
  // The two faces share one size and centre, so swapping On for Off leaves the button in place.
  parts.hapticOn = Element("On", parts.hapticBtn, {0.5f, 0.5f}, {150, 150});
  IconPart("Phone", parts.hapticOn, {48, 80}, {}, ink, 10);
  IconPart("Screen", parts.hapticOn, {32, 56}, {0, 2}, Color::Hex(0x7fd6f5), 4);
  // Mirrors the waves around the phone: side -1 puts them at x -40 and -54, side 1 at 40 and 54.
  // The phone reaches only 24 from the centre, and the outer wave is the shorter one.
  for (float side : {-1.0f, 1.0f}) {
    IconPart("Wave", parts.hapticOn, {8, 44}, {side * 40, 0}, ink, 4);
    IconPart("Wave", parts.hapticOn, {8, 26}, {side * 54, 0}, ink, 4);
  }
  parts.hapticOff = Element("Off", parts.hapticBtn, {0.5f, 0.5f}, {150, 150});
  IconPart("Phone", parts.hapticOff, {48, 80}, {}, Color::Hex(0x9aa7b4), 10);
  IconPart("Screen", parts.hapticOff, {32, 56}, {0, 2}, Color::Hex(0xe3e8ec), 4);
  // Created last so that it crosses over the phone and the screen.
  IconPart("Slash", parts.hapticOff, {12, 118}, {}, Color::Hex(0xe0553a), 6, 45.0f);
}

// The settings button, bottom left before the race, with a gear; it opens the settings popup.
void BuildSettingsButton(GameObject* canvasObject, UIController::Parts& parts, Color ink) {
  parts.settingsButton = Element("SettingsButton", canvasObject, {0.0f, 0.0f}, {150, 150}, {40, 60});
  Panel(parts.settingsButton, Color(1, 1, 1, 0.92f), 45);
  parts.settingsButton->AddComponent<engine::Button>();
  // The popup isn't built along with the canvas; the lambda builds it when it is called.
  parts.settingsButton->AddComponent<SettingsButton>()->SetCanvasTemplate([] { return SettingsInterface::Build(); });
  constexpr int Teeth = 8;
  for (int i = 0; i < Teeth; ++i) {
    // Teeth stand 45 degrees apart and turn with their angle, so the 22 side always points
    // outwards. Tooth 0 sits at (36, 0) and spans 25 to 47 along the radius; the wheel's radius is
    // 38, so 9 units stick out. Tooth 2 sits at (0, 36), turned by 90 degrees.
    const float degrees = 360.0f * static_cast<float>(i) / Teeth;
    const float radians = degrees * engine::Mathf::Deg2Rad;
    IconPart("Tooth", parts.settingsButton, {22, 26}, {36 * std::cos(radians), 36 * std::sin(radians)}, ink, 4,
             degrees);
  }
  // After the teeth, to cover their inner ends; the hole then goes on top of the wheel.
  IconPart("Wheel", parts.settingsButton, {76, 76}, {}, ink, 38);
  IconPart("Hole", parts.settingsButton, {30, 30}, {}, Color::white(), 15);
}

// The hint breathes while it waits for the first press.
engine::Animator* BuildHoldPulse(GameObject& hint) {
  auto* animator = hint.AddComponent<engine::Animator>();
  // The lambda below keeps this raw pointer. The animator sits on the same object as the
  // transform, so the two share a lifetime.
  engine::Transform* t = &hint.transform();
  // An empty state, so the hint keeps its size until the trigger arrives.
  animator->AddState("Idle", {{}, 0.01f});
  animator->AddState(TapToStartTutorialController::HoldTrigger, {[t] {
                       // Each call makes a new sequence. It grows to 1.06 and returns to 1.0, so
                       // repeats join without a jump, and its two 0.5 tweens add up to the state's
                       // length of 1.0; change them together.
                       engine::Sequence pulse = engine::DOTween::Sequence();
                       pulse.Append(engine::DOScale(*t, 1.06f, 0.5f).SetEase(engine::Ease::InOutSine))
                           .Append(engine::DOScale(*t, 1.0f, 0.5f).SetEase(engine::Ease::InOutSine));
                       return pulse;
                     }, 1.0f, true});
  animator->AddAnyStateTransition(TapToStartTutorialController::HoldTrigger).WhenTrigger(TapToStartTutorialController::HoldTrigger);
  return animator;
}

}  // namespace

void BuildCoinCounter(GameObject* canvasObject, Vector2 offset) {
  GameObject* counter = Element("CoinsCounter", canvasObject, {1.0f, 1.0f}, {300, 110}, offset);
  Panel(counter, Color(1, 1, 1, 0.9f), 54);
  GameObject* icon = Element("CoinIcon", counter, {0.0f, 0.5f}, {86, 86}, {14, 0});
  Panel(icon, Color::Hex(0xf5c542), 43);
  GameObject* amount = Element("Amount", counter, {1.0f, 0.5f}, {190, 100}, {-14, 0});
  // The same colour as `ink` in Build, written out because this function takes no ink; keep the
  // two in step.
  engine::Text* text = Label(amount, "0", 64, Color::Hex(0x16324f));
  auto* score = counter->AddComponent<ScoreUIController>();
  score->Configure(ScoreType::Coin, &icon->transform(), text);
  // The group goes on the canvas, not on the counter, so a second call for one canvas would add a
  // second group.
  canvasObject->AddComponent<ScoreGroupUIController>()->SetScoreUIControllers({score});
}

UIController* Build() {
  GameObject* canvasObject = GameObject::Create(CanvasName);
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  auto* ui = canvasObject->AddComponent<UIController>();
  const Color ink = Color::Hex(0x16324f);

  UIController::Parts parts;
  // The caption sits on a backing of its own so it reads over any sky; the progress follows below it.
  parts.levelText = Element("LevelText", canvasObject, {0.5f, 1.0f}, {400, 80}, {0, -174});
  Panel(parts.levelText, Color(1, 1, 1, 0.9f), 39)->raycastTarget = false;
  engine::Text* caption = Label(parts.levelText, "", 64, ink);
  // The caption starts empty and takes its text from this event.
  ui->LevelCaptionChangedEvent.Subscribe(caption, [caption](const std::string& text) { caption->text = text; });
  ProgressInterface::Build(canvasObject, parts);

  parts.tutorialPanel = Element("TutorialPanel", canvasObject, {0.5f, 0.0f}, {800, 170}, {0, 420});
  // White on a dark backing, as the hint sits over pale water; it never takes the press that starts the race.
  Panel(parts.tutorialPanel, Color(ink.r, ink.g, ink.b, 0.88f), 76)->raycastTarget = false;
  engine::Text* hint = Label(parts.tutorialPanel, "HOLD TO THROW", 76, Color::white());
  // Both the backing and the label must ignore touches, as either could otherwise take the press.
  hint->raycastTarget = false;
  Translator::AddTo(*hint, "TapToStart.Hold");
  // Added here but configured further down, once the result panels have been built.
  parts.tutorial = parts.tutorialPanel->AddComponent<TapToStartTutorialController>();
  parts.tutorialPanel->SetActive(false);

  parts.replyBtn = ButtonElement("ReplyBtn", canvasObject, {0.0f, 1.0f}, {150, 150}, {40, -40}, "↺",
                                 Color::Hex(0x2aa8c4), ui, [ui] { ui->OnReplayBtnClick(); });
  parts.replyBtn->SetActive(false);
  BuildHapticButton(canvasObject, parts, ink);
  BuildSettingsButton(canvasObject, parts, ink);
  parts.mainMenu = MenuInterface::Build(canvasObject);

  ResultPanelsInterface::Build(canvasObject, ui, parts);
  // Must follow ResultPanelsInterface::Build, which receives `parts`: the matchmaking panel is
  // read from it here, and nothing earlier in this function sets it.
  parts.tutorial->Configure({.matchingPanel = parts.matchmakingPanel, .animator = BuildHoldPulse(*parts.tutorialPanel)});
  ChestLostInterface::Build(canvasObject);

  BuildKnivesCount(canvasObject, ink);
  BuildCoinCounter(canvasObject, {-40, -60});
  // Kept last, when the helpers above have filled their entries in `parts`; a new element for the
  // controller has to be stored before this call.
  ui->Configure(parts);
  return ui;
}

}  // namespace spire::RaceInterface
