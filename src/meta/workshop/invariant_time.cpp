#include "meta/workshop/invariant_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace spire::InvariantTime {

namespace {

using namespace std::chrono;
using engine::Clock;

constexpr size_t Length = 19;  // "MM/dd/yyyy HH:mm:ss"

// What both a TimePoint and the four-digit year can hold.
sys_seconds Earliest() {
  return std::max(ceil<seconds>(Clock::Earliest()), sys_seconds{sys_days{year{1} / January / 1}});
}
sys_seconds Latest() {
  return std::min(floor<seconds>(Clock::Latest()),
                  sys_seconds{sys_days{year{9999} / December / 31} + hours{23} + minutes{59} + seconds{59}});
}

// `count` decimal digits at `at`, or -1.
int Digits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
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

std::optional<Clock::TimePoint> Parse(std::string_view text) {
  if (text.size() != Length || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const int month = Digits(text, 0, 2), day = Digits(text, 3, 2), yearValue = Digits(text, 6, 4);
  const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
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
