#include "race/autoplay/meta_autoplayer.h"

#include <string>
#include <utility>
#include <vector>

#include "meta/expo/expo_sculptures.h"
#include "meta/expo/expo_statue_button.h"
#include "meta/expo/expo_statue_buttons.h"
#include "meta/expo/sculpture_holder_view_controller.h"
#include "meta/expo/statue_coins_collector.h"
#include "meta/expo/statue_coins_generator.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "meta/menu/menu_button_type.h"
#include "meta/onboarding/onboarding.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "templates/statue_models.h"

namespace spire {

namespace {
constexpr MenuButtonType MenuButtons[] = {MenuButtonType::Knives, MenuButtonType::MainGame, MenuButtonType::Workshop,
                                          MenuButtonType::Expo};
// The exhibition's places are tapped where onboarding's hand points at them, a little above the floor.
constexpr engine::Vector3 PlaceTapOffset{0.0f, 1.0f, 0.0f};
// The middle of a generator collector's tap box, in the collector's space.
constexpr engine::Vector3 CollectorTapPoint{0.0f, 2.0f, -1.0f};

// A bought place without its statue yet.
bool HasPlaceWaiting() {
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  if (!sculptures) return false;
  for (const auto& holder : sculptures->SculptureHolders())
    if (holder && holder->State() == SculptureHolderState::Purchased) return true;
  return false;
}

// A button's path and its onboarding arrow's, made once rather than on every look.
struct ButtonPaths {
  std::string button, arrow;
  explicit ButtonPaths(std::string path) : button(std::move(path)), arrow(button + "/Arrow") {}
};

const std::vector<ButtonPaths>& MenuButtonPaths() {
  static const std::vector<ButtonPaths> paths = [] {
    std::vector<ButtonPaths> all;
    for (MenuButtonType type : MenuButtons) all.emplace_back(std::string(MetaAutoplayer::MenuPath) + MenuButtonTypeName(type));
    return all;
  }();
  return paths;
}

const std::vector<ButtonPaths>& StatueButtonPaths() {
  static const std::vector<ButtonPaths> paths = [] {
    std::vector<ButtonPaths> all;
    for (int index = 0; index < StatueModels::Count; ++index)
      all.emplace_back(MetaAutoplayer::StatueButtonsPath + std::to_string(index));
    return all;
  }();
  return paths;
}

int ActiveSceneIndex() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->buildIndex() : -1;
}
}  // namespace

MetaAutoplayer* MetaAutoplayer::EnsureExists() {
  if (MetaAutoplayer* live = Instance()) return live;
  return engine::GameObject::Create("MetaAutoplayer")->AddComponent<MetaAutoplayer>();
}

bool MetaAutoplayer::IsScreenCovered() {
  return engine::UI::Find(InfoPopupCloseButtonPath) || engine::UI::Find(OnboardingShadePath);
}

void MetaAutoplayer::Awake() {
  Singleton::Awake();
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void MetaAutoplayer::Update() {
  // A tap is a press for one frame and a release on the next.
  if (_releasePending) {
    _releasePending = false;
    engine::Input::FeedPointerButton(0, false, _pressedAt);
    return;
  }
  // A new screen is read before anything on it is touched.
  if (const int scene = ActiveSceneIndex(); scene != _scene) {
    _scene = scene;
    _waited = _idle = 0.0f;
  }
  _waited += engine::Time::unscaledDeltaTime;
  _idle += engine::Time::unscaledDeltaTime;
  if (_waited < ReadingTime) return;
  if (Act()) {
    _waited = _idle = 0.0f;
    return;
  }
  _waited = ReadingTime - LookInterval;
  // The race screen is the race autoplayer's; a meta screen with nothing left to do is left for it.
  if (_scene != MenuBtnViewController::MainSceneBuildIndex && _idle >= IdleTime && Press(MainGameButtonPath))
    _waited = _idle = 0.0f;
}

bool MetaAutoplayer::Act() {
  if (Press(InfoPopupCloseButtonPath) || PressHighlightedMenuButton() || TapHand()) return true;
  if (_scene == MenuBtnViewController::WorkshopSceneBuildIndex) return Press(ReadyPopupExpoButtonPath);
  if (_scene != MenuBtnViewController::ExpoSceneBuildIndex) return false;
  return PressStatueButton(true) || BuyPlace() || PressStatueButton(false) || CollectGenerator();
}

bool MetaAutoplayer::PressHighlightedMenuButton() {
  for (const ButtonPaths& button : MenuButtonPaths())
    if (engine::UI::Find(button.arrow) && Press(button.button)) return true;
  return false;
}

bool MetaAutoplayer::TapHand() {
  engine::GameObject* hand = engine::UI::Find(HandPath);
  auto* rect = hand ? hand->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  Tap(rect->screenRect().center());
  return true;
}

// A statue button is pressed when onboarding points at it, or when a bought place waits for a statue.
bool MetaAutoplayer::PressStatueButton(bool arrowedOnly) {
  auto* panel = engine::FindObjectOfType<ExpoStatueButtons>();
  if (!panel) return false;
  if (!arrowedOnly && !HasPlaceWaiting()) return false;
  const std::vector<ButtonPaths>& paths = StatueButtonPaths();
  for (ExpoStatueButton* button : panel->VisibleButtons()) {
    const size_t index = static_cast<size_t>(button->SculptureIndex());
    if (index >= paths.size()) continue;
    if ((!arrowedOnly || engine::UI::Find(paths[index].arrow)) && Press(paths[index].button)) return true;
  }
  return false;
}

// The first place the wallet pays for, when a finished statue waits for one and no bought place is free.
bool MetaAutoplayer::BuyPlace() {
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  auto* panel = engine::FindObjectOfType<ExpoStatueButtons>();
  if (!sculptures || !panel || panel->VisibleButtons().empty() || HasPlaceWaiting()) return false;
  for (const auto& ref : sculptures->SculptureHolders()) {
    SculptureHolderViewController* holder = ref.Get();
    if (holder && holder->State() == SculptureHolderState::CanBeBought && !holder->IsInRVMode() &&
        TapWorld(holder->transform().position() + PlaceTapOffset))
      return true;
  }
  return false;
}

bool MetaAutoplayer::CollectGenerator() {
  ExpoSculptures* sculptures = ExpoSculptures::Instance();
  if (!sculptures) return false;
  for (const auto& ref : sculptures->SculptureHolders()) {
    StatueCoinsGenerator* generator = ref ? ref->CoinsGenerator() : nullptr;
    if (!generator || !generator->IsMax()) continue;
    auto* collector = generator->GetComponentInChildren<StatueCoinsCollector>();
    if (collector && !collector->IsCollecting() && TapWorld(collector->transform().TransformPoint(CollectorTapPoint)))
      return true;
  }
  return false;
}

bool MetaAutoplayer::Press(const std::string& path) { return engine::UI::Click(path); }

bool MetaAutoplayer::TapWorld(engine::Vector3 point) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const engine::Vector3 screen = camera->WorldToScreenPoint(point);
  if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > engine::Screen::width ||
      screen.y > engine::Screen::height)
    return false;
  Tap({screen.x, screen.y});
  return true;
}

void MetaAutoplayer::Tap(engine::Vector2 screen) {
  _pressedAt = screen;
  engine::Input::FeedPointerButton(0, true, screen);
  _releasePending = true;
}

}  // namespace spire
