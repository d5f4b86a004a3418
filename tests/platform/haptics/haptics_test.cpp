/*
 * Checks haptics through the trace, where each effect played leaves an event that can be read
 * without a device. TraceCapture collects the events of one test, while the enabled flag is shared
 * by all of them, so tests that depend on it set it themselves.
 */
#include "platform/haptics/haptics.h"

#include <gtest/gtest.h>

#include "support/trace_capture.h"

using namespace engine;
using testing_support::TraceCapture;

TEST(Haptics, EveryImpactAndTransientIsTracedByName) {
  TraceCapture trace;
  Haptics::SetEnabled(true);
  const std::pair<HapticType, const char*> types[] = {{HapticType::LightImpact, "light"},
                                                      {HapticType::MediumImpact, "medium"},
                                                      {HapticType::HeavyImpact, "heavy"},
                                                      {HapticType::RigidImpact, "rigid"},
                                                      {HapticType::SoftImpact, "soft"}};
  for (auto [type, name] : types) Haptics::Play(type);
  Haptics::PlayTransient(2.0f, -1.0f);  // out of range: clamped, not passed on
  auto events = trace.Events("haptic");
  // Five impacts and one transient make six events, in the order played, so the transient is at
  // index 5.
  ASSERT_EQ(events.size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(events[i]["type"], types[i].second);
  EXPECT_EQ(events[5]["type"], "transient");
  // The intensity of 2.0 comes down to 1 and the sharpness of -1.0 comes up to 0.
  EXPECT_EQ(events[5]["intensity"], 1.0);
  EXPECT_EQ(events[5]["sharpness"], 0.0);
}

TEST(Haptics, SwitchedOffPlaysNothing) {
  TraceCapture trace;
  Haptics::SetEnabled(false);
  Haptics::Play(HapticType::HeavyImpact);
  Haptics::PlayTransient(0.5f, 0.5f);
  // Haptics are switched on again because the flag outlives this test and the next one expects an
  // event.
  Haptics::SetEnabled(true);
  EXPECT_TRUE(trace.Events("haptic").empty());
}

// Without a controller plugged in, rumbling is a quiet no-op rather than an error.
TEST(Haptics, GameControllersWithoutOneConnected) {
  TraceCapture trace;
  Haptics::UseGameControllers();
  Haptics::Play(HapticType::MediumImpact);
  Haptics::Shutdown();
  EXPECT_EQ(trace.Events("haptic").size(), 1u);
}
