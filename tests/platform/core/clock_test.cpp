/*
 * Checks the conversion between ISO UTC text and time points, and the simulated clock that moves
 * with the frames. The parsing test runs one table of accepted and rejected texts, and the fixture
 * gives the simulation test a headless scene whose frames it can step.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include "support/headless_scene.h"

namespace {

using engine::Clock;
using namespace std::chrono;

TEST(Clock, ParsesIsoUtcAndRejectsWhatIsNot) {
  struct Case {
    const char* text;
    const char* formatted;  // null: rejected
  };
  // Accepted texts are compared after formatting, which writes whole seconds and a Z, so a
  // fraction of .75 disappears. The limits near 1677 and 2262 are those of a signed 64-bit count
  // of nanoseconds around 1970.
  const Case cases[] = {
      {"2024-05-01T12:00:00Z", "2024-05-01T12:00:00Z"},
      {"2024-02-29T23:59:59", "2024-02-29T23:59:59Z"},
      {"1999-12-31T00:00:00.75Z", "1999-12-31T00:00:00Z"},
      {"2023-02-29T00:00:00Z", nullptr},  // not a leap year
      {"2024-13-01T00:00:00Z", nullptr},
      {"2024-05-01T24:00:00Z", nullptr},
      {"2024-05-01 12:00:00Z", nullptr},
      {"2024-05-01T12:00:00+02:00", nullptr},
      {"2024-05-01T12:00:00.Z", nullptr},
      {"", nullptr},
      {"2262-04-11T23:47:15.999Z", "2262-04-11T23:47:15Z"},  // the last second a time point holds whole
      {"2262-04-11T23:47:15.99999999999999999999Z", "2262-04-11T23:47:15Z"},  // a fraction stays in its second
      {"2262-04-11T23:47:16Z", nullptr},
      {"9999-12-31T23:59:59Z", nullptr},  // wrapped to 1816 once
      {"1677-09-21T00:12:44Z", "1677-09-21T00:12:44Z"},
      {"1677-09-21T00:12:43Z", nullptr},
      {"0000-01-01T00:00:00Z", nullptr},
  };
  for (const Case& c : cases) {
    auto parsed = Clock::ParseIsoUtc(c.text);
    if (!c.formatted) {
      EXPECT_FALSE(parsed) << c.text;
      continue;
    }
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(Clock::FormatIsoUtc(*parsed), c.formatted);
  }
  // The parsed value itself keeps the fraction that formatting drops: 1.5 seconds is 1500
  // milliseconds.
  EXPECT_EQ(Clock::ParseIsoUtc("1970-01-01T00:00:01.5Z")->time_since_epoch(), milliseconds(1500));
}

class SimulatedClock : public testing_support::HeadlessScene {
 protected:
  void TearDown() override {
    // The clock is shared state, so the real one is put back even when a test stops early.
    Clock::UseSystemClock();
    HeadlessScene::TearDown();
  }
};

TEST_F(SimulatedClock, AdvancesWithTheFramesRealTimeNotGameTime) {
  auto start = *Clock::ParseIsoUtc("2024-05-01T12:00:00Z");
  Clock::Simulate(start);
  engine::Time::timeScale = 0.25f;  // slow motion does not slow the wall clock
  // 120 frames of half a second make 60 seconds, hence 12:01:00; scaled by 0.25 it would be only
  // 15 seconds.
  Step(120, 0.5f);
  EXPECT_EQ(Clock::FormatIsoUtc(Clock::UtcNow()), "2024-05-01T12:01:00Z");
  EXPECT_EQ(Clock::LocalNow() - Clock::UtcNow(), Clock::LocalOffset(Clock::UtcNow()));
  Clock::UseSystemClock();
  EXPECT_LT(abs(system_clock::now() - Clock::UtcNow()), seconds(5));
}

}  // namespace
