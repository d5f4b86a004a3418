#pragma once
// Wall-clock "now" in UTC and local time. The window build reads the system clock; headless runs and
// tests use a simulated clock that starts at a given instant (`--now`) and advances with the frames' real time.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint UtcNow();
  // Local wall time expressed on the same axis (UTC now shifted by the local offset at that instant).
  static TimePoint LocalNow();
  // Seconds east of UTC of the local time zone at `utc`.
  static std::chrono::seconds LocalOffset(TimePoint utc);

  // From now on, UtcNow() is `start` plus the real time (Time::realtimeSinceStartup) elapsed since this call.
  static void Simulate(TimePoint start);
  static void UseSystemClock();
  static bool IsSimulated();

  // "YYYY-MM-DDTHH:MM:SS" with optional ".fraction" and optional "Z"; none when malformed or out of range.
  static std::optional<TimePoint> ParseIsoUtc(std::string_view text);
  // The whole seconds ParseIsoUtc accepts: what a TimePoint can hold, with room for a fraction.
  static TimePoint Earliest();
  static TimePoint Latest();
  // "YYYY-MM-DDTHH:MM:SSZ", whole seconds.
  static std::string FormatIsoUtc(TimePoint utc);
};

}  // namespace engine
