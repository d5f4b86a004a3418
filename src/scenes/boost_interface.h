#pragma once
// The timed boosts: their managers (one of each kind for the whole run, made by the first scene that
// asks) and the boost panels of the workshop and the exhibition, two rewarded-video buttons each that turn
// into countdowns while their boost runs. Panel paths: "<canvas>/WorkshopBoosts/SpeedBoost" and
// ".../PowerBoost", "<canvas>/ExpoBoosts/SpeedBoost" and ".../CapacityBoost"; a button's video button is its
// child "Button".
namespace engine {
class GameObject;
}

namespace spire::BoostInterface {

// Builds both managers unless they live; call inside the scene's InstantiateScope.
void BuildManagers();
// The panels, on a scene's canvas.
void BuildWorkshopPanel(engine::GameObject* canvasObject);
void BuildExpoPanel(engine::GameObject* canvasObject);

}  // namespace spire::BoostInterface
