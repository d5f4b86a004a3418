#include "scenes/progress_interface.h"

#include <algorithm>

#include "opponents_and_results/hud/bot_progress_group_value_setter.h"
#include "opponents_and_results/hud/level_progress_controller.h"
#include "opponents_and_results/hud/main_player_progress_handler.h"
#include "opponents_and_results/hud/progress_bar_selector.h"
#include "opponents_and_results/hud/progress_color_changer.h"
#include "opponents_and_results/hud/progress_first_place_changer.h"
#include "opponents_and_results/hud/progress_group_color_changer.h"
#include "opponents_and_results/hud/progress_group_first_place_handler.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/interface_elements.h"

namespace spire::ProgressInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

const Color OpponentColor = Color::Hex(0xf26b3a);
const Color Gold = Color::Hex(0xf5b820);

// A drawn part that never takes a touch: a tap on the progress still starts the race. The painter draws
// seams into a box rounded by exactly half its height, so the round ends stay a hair short of that.
engine::Image* Shape(GameObject* obj, Color color, float radius) {
  engine::Image* image = Panel(obj, color, std::max(radius - 1.0f, 0.0f));
  image->raycastTarget = false;
  return image;
}

engine::GameObject* Stretched(const char* name, GameObject* parent) {
  GameObject* obj = GameObject::Create(name, &parent->transform());
  obj->AddComponent<engine::RectTransform>()->Stretch();
  return obj;
}

struct BarParts {
  LevelProgressController* controller = nullptr;
  ProgressColorChanger* colors = nullptr;
  GameObject* handle = nullptr;
};

// A rounded track with a fill from the left and a round marker at the value. With `leaderMarks` the marker
// wears a gold ring and a "1" badge while its bar leads, a plain white ring otherwise.
BarParts Bar(const char* name, GameObject* parent, Vector2 offset, Vector2 size, bool leaderMarks) {
  GameObject* bar = Element(name, parent, {0.5f, 1.0f}, size, offset);
  // Opaque, so the track's rounded parts never blend twice where they meet.
  Shape(bar, Color::Hex(0xd9e3ec), size.y * 0.5f);
  GameObject* fillArea = Stretched("FillArea", bar);
  GameObject* fill = Stretched("Fill", fillArea);
  engine::Image* fillImage = Shape(fill, PlayerColor, size.y * 0.5f);
  GameObject* handleArea = Stretched("HandleArea", bar);
  const float marker = size.y * 2.0f;
  GameObject* handle = Element("Handle", handleArea, {0.5f, 0.5f}, {marker, marker});

  GameObject* otherPlace = Element("OtherPlace", handle, {0.5f, 0.5f}, {marker, marker});
  Shape(otherPlace, Color::white(), marker * 0.5f);
  GameObject* firstPlace = Element("FirstPlace", handle, {0.5f, 0.5f}, {marker * 1.25f, marker * 1.25f});
  Shape(firstPlace, Gold, marker * 0.625f);
  GameObject* badge = Element("Badge", firstPlace, {1.0f, 1.0f}, {46, 46}, {22, 18});
  Shape(badge, Gold, 23);
  Label(badge, "1", 36, Ink);
  GameObject* secondary = Element("Ring", handle, {0.5f, 0.5f}, {marker * 0.8f, marker * 0.8f});
  engine::Image* secondaryImage = Shape(secondary, PlayerColor, marker * 0.4f);
  GameObject* inner = Element("Core", secondary, {0.5f, 0.5f}, {marker * 0.55f, marker * 0.55f});
  Shape(inner, Color::white(), marker * 0.275f);
  GameObject* dot = Element("Dot", inner, {0.5f, 0.5f}, {marker * 0.35f, marker * 0.35f});
  engine::Image* dotImage = Shape(dot, PlayerColor, marker * 0.175f);
  if (leaderMarks) {
    handle->AddComponent<ProgressFirstPlaceChanger>()->Configure(firstPlace, otherPlace);
  } else {
    firstPlace->SetActive(false);
  }

  auto* slider = bar->AddComponent<engine::Slider>();
  slider->interactable = false;
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  slider->handleRect = handle->GetComponent<engine::RectTransform>();
  BarParts parts;
  parts.controller = bar->AddComponent<LevelProgressController>();
  parts.controller->SetSlider(slider);
  parts.colors = bar->AddComponent<ProgressColorChanger>();
  parts.colors->Configure(fillImage, dotImage, secondaryImage);
  parts.handle = handle;
  return parts;
}

}  // namespace

void Build(GameObject* canvasObject, UIController::Parts& parts) {
  constexpr float Width = 760.0f;
  constexpr float Height = 104.0f;
  parts.progress = Element("Progress", canvasObject, {0.5f, 1.0f}, {Width + 60, Height}, {0, -(TopBand - Height)});
  Shape(parts.progress, Color(1, 1, 1, 0.9f), 42);
  parts.progress->AddComponent<ProgressBarSelector>();

  BarParts single = Bar("SinglePlayerProgress", parts.progress, {0, -36}, {Width - 40, 30}, false);
  single.colors->SetColor(PlayerColor);
  parts.singlePlayerProgressController = single.controller;

  // The group's first bar is the player's, then the opponent's; colours and the leader mark go in that order.
  GameObject* group = Element("OpponentsProgress", parts.progress, {0.5f, 0.5f}, {Width, Height});
  group->SetActive(false);
  BarParts player = Bar("PlayerBar", group, {0, -20}, {Width - 40, 20}, true);
  Bar("OpponentBar", group, {0, -64}, {Width - 40, 20}, true);
  group->AddComponent<ProgressGroupColorChanger>()->SetColors({PlayerColor, OpponentColor});
  group->AddComponent<ProgressGroupFirstPlaceHandler>();
  parts.botLevelProgressGroupSetter = group->AddComponent<BotProgressGroupValueSetter>();

  auto* handler = parts.progress->AddComponent<MainPlayerProgressHandler>();
  handler->Configure(single.controller, player.controller);
  parts.playerLevelProgressController = handler;
}

}  // namespace spire::ProgressInterface
