#include <chrono>

#include "entries/fuzz_input.h"
#include "platform/clock/clock.h"

namespace spire::fuzz {

void FuzzIsoTime(Bytes data) {
  using std::chrono::floor;
  using std::chrono::seconds;
  auto time = engine::Clock::ParseIsoUtc(AsText(data));
  if (!time) return;
  Require(*time >= engine::Clock::Earliest() && *time < engine::Clock::Latest() + seconds(1),
          "a time read lies in the clock's range");
  // The trace and the report write times back in whole seconds; they must read as the same second.
  auto again = engine::Clock::ParseIsoUtc(engine::Clock::FormatIsoUtc(*time));
  Require(again && *again == floor<seconds>(*time), "a time read formats and reads back to its second");
}

}  // namespace spire::fuzz
