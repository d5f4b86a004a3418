#pragma once
// The connection gate as the boot scene leaves it alive: the enabler, the manager's object (inactive until
// the enabler turns it on after the main scene's load), its level threshold and its full-screen popup.
namespace engine {
class GameObject;
}

namespace spire::NoInternetInterface {

inline constexpr const char* ManagerName = "NoInternetManager";
inline constexpr const char* PopupName = "NoInternetPopup";

// Everything kept across scene loads; returns the manager's object.
engine::GameObject* Build();

}  // namespace spire::NoInternetInterface
