#pragma once
// The ball gates of a lane as read from a level file: where the climb passes a gate and the ball type it
// gives.
#include <string>
#include <vector>

namespace spire {

class AssetReader;

struct GateDescription {
  float height = 0.0f;   // in the lane's frame, where the ball's path crosses the gate
  std::string ballType;  // a key of assets/balls.json
};

inline constexpr size_t MaxGatesPerLane = 4;

// The lane's optional "gates" list, lowest first, each between `lowest` and `highest` (the first knife's
// height and the finish); throws AssetError naming the field.
std::vector<GateDescription> ReadGates(const AssetReader& lane, float lowest, float highest);

}  // namespace spire
