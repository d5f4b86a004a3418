#pragma once
// Stored times in the invariant culture's general date and long time form, always UTC:
// "MM/dd/yyyy HH:mm:ss" (for example 12/18/2026 02:25:26).
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"

namespace spire::InvariantTime {

// `utc` in whole seconds, clamped into the times Parse accepts.
std::string Format(engine::Clock::TimePoint utc);
// The time a Format text names; none for any other text (wrong form, no such day, beyond what a
// TimePoint holds).
std::optional<engine::Clock::TimePoint> Parse(std::string_view text);

}  // namespace spire::InvariantTime
