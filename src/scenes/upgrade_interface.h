#pragma once
// The two knife upgrade buttons: speed on the left, power on the right, each with its level, its price and
// the video badge. The workshop's form stands above its menu bar ("WorkshopCanvas/UpgradePanel/
// SpeedUpgradeButton", ".../PowerUpgradeButton"); the race's form, shown before each race and hidden while
// it runs, is kept for tests of the centre on a race's canvas.
namespace engine {
class GameObject;
}

namespace spire {

class GameManager;
class LevelManager;
class UpgradeCenter;

namespace UpgradeInterface {

inline constexpr const char* PanelName = "UpgradePanel";

// Builds the panel and its UpgradeCenter on the race canvas; it shows with every level `levels` loads and
// hides as `game` starts the race.
void Build(engine::GameObject* canvasObject, GameManager* game, LevelManager* levels);
// Builds the workshop's panel and its UpgradeCenter, `bottom` above the canvas's bottom edge.
UpgradeCenter* BuildWorkshop(engine::GameObject* canvasObject, float bottom);

}  // namespace UpgradeInterface
}  // namespace spire
