/*
 * Builds and runs an overlay for choosing A/B cohorts by hand. Build creates two separate
 * canvases, the toggle panel and the variant text, and leaves both inactive until Open shows them.
 * The Apply button appears once the publisher SDK is initialized; pressing it turns the toggles
 * into a mask, passes that to ABTesting, hides the panel and raises ApplyedChangesEvent. The
 * variant text follows the mask held by ABTesting, not the toggles, so it changes only when the
 * cohorts in force do.
 */
#include "foundation/ab_test_selector.h"

#include <string>

#include "foundation/ab_cohort.h"
#include "foundation/ab_testing.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace spire {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Control is absent because it is 0: leaving every toggle off selects it.
constexpr ABCohort SelectableCohorts[] = {
    ABCohort::NoAds,           ABCohort::LowerAdFrequency,   ABCohort::RollBack3Knives,  ABCohort::ContentRestructuring,
    ABCohort::EndGameCollectibles, ABCohort::AimingMechanic, ABCohort::FeverCoins,       ABCohort::CameraV2,
    ABCohort::LongerLevels,    ABCohort::NewEndGame,         ABCohort::HarderFeverMode,  ABCohort::BalanceBot,
    ABCohort::Zoning,          ABCohort::ManyBombsEndGame,   ABCohort::HoldTutorial,     ABCohort::EasierSculpting,
    ABCohort::ManyBombsFever,  ABCohort::FaceAndLeaderboard, ABCohort::CombinedABs,      ABCohort::NewRVs,
    ABCohort::NewRVsAnd2Rocks, ABCohort::NewRVsAndFlyingGift, ABCohort::ForcedRV,
};

// A box anchored and pivoted at `anchor` of its parent.
GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset) {
  GameObject* obj = GameObject::Create(name, &parent->transform());
  auto* rect = obj->AddComponent<engine::RectTransform>();
  // With anchors and pivot on the same point, offset is measured from that point of the parent to
  // the same point of the box.
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return obj;
}

engine::Text* Label(GameObject* parent, const std::string& text, float size, engine::TextAnchor alignment) {
  GameObject* obj = GameObject::Create("Label", &parent->transform());
  // The left inset of 110 clears the check box, which spans 20 to 90 in a toggle's row.
  obj->AddComponent<engine::RectTransform>()->Stretch({110, 0}, {-10, 0});
  auto* label = obj->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = alignment;
  label->color = Color::white();
  return label;
}

GameObject* Canvas(const char* name, int sortingOrder) {
  GameObject* obj = GameObject::Create(name);
  obj->AddComponent<engine::RectTransform>();
  obj->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return obj;
}
}  // namespace

ABTestSelector* ABTestSelector::Build() {
  GameObject* root = Canvas("ABTestSelector", 1000);
  auto* selector = root->AddComponent<ABTestSelector>();

  GameObject* panel = Element("TogglePanel", root, {0.5f, 0.5f}, {1080, 1920}, {});
  panel->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.85f);
  selector->_togglePanel = panel;
  // Two columns of toggles from the top down.
  for (size_t i = 0; i < std::size(SelectableCohorts); ++i) {
    ABCohort cohort = SelectableCohorts[i];
    float x = i % 2 == 0 ? 30.0f : 555.0f;
    // Index 5 lands in the right column of the third row: x 555, y -150 - 2 * 120 = -390. The 23
    // cohorts fill 12 rows, the last reaching down to -1570. The Apply button's top is at -1670,
    // so a 13th row, from -1590 to -1690, would run into it.
    float y = -150.0f - static_cast<float>(i / 2) * 120.0f;
    GameObject* item = Element(ToString(cohort), panel, {0.0f, 1.0f}, {495, 100}, {x, y});
    item->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.12f);
    auto* toggle = item->AddComponent<engine::Toggle>();
    GameObject* box = Element("Checkmark", item, {0.0f, 0.5f}, {70, 70}, {20, 0});
    auto* check = box->AddComponent<engine::Image>();
    check->color = Color::Hex(0x2aa8c4);
    check->cornerRadius = 12;
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);
    Label(item, ToString(cohort), 36, engine::TextAnchor::MiddleLeft);
    selector->_toggles.push_back({static_cast<int32_t>(cohort), toggle});
  }

  GameObject* apply = Element("ApplyButton", panel, {0.5f, 0.0f}, {500, 130}, {0, 120});
  auto* applyImage = apply->AddComponent<engine::Image>();
  applyImage->color = Color::Hex(0x2a9d5c);
  applyImage->cornerRadius = 40;
  apply->AddComponent<engine::Button>()->onClick.Subscribe(selector, [selector] { selector->Apply(); });
  engine::Text* caption = Label(apply, "Apply", 56, engine::TextAnchor::MiddleCenter);
  // The caption has no check box beside it, so it gives up the insets Label set, which would push
  // it off centre.
  caption->rectTransform()->Stretch();
  // Hidden until Update finds the SDK initialized.
  apply->SetActive(false);
  selector->_applyButton = apply;

  // A root of its own, so the text stays up when Apply hides the panel. The higher sorting order
  // places it above the selector's canvas.
  GameObject* info = Canvas("ABTestInfo", 1001);
  GameObject* textObject = Element("Variant", info, {0.0f, 1.0f}, {1000, 160}, {20, -20});
  auto* infoView = info->AddComponent<ABTestInfoView>();
  infoView->_text = textObject->AddComponent<engine::Text>();
  infoView->_text->fontSize = 32;
  infoView->_text->alignment = engine::TextAnchor::UpperLeft;
  infoView->_text->color = Color::Hex(0xff4f4f);
  info->SetActive(false);
  selector->_infoView = info;

  root->SetActive(false);
  return selector;
}

void ABTestSelector::Open() {
  // The info canvas is not a child of this object, so each root has to be kept across scene loads
  // separately.
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  gameObject().SetActive(true);
  if (GameObject* info = _infoView.Get()) {
    engine::GameObject::DontDestroyOnLoad(info);
    info->SetActive(true);
  }
}

int32_t ABTestSelector::SelectedCohorts() const {
  // Each toggle adds its own bit: NoAds (1) and CameraV2 (256) give 257. A toggle that no longer
  // exists counts as off.
  int32_t mask = 0;
  for (const CohortToggle& t : _toggles)
    if (t.toggle && t.toggle->isOn()) mask |= t.cohort;
  return mask;
}

void ABTestSelector::Apply() {
  // The mask is handed over before the event is raised, so subscribers run after Init has
  // returned.
  ABTesting::Init(SelectedCohorts());
  if (GameObject* panel = _togglePanel.Get()) panel->SetActive(false);
  ApplyedChangesEvent.Invoke();
}

void ABTestSelector::Update() {
  // The activeSelf test comes before the SDK query, so once the button is shown the SDK is no
  // longer asked.
  if (GameObject* apply = _applyButton.Get(); apply && !apply->activeSelf() && engine::PublisherSdk::IsInitialized())
    apply->SetActive(true);
}

void ABTestInfoView::Update() {
  engine::Text* text = _text.Get();
  int32_t cohorts = ABTesting::Cohorts();
  // The text is rebuilt only when the mask changes, not every frame. Without a text object
  // _shownCohorts stays as it was.
  if (!text || cohorts == _shownCohorts) return;
  _shownCohorts = cohorts;
  text->text = "Variant:\n" + ToString(static_cast<ABCohort>(cohorts));
}

}  // namespace spire
