/*
 * Builds the two upgrade buttons of the workshop and ties them to one UpgradeCenter. BuildWorkshop
 * makes the panel, calls BuildButton once for each side and passes the returned pointers to the
 * center through Configure. Clicks take a shorter way: the button calls the WorkshopUpgradeButton
 * on its own object, which was given only the badge and the price.
 */
#include "scenes/upgrade_interface.h"

#include "meta/upgrades/upgrade_center.h"
#include "meta/upgrades/workshop_upgrade_button.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/interface_elements.h"
#include "services/analytics/analytics_manager.h"

namespace spire::UpgradeInterface {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace InterfaceElements;

namespace {

const Color VideoBlue = Color::Hex(0x2a7de1);

// Carries pointers from BuildButton to BuildWorkshop, which lists them again for
// UpgradeCenter::Parts. It owns nothing; the elements belong to the scene's object tree.
struct ButtonTexts {
  engine::Button* button;
  engine::Text* level;
  engine::Text* price;
  GameObject* coin;
};

void IconBar(GameObject* parent, Vector2 size, Vector2 offset, Color color, float degrees) {
  GameObject* bar = Element("Icon", parent, {0.5f, 1.0f}, size, offset);
  // Takes the bar out of pointer hits, so a press on the icon lands on the button's own panel.
  Panel(bar, color, size.x * 0.5f)->raycastTarget = false;
  bar->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

// Speed: two chevrons pointing right (a bar turned anticlockwise leans its top left); power: a thick
// blade with a guard.
void SpeedIcon(GameObject* button, Color color) {
  for (float x : {-22.0f, 22.0f}) {
    // Tilted by 40 and -40 degrees, the two bars meet at their right ends and form the point of a
    // ">".
    IconBar(button, {16, 50}, {x, -14}, color, 40.0f);
    IconBar(button, {16, 50}, {x, -50}, color, -40.0f);
  }
}

void PowerIcon(GameObject* button, Color color) {
  // Each piece starts where the one above ends: -14 less the blade's 52 gives the guard's -66, and
  // 12 more gives the handle's -78.
  IconBar(button, {30, 52}, {0, -14}, color, 0.0f);
  IconBar(button, {72, 12}, {0, -66}, color, 0.0f);
  IconBar(button, {14, 20}, {0, -78}, Color::Hex(0x8a5a2b), 0.0f);
}

// One button: icon and caption on top, the level below, the price with its coin at the bottom, and the
// video badge in the top corner.
ButtonTexts BuildButton(const char* name, GameObject* panel, Vector2 anchor, const char* caption, Color accent,
                        bool speed) {
  GameObject* obj = Element(name, panel, anchor, {315, 260});
  Panel(obj, Color(1, 1, 1, 0.94f), 48);
  auto* button = obj->AddComponent<engine::Button>();
  speed ? SpeedIcon(obj, accent) : PowerIcon(obj, accent);
  Label(Element("Caption", obj, {0.5f, 1.0f}, {300, 50}, {0, -100}), caption, 42, Ink)->raycastTarget = false;
  // Made with empty text, like the amount below. Nothing here writes either of them; their
  // pointers go on to the UpgradeCenter.
  engine::Text* level = Label(Element("Level", obj, {0.5f, 1.0f}, {300, 42}, {0, -150}), "", 34, accent);
  level->raycastTarget = false;
  GameObject* priceRow = Element("Price", obj, {0.5f, 0.0f}, {300, 60}, {0, 10});
  GameObject* coin = Element("Coin", priceRow, {0.0f, 0.5f}, {48, 48}, {50, 0});
  Panel(coin, Gold, 24)->raycastTarget = false;
  engine::Text* price = Label(Element("Amount", priceRow, {1.0f, 0.5f}, {190, 60}, {-40, 0}), "", 48, Ink);
  price->raycastTarget = false;

  GameObject* badge = Element("RvSection", obj, {1.0f, 1.0f}, {96, 96}, {20, 20});
  Panel(badge, VideoBlue, 48)->raycastTarget = false;
  Label(badge, "▶", 48, Color::white())->raycastTarget = false;
  badge->SetActive(false);

  auto* upgrade = obj->AddComponent<WorkshopUpgradeButton>();
  upgrade->Configure({badge, price});
  // The flag is captured by value because the click comes long after this function has returned;
  // it picks the upgrade at that moment.
  button->onClick.Subscribe(upgrade, [upgrade, speed] { speed ? upgrade->UpgradeSpeed() : upgrade->UpgradePower(); });
  return {button, level, price, coin};
}
}  // namespace

UpgradeCenter* BuildWorkshop(GameObject* canvasObject, float bottom) {
  GameObject* panel = Element(PanelName, canvasObject, {0.5f, 0.0f}, {660, 260}, {0, bottom});
  ButtonTexts speed = BuildButton("SpeedUpgradeButton", panel, {0.0f, 0.5f}, "SPEED", Color::Hex(0x1f9bd1), true);
  ButtonTexts power = BuildButton("PowerUpgradeButton", panel, {1.0f, 0.5f}, "POWER", Color::Hex(0xe0553a), false);

  // Filled by position, the speed four first and then the power four. Level and price have the
  // same type, so the compiler would not notice them swapped.
  UpgradeCenter::Parts parts{speed.button, speed.level, speed.price, speed.coin,
                             power.button, power.level, power.price, power.coin};
  // Comes before the UpgradeCenter is added, so the analytics manager is already there when the
  // center starts working.
  KelvaraGames::AnalyticsManager::EnsureExists();
  auto* center = panel->AddComponent<UpgradeCenter>();
  center->Configure(parts);
  return center;
}

}  // namespace spire::UpgradeInterface
