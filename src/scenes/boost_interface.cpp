/*
 * Builds the boost managers and boost panels of the workshop and the expo from two tables.
 * BuildManagers creates a manager object for each place and gives it the timers; BuildPanel lays
 * out two holders, each with a video button and a countdown, and hands them to a controller.
 * Managers and panels read the same table in the same order, so a button and its timer share an
 * index, and reordering a table moves both.
 */
#include "scenes/boost_interface.h"

#include <array>
#include <string>
#include <vector>

#include "meta/boosts/expo_multiplier_manager.h"
#include "meta/boosts/expo_multiplier_mapper.h"
#include "meta/boosts/expo_multiplier_ui_controller.h"
#include "meta/boosts/multiplier_button_holder.h"
#include "meta/boosts/workshop_multiplier_manager.h"
#include "meta/boosts/workshop_multiplier_mapper.h"
#include "meta/boosts/workshop_multiplier_ui_controller.h"
#include "meta/knives/purchase_by_rv_button.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/interface_elements.h"
#include "scenes/offer_interface.h"

namespace spire::BoostInterface {

using engine::Color;
using engine::GameObject;
using namespace InterfaceElements;

namespace {

// One boost as the scene sets it: its stored key, multiplier and time, and its button.
struct Boost {
  const char* key;
  // The captions spell this number out, so change both together: 2 goes with "x2".
  int multiplier;
  float seconds;
  const char* name;
  // Shown twice, on the video button and above the countdown.
  const char* caption;
  const char* placement;
  Color color;
};

// Index 0 is each place's speed, index 1 its power or capacity (the mappers' order).
const std::array<Boost, 2> WorkshopBoosts = {{
    {"WorkshopSpeedBoostActive", 2, 120.0f, "SpeedBoost", "SPEED x2", "WorkshopSpeedBoost", Color::Hex(0x3d7bff)},
    {"WorkshopPowerBoostActive", 2, 120.0f, "PowerBoost", "POWER x2", "WorkshopPowerBoost", Color::Hex(0xe0553a)},
}};
const std::array<Boost, 2> ExpoBoosts = {{
    {"ExpoSpeedBoostActive", 2, 120.0f, "SpeedBoost", "COINS x2", "ExpoSpeedBoost", Color::Hex(0x2fb45a)},
    {"ExpoCapacityBoostActive", 2, 120.0f, "CapacityBoost", "STORE x2", "ExpoCapacityBoost", Color::Hex(0xd99a1e)},
}};

template <class Manager, class Mapper>
void BuildManager(const char* name, const std::array<Boost, 2>& boosts) {
  // An existing manager is kept with its timers, so calling this again adds no second one.
  if (Manager::Instance()) return;
  GameObject* object = GameObject::Create(name);
  // The mapper goes on first, so it is already on the object when the manager is added and
  // configured.
  object->AddComponent<Mapper>();
  std::vector<MultiplierManager::TimerSettings> timers;
  for (const Boost& b : boosts) timers.push_back({b.key, b.multiplier, b.seconds});
  object->AddComponent<Manager>()->Configure(timers);
}

// The video button and, in its place while the boost runs, the countdown with its draining bar.
MultiplierButtonHolder* BuildHolder(GameObject* panel, const Boost& boost, float x) {
  const Color ink = Color::Hex(0x16324f);
  GameObject* holderObject = Element(boost.name, panel, {0.5f, 0.5f}, {470, 150}, {x, 0});
  MultiplierButtonHolder::Parts parts;
  parts.placementName = boost.placement;
  parts.purchaseByRv = OfferInterface::RVButton("Button", holderObject, {0.5f, 0.5f}, {470, 150}, {}, boost.caption,
                                                boost.color);
  // Has the size and centre of the button, so swapping the two shifts nothing; resize both
  // together.
  parts.timerHolder = Element("Timer", holderObject, {0.5f, 0.5f}, {470, 150});
  Panel(parts.timerHolder, Color(1, 1, 1, 0.95f), 45);
  Label(Element("Caption", parts.timerHolder, {0.5f, 1.0f}, {440, 60}, {0, -8}), boost.caption, 40, boost.color);
  parts.timerText = Label(Element("Time", parts.timerHolder, {0.5f, 0.5f}, {440, 60}, {0, -4}), "", 52, ink);
  GameObject* barObject = Element("Progress", parts.timerHolder, {0.5f, 0.0f}, {400, 22}, {0, 16});
  Panel(barObject, Color::Hex(0xdfe6ec), 11);
  // The slider sets the fill's anchors to the value; its size adds nothing to them.
  GameObject* fill = Element("Fill", barObject, {0.0f, 0.5f}, {});
  fill->GetComponent<engine::RectTransform>()->Stretch();
  // The fill is only a picture and takes no pointer hits.
  Panel(fill, boost.color, 11)->raycastTarget = false;
  auto* slider = barObject->AddComponent<engine::Slider>();
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  // The bar only displays the time left; the player cannot drag it.
  slider->interactable = false;
  parts.progressBar = slider;
  // Added last, once the button, label and slider exist, so Configure receives a full set of
  // parts.
  auto* holder = holderObject->AddComponent<MultiplierButtonHolder>();
  holder->Configure(parts);
  return holder;
}

template <class Controller>
void BuildPanel(GameObject* canvasObject, const char* name, const std::array<Boost, 2>& boosts) {
  GameObject* panel = Element(name, canvasObject, {0.5f, 0.0f}, {1000, 190}, {0, 250});
  Panel(panel, Color(1, 1, 1, 0.55f), 60);
  MultiplierUIController::Parts parts;
  parts.panel = panel;
  // Each holder is 470 wide, so centres at -245 and 245 cover -480 to -10 and 10 to 480: a gap of
  // 20 between them and a margin of 20 at each side of the 1000 wide panel. A wider button needs
  // new offsets.
  parts.buttonHolders = {BuildHolder(panel, boosts[0], -245), BuildHolder(panel, boosts[1], 245)};
  // The controller stays on an object of its own so that hiding the panel leaves it running.
  GameObject* controllerObject = GameObject::Create(std::string(name) + "Controller", &canvasObject->transform());
  controllerObject->AddComponent<Controller>()->Configure(parts);
}

}  // namespace

void BuildManagers() {
  BuildManager<WorkshopMultiplierManager, WorkshopMultiplierMapper>("WorkshopMultiplierManager", WorkshopBoosts);
  BuildManager<ExpoMultiplierManager, ExpoMultiplierMapper>("ExpoMultiplierManager", ExpoBoosts);
}

// Unlike the managers, a panel has no check for an earlier one, so a second call on the same
// canvas would stack another panel and controller.
void BuildWorkshopPanel(GameObject* canvasObject) {
  BuildPanel<WorkshopMultiplierUIController>(canvasObject, "WorkshopBoosts", WorkshopBoosts);
}

void BuildExpoPanel(GameObject* canvasObject) {
  BuildPanel<ExpoMultiplierUIController>(canvasObject, "ExpoBoosts", ExpoBoosts);
}

}  // namespace spire::BoostInterface
