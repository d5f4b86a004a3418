#include "entries/fuzz_input.h"
#include "meta/expo/invariant_time.h"

namespace spire::fuzz {

void FuzzInvariantTime(Bytes data) {
  const auto time = InvariantTime::Parse(AsText(data));
  if (!time) return;
  Require(*time >= engine::Clock::Earliest() && *time <= engine::Clock::Latest(), "a time read lies in the clock's range");
  // What the generators store must read back as the same second.
  const auto again = InvariantTime::Parse(InvariantTime::Format(*time));
  Require(again && *again == *time, "a time read formats and reads back to itself");
}

}  // namespace spire::fuzz
