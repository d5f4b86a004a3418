/*
 * Converts between clock moments and the fixed text form MM/DD/YYYY HH:MM:SS in UTC, without using
 * the system locale. Format drops fractions of a second, so parsing its text gives the moment
 * rounded down to the second. Parse walks the text once with a shared position that Number and
 * Separator advance, and gives no value at the first mismatch.
 */
#include "meta/expo/invariant_time.h"

#include <chrono>
#include <cstdio>

namespace spire::InvariantTime {

namespace {

// Reads `minDigits`..`maxDigits` decimal digits at `at` and steps past them.
std::optional<int> Number(std::string_view text, size_t& at, size_t minDigits, size_t maxDigits) {
  size_t digits = 0;
  int value = 0;
  // Stops at maxDigits even if more digits follow: "123" read with a limit of 2 gives 12 and
  // leaves the 3 for the next check to refuse. Signs and spaces are not accepted, and the callers'
  // limit of 4 digits keeps the value below 10000.
  while (at < text.size() && digits < maxDigits && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++digits;
  }
  if (digits < minDigits) return std::nullopt;
  return value;
}

bool Separator(std::string_view text, size_t& at, char separator) {
  if (at >= text.size() || text[at] != separator) return false;
  ++at;
  return true;
}

}  // namespace

std::string Format(engine::Clock::TimePoint utc) {
  using namespace std::chrono;
  // Rounds down instead of towards zero, so half a second before 1970 becomes 12/31/1969 23:59:59
  // and the time of day below is not negative.
  const auto seconds = floor<std::chrono::seconds>(utc);
  const auto day = floor<days>(seconds);
  const year_month_day date{day};
  const hh_mm_ss time{seconds - day};
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

std::optional<engine::Clock::TimePoint> Parse(std::string_view text) {
  using namespace std::chrono;
  size_t at = 0;
  const auto month = Number(text, at, 1, 2);
  if (!month || !Separator(text, at, '/')) return std::nullopt;
  const auto day = Number(text, at, 1, 2);
  if (!day || !Separator(text, at, '/')) return std::nullopt;
  const auto year = Number(text, at, 4, 4);
  if (!year || !Separator(text, at, ' ')) return std::nullopt;
  const auto hours = Number(text, at, 1, 2);
  if (!hours || !Separator(text, at, ':')) return std::nullopt;
  const auto minutes = Number(text, at, 1, 2);
  if (!minutes || !Separator(text, at, ':')) return std::nullopt;
  const auto secs = Number(text, at, 1, 2);
  // Text left over after the seconds makes the whole value invalid.
  if (!secs || at != text.size()) return std::nullopt;
  const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                            std::chrono::day{static_cast<unsigned>(*day)}};
  // The date check refuses days the calendar lacks, such as 02/30 or 02/29 outside a leap year.
  if (!date.ok() || *year < 1 || *hours > 23 || *minutes > 59 || *secs > 59) return std::nullopt;
  // Kept in whole seconds until the range check has passed, since converting to a finer clock unit
  // first could overflow.
  const sys_seconds moment = sys_days{date} + std::chrono::hours{*hours} + std::chrono::minutes{*minutes} +
                        std::chrono::seconds{*secs};
  // Years the clock cannot hold read as no time rather than as a wrapped one.
  if (moment < time_point_cast<std::chrono::seconds>(engine::Clock::Earliest()) ||
      moment > time_point_cast<std::chrono::seconds>(engine::Clock::Latest()))
    return std::nullopt;
  return time_point_cast<engine::Clock::TimePoint::duration>(moment);
}

}  // namespace spire::InvariantTime
