#pragma once
// The connection gate as the boot scene leaves it alive: the manager's object (inactive until the enabler
// turns it on), its level threshold and its full-screen popup.
namespace engine {
class GameObject;
}

namespace spire::NoInternetInterface {

inline constexpr const char* ManagerName = "NoInternetManager";
inline constexpr const char* PopupName = "NoInternetPopup";

// Returns the manager's object, inactive and kept across scene loads.
engine::GameObject* Build();

}  // namespace spire::NoInternetInterface
