#pragma once
// What the entries share: the bytes as a file (the parsers read paths) and checks of a parser's promises.
#include <string>
#include <string_view>

#include "entries/fuzz_entries.h"

namespace spire::fuzz {

// Writes `data` to a file in memory, reused across calls, and returns a path that opens it.
const std::string& AsFile(Bytes data);

inline std::string_view AsText(Bytes data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// Aborts with `promise` (and what was found instead) on stderr when it does not hold: the fuzzer keeps the
// input as a crasher.
void Require(bool holds, std::string_view promise, std::string_view found = {});

// A reason shown to the player: not empty and on one line.
void RequireOneLineReason(std::string_view reason);

}  // namespace spire::fuzz
