#include "templates/gate_description.h"

#include "templates/asset_reader.h"

namespace spire {

std::vector<GateDescription> ReadGates(const AssetReader& lane, float lowest, float highest) {
  std::vector<GateDescription> gates;
  if (!lane.Has("gates")) return gates;
  AssetReader list = lane["gates"];
  for (size_t i = 0, n = list.SizeUpTo(MaxGatesPerLane); i < n; ++i) {
    AssetReader entry = list[i];
    GateDescription gate;
    // Below the first knife or above the finish no ball would ever pass it.
    gate.height = entry["height"].FloatIn(lowest, highest);
    if (!gates.empty() && gate.height <= gates.back().height) entry["height"].Fail("entries must rise along the pole");
    gate.ballType = entry["ball"].String();
    gates.push_back(std::move(gate));
  }
  return gates;
}

}  // namespace spire
