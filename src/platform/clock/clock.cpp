/*
 * Tells the time from one of two sources and converts instants to and from ISO text. UtcNow picks
 * the source by a file-wide flag, and LocalNow builds on it, so switching to simulation moves
 * both. Parsing walks a cursor through the text with two small helpers, each advancing only on a
 * match, and then checks calendar and clock range before it builds an instant.
 */
#include "platform/clock/clock.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "platform/scene/time.h"

namespace engine {

namespace {
using namespace std::chrono;

bool g_simulated = false;
Clock::TimePoint g_simulatedStart;
// Real-time reading taken when simulation began; UtcNow subtracts it so that startup time before
// that call does not count.
double g_simulatedRealtimeAtStart = 0.0;

// Parses exactly `digits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, size_t digits, int& out) {
  if (pos + digits > text.size()) return false;
  // Each character is checked first because from_chars alone would accept a minus sign or stop
  // early at a non-digit.
  for (size_t i = pos; i < pos + digits; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  std::from_chars(text.data() + pos, text.data() + pos + digits, out);
  pos += digits;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}
}  // namespace

Clock::TimePoint Clock::UtcNow() {
  if (!g_simulated) return system_clock::now();
  double elapsed = static_cast<double>(Time::realtimeSinceStartup) - g_simulatedRealtimeAtStart;
  // Simulate at reading 2.5 with start 12:00:00 gives 12:00:01.5 once the reading is 4.0.
  return g_simulatedStart + duration_cast<system_clock::duration>(duration<double>(elapsed));
}

Clock::TimePoint Clock::LocalNow() {
  // One reading serves both the time and its offset, so the two cannot fall on different sides of
  // an offset change.
  TimePoint utc = UtcNow();
  return utc + LocalOffset(utc);
}

seconds Clock::LocalOffset(TimePoint utc) {
  std::time_t t = system_clock::to_time_t(utc);
  std::tm local{};
  localtime_r(&t, &local);
  return seconds(local.tm_gmtoff);
}

void Clock::Simulate(TimePoint start) {
  g_simulated = true;
  g_simulatedStart = start;
  g_simulatedRealtimeAtStart = Time::realtimeSinceStartup;
}

void Clock::UseSystemClock() { g_simulated = false; }

bool Clock::IsSimulated() { return g_simulated; }

std::optional<Clock::TimePoint> Clock::ParseIsoUtc(std::string_view text) {
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadNumber(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, mo) ||
      !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, d) || !Expect(text, pos, 'T') ||
      !ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, mi) ||
      !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, s))
    return std::nullopt;
  // Whole nanoseconds, digits past the ninth cut: summed as a double, a long run of nines rounds up to a
  // whole second, past the last second the clock holds.
  nanoseconds fraction{0};
  if (pos < text.size() && text[pos] == '.') {
    size_t start = ++pos;
    // Nanoseconds a digit is worth: ".25" adds 2 * 100,000,000 and 5 * 10,000,000. After nine
    // digits this reaches 0, so further digits are consumed but add nothing.
    int64_t scale = 100'000'000;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      fraction += nanoseconds((text[pos++] - '0') * scale);
      scale /= 10;
    }
    if (pos == start) return std::nullopt;
  }
  if (pos < text.size() && text[pos] == 'Z') ++pos;
  if (pos != text.size()) return std::nullopt;

  year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // Only upper limits are needed for the time, since the digits cannot form a negative. 30
  // February fails ok(), and a leap second written as 60 is refused.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  auto time = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
  // Years 0000-9999 reach beyond the clock's 64-bit nanoseconds; past it the conversion would wrap.
  if (time < time_point_cast<seconds>(Earliest()) || time > time_point_cast<seconds>(Latest())) return std::nullopt;
  return time_point_cast<system_clock::duration>(time) + duration_cast<system_clock::duration>(fraction);
}

Clock::TimePoint Clock::Earliest() { return ceil<seconds>(TimePoint::min()); }
// The spare second lets a fraction up to .999999999 be added to the last accepted second without
// overflow.
Clock::TimePoint Clock::Latest() { return floor<seconds>(TimePoint::max()) - seconds(1); }

std::string Clock::FormatIsoUtc(TimePoint utc) {
  // floor rather than truncation keeps the time of day non-negative before 1970: one second before
  // the epoch is day -1 at 23:59:59.
  auto secs = floor<seconds>(utc);
  auto days = floor<std::chrono::days>(secs);
  year_month_day date{days};
  hh_mm_ss hms{secs - days};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                static_cast<int>(hms.seconds().count()));
  return buffer;
}

}  // namespace engine
