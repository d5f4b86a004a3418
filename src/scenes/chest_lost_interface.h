#pragma once
// The chest-lost offer over the race: "HUDCanvas/ChestLostOffer/Popup" with the level's coins, the
// open-by-video button ".../Popup/Card/OpenButton" and the late close button ".../Popup/Card/CloseButton".
namespace engine {
class GameObject;
}

namespace spire::ChestLostInterface {

// Builds the offer (hidden) under `canvasObject`.
void Build(engine::GameObject* canvasObject);

}  // namespace spire::ChestLostInterface
