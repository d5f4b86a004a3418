// The statue set's models: a refusal is an AssetError naming the file; a read set fits the rock.
#include <algorithm>
#include <cmath>

#include "entries/fuzz_entries.h"
#include "entries/fuzz_input.h"
#include "templates/asset_reader.h"
#include "templates/statue_models.h"

namespace spire::fuzz {

// Checks the set from the outside in: the number of statues, then that each has parts, then every
// vertex of every part.
void FuzzStatues(Bytes data) {
  constexpr const char* shownName = "fuzz.json";
  try {
    std::vector<StatueDescription> statues = StatueModels::Read(AsFile(data), shownName);
    Require(statues.size() == StatueModels::Count, "a read set has one model per statue index", "");
    for (const StatueDescription& statue : statues) {
      Require(!statue.parts.empty(), "every statue has a part", statue.name);
      for (const StatuePart& part : statue.parts)
        for (engine::Vector3 v : part.mesh->Vertices) {
          // Vertices are stored in the part's own space, so they are rotated first and then moved;
          // the other order would swing the offset around too.
          engine::Vector3 p = part.rotation * v + part.position;
          // The largest absolute coordinate tests all six faces of a centred cube at once: (0.2,
          // -0.9, 0.4) gives 0.9. A vertex exactly on a face still fits.
          Require(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) <= StatueModels::FitHalfEdge,
                  "every part fits the rock", statue.name);
        }
    }
  } catch (const AssetError& error) {
    std::string_view reason = error.what();
    RequireOneLineReason(reason);
    Require(reason.find(shownName) != std::string_view::npos, "an asset error names the file", reason);
  }
}

}  // namespace spire::fuzz
