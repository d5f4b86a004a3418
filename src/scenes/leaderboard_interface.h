#pragma once
// The simulated leaderboard block of the level-up panel ("Leaderboard"): seven generated rows, the
// player's row that climbs into the fifth place while its rank counts down, and the name dialog opened
// from the player's name ("Leaderboard/PlayerRow/NameButton", "Leaderboard/UsernameDialog/ConfirmButton").
namespace engine {
class GameObject;
}

namespace spire {

class LeaderboardView;

namespace LeaderboardInterface {

// The preference key of the name the player chose.
inline constexpr const char* PlayerNameKey = "LeaderboardPlayerName";

// Builds the block under `parent` (inside an instantiate scope); it shows a new climb whenever it is
// activated.
LeaderboardView* Build(engine::GameObject* parent);

}  // namespace LeaderboardInterface
}  // namespace spire
