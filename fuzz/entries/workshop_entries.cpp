#include <string>

#include "entries/fuzz_input.h"
#include "meta/workshop/invariant_time.h"
#include "meta/workshop/sculpture_serializer.h"

namespace spire::fuzz {

// A stored rock state as an edited store may hold it: a read state is a whole cube of non-negative hit
// points, and what the game would store from it reads back the same.
void FuzzSculptureState(Bytes data) {
  std::string reason;
  auto state = SculptureSerializer::ParseState(AsText(data), &reason);
  if (!state) {
    RequireOneLineReason(reason);
    return;
  }
  Require(state->n >= 1 && state->n <= SculptureSerializer::MaxGridSize, "a grid size the game builds");
  Require(state->hp.size() == static_cast<size_t>(state->n) * state->n * state->n, "a whole cube of cells");
  for (int hp : state->hp) Require(hp >= 0, "hit points are not negative", std::to_string(hp));
  auto again = SculptureSerializer::ParseState(SculptureSerializer::FormatState(*state));
  Require(again && again->n == state->n && again->hp == state->hp, "the state reads back unchanged");
}

// A stored time: a read time is written in the 19-character form, and that text reads back the same time.
void FuzzInvariantTime(Bytes data) {
  const auto time = InvariantTime::Parse(AsText(data));
  if (!time) return;
  const std::string text = InvariantTime::Format(*time);
  Require(text.size() == 19, "a read time is written with two digits a field", text);
  Require(InvariantTime::Parse(text) == time, "the time reads back unchanged", text);
}

}  // namespace spire::fuzz
