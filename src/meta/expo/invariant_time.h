#pragma once
// Stored UTC times in the invariant culture's general form "MM/dd/yyyy HH:mm:ss" (24-hour clock), the
// form the statue coin generators and the stored rock share.
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/clock.h"

namespace spire::InvariantTime {

// `utc` to whole seconds, e.g. "12/18/2026 02:25:26".
std::string Format(engine::Clock::TimePoint utc);
// The time `text` names, or none when it is not a valid date and time in that form (one- or two-digit
// fields besides the four-digit year, nothing around it, within the clock's range).
std::optional<engine::Clock::TimePoint> Parse(std::string_view text);

}  // namespace spire::InvariantTime
