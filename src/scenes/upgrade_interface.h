#pragma once
// The two knife upgrade buttons of the workshop (laid on whichever canvas it is given until the workshop
// screen exists): speed on the left, power on the right, each with its level, its price and the video
// badge. They hide while a race runs. Element paths: "HUDCanvas/UpgradePanel/SpeedUpgradeButton",
// "HUDCanvas/UpgradePanel/PowerUpgradeButton".
namespace engine {
class GameObject;
}

namespace spire {

class GameManager;
class LevelManager;

namespace UpgradeInterface {

inline constexpr const char* PanelName = "UpgradePanel";

// Builds the panel and its UpgradeCenter on the race canvas; it shows with every level `levels` loads and
// hides as `game` starts the race.
void Build(engine::GameObject* canvasObject, GameManager* game, LevelManager* levels);

}  // namespace UpgradeInterface
}  // namespace spire
