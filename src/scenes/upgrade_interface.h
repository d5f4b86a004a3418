#pragma once
// The workshop's two knife upgrade buttons, above its menu bar: speed on the left, power on the right, each
// with its level, its price and the video badge ("WorkshopCanvas/UpgradePanel/SpeedUpgradeButton",
// ".../PowerUpgradeButton").
namespace engine {
class GameObject;
}

namespace spire {

class UpgradeCenter;

namespace UpgradeInterface {

inline constexpr const char* PanelName = "UpgradePanel";

// Builds the workshop's panel and its UpgradeCenter, `bottom` above the canvas's bottom edge.
UpgradeCenter* BuildWorkshop(engine::GameObject* canvasObject, float bottom);

}  // namespace UpgradeInterface
}  // namespace spire
