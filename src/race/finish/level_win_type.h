#pragma once
// How a level was won (stored as one digit of the tournament results).
namespace spire {

enum class LevelWinType { SecondPlace = 0, FirstPlace = 1, FirstPlaceWithChest = 2 };

}  // namespace spire
