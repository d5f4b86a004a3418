// The stored time form the generators (and the stored rock) share.
#include <gtest/gtest.h>

#include "meta/workshop/invariant_time.h"

namespace {

using spire::InvariantTime::Format;
using spire::InvariantTime::Parse;

// The time is UTC. Format drops fractions, so .75 s is lost and Parse gives back the same instant
// just for whole seconds.
TEST(InvariantTime, WritesMonthDayYearAndATwentyFourHourClock) {
  const auto at = *engine::Clock::ParseIsoUtc("2026-12-18T14:05:06Z");
  EXPECT_EQ(Format(at), "12/18/2026 14:05:06");
  EXPECT_EQ(Format(*engine::Clock::ParseIsoUtc("2027-01-02T00:00:00.75Z")), "01/02/2027 00:00:00");
  EXPECT_EQ(Parse(Format(at)), at);
}

TEST(InvariantTime, ReadsOnlyRealDatesInThatForm) {
  EXPECT_EQ(Parse("2/29/2028 3:04:05"), engine::Clock::ParseIsoUtc("2028-02-29T03:04:05Z"));
  // Leading zeros may be missing, as in 2/29/2028, but four year digits and all three clock fields
  // are required. 2027 has no February 29, and the last second of 9999 is refused as well.
  for (const char* bad : {"", "12/18/2026", "12/18/2026 14:05", "2026-12-18 14:05:06", "02/29/2027 00:00:00",
                          "12/18/26 14:05:06", "12/18/2026 24:00:00", "12/18/2026 14:60:00", " 12/18/2026 14:05:06",
                          "12/18/2026 14:05:06Z", "123/18/2026 14:05:06", "00/10/2026 10:10:10", "12/31/9999 23:59:59"})
    EXPECT_FALSE(Parse(bad).has_value()) << bad;
}

}  // namespace
