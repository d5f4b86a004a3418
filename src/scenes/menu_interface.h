#pragma once
// The meta screens' shared interface: the bottom menu bar with its four buttons and the blocker's shade,
// the information popup and the back arrow.
#include <string>

namespace engine {
class GameObject;
}

namespace spire {
class BackButton;
class InfoPopup;
class MenuBlocker;
}  // namespace spire

namespace spire::MenuInterface {

inline constexpr const char* MenuName = "MainMenu";
inline constexpr const char* BlockerCanvasName = "MenuBlockerCanvas";
inline constexpr const char* OnboardingCanvasName = "OnboardingCanvas";
inline constexpr const char* OnboardingHandCanvasName = "OnboardingHandCanvas";

// The bar at the bottom of `canvasObject` (its path is "<canvas>/MainMenu/<button name>", the names as in
// MenuButtonType), the blocker above every interface of the scene and the onboarding overlay (its shade,
// message and hand, hidden). Returns the bar.
engine::GameObject* Build(engine::GameObject* canvasObject);

// The information popup on a canvas of its own above the scene's, hidden.
InfoPopup* BuildInfoPopup();

// The back arrow at the top left of `canvasObject`, returning to `sceneBuildIndex`.
BackButton* BuildBackButton(engine::GameObject* canvasObject, int sceneBuildIndex);

}  // namespace spire::MenuInterface
