#include "meta/workshop/invariant_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace spire::InvariantTime {

namespace {

using namespace std::chrono;
using engine::Clock;

// What both a TimePoint and the four-digit year can hold.
sys_seconds Earliest() {
  return std::max(ceil<seconds>(Clock::Earliest()), sys_seconds{sys_days{year{1} / January / 1}});
}
sys_seconds Latest() {
  return std::min(floor<seconds>(Clock::Latest()),
                  sys_seconds{sys_days{year{9999} / December / 31} + hours{23} + minutes{59} + seconds{59}});
}

// A field of `minDigits` to `maxDigits` decimal digits at the front of `text`, then `separator` (none
// at the end), or -1; `text` moves past both.
int Field(std::string_view& text, size_t minDigits, size_t maxDigits, char separator) {
  size_t count = 0;
  int value = 0;
  while (count < text.size() && count < maxDigits && text[count] >= '0' && text[count] <= '9')
    value = value * 10 + (text[count++] - '0');
  if (count < minDigits) return -1;
  text.remove_prefix(count);
  if (separator == '\0') return text.empty() ? value : -1;
  if (text.empty() || text.front() != separator) return -1;
  text.remove_prefix(1);
  return value;
}

}  // namespace

std::string Format(Clock::TimePoint utc) {
  const sys_seconds whole = std::clamp(floor<seconds>(utc), Earliest(), Latest());
  const sys_days day = floor<days>(whole);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{whole - day};
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

// Written with two digits each, but read as the invariant culture reads it: one or two.
std::optional<Clock::TimePoint> Parse(std::string_view text) {
  const int month = Field(text, 1, 2, '/'), day = Field(text, 1, 2, '/'), yearValue = Field(text, 4, 4, ' ');
  const int hour = Field(text, 1, 2, ':'), minute = Field(text, 1, 2, ':'), second = Field(text, 1, 2, '\0');
  if (month < 0 || day < 0 || yearValue < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59)
    return std::nullopt;
  const year_month_day date{year{yearValue}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  const sys_seconds time = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
  if (time < Earliest() || time > Latest()) return std::nullopt;
  return time_point_cast<Clock::TimePoint::duration>(time);
}

}  // namespace spire::InvariantTime
