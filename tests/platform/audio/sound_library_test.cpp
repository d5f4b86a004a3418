/*
 * Checks the sound library's generated clips by their samples: a fixed list of names resolves,
 * levels, lengths and edges stay within bounds, and rendering is lazy, repeatable and able to run
 * beside a background renderer. Measure and LoudestIn turn 16-bit samples into fractions of full
 * scale, the unit the level limits are written in. The tests of lazy rendering and repeatability
 * build their own sets with MakeClips, while the others go through the shared Get and All.
 */
#include "platform/audio/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/debug.h"

using namespace engine;

namespace {

struct Levels {
  float peak = 0.0f;
  float rms = 0.0f;
  float largestStep = 0.0f;  // biggest sample-to-sample jump: a click shows up here
};

Levels Measure(const AudioClip& clip) {
  Levels levels;
  double sum = 0.0;
  const auto& s = clip.samples();
  for (size_t i = 0; i < s.size(); ++i) {
    // Dividing by 32768 maps the 16-bit range to -1 up to just under 1: -32768 gives -1.0 and
    // 16384 gives 0.5.
    float v = s[i] / 32768.0f;
    levels.peak = std::max(levels.peak, std::abs(v));
    sum += v * v;
    if (i > 0) levels.largestStep = std::max(levels.largestStep, std::abs(v - s[i - 1] / 32768.0f));
  }
  // The divisor is at least 1, so a clip without samples gives an rms of 0 instead of a division
  // by zero.
  levels.rms = static_cast<float>(std::sqrt(sum / std::max<size_t>(1, s.size())));
  return levels;
}

float LoudestIn(const AudioClip& clip, size_t from, size_t count) {
  float loudest = 0.0f;
  // A window that reaches past the end of the clip is cut short there rather than read out of
  // bounds.
  for (size_t i = from; i < from + count && i < clip.samples().size(); ++i)
    loudest = std::max(loudest, std::abs(clip.samples()[i] / 32768.0f));
  return loudest;
}

}  // namespace

TEST(SoundLibrary, HasEverySoundTheGameNeeds) {
  const char* names[] = {
      "knife_throw",  "knife_hit",  "knife_rollback",      "ball_jump",       "ball_damage",    "coin",
      "chest_open",   "chest_card", "chest_cards_collect", "show_tournament", "fever_enter",    "finish_first",
      "button_click", "rock_hit",   "rock_crash",          "matchmaking",     "obstacle_crash", "music"};
  for (const char* name : names) {
    auto clip = SoundLibrary::Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name(), name);
  }
  // The set drops duplicates, so its size falls below the clip count as soon as two clips share a
  // name.
  std::set<std::string> unique;
  for (const auto& clip : SoundLibrary::All()) unique.insert(clip->name());
  EXPECT_EQ(unique.size(), SoundLibrary::All().size()) << "names must be unique";
}

TEST(SoundLibrary, UnknownNameIsNullAndLogged) {
  std::string logged;
  Debug::SetListener([&](LogLevel, std::string_view text) { logged = text; });
  EXPECT_EQ(SoundLibrary::Get("trumpet"), nullptr);
  // The listener writes to a local string by reference, so it has to go before the test returns.
  Debug::SetListener(nullptr);
  EXPECT_EQ(logged, "Unknown sound: trumpet");
}

TEST(SoundLibrary, ClipsAreAudibleSoftAndClickFree) {
  for (const auto& clip : SoundLibrary::All()) {
    SCOPED_TRACE(clip->name());
    Levels levels = Measure(*clip);
    bool music = clip->name() == "music";
    if (music) {
      EXPECT_GE(clip->length(), 8.0f);
      EXPECT_LE(clip->length(), 20.0f);
    } else {
      EXPECT_GE(clip->length(), 0.03f);
      EXPECT_LE(clip->length(), 1.5f) << "feedback sounds stay short";
    }
    EXPECT_GT(levels.rms, music ? 0.03f : 0.02f) << "audible";
    EXPECT_LE(levels.peak, 0.7f) << "soft, with headroom";
    EXPECT_LT(levels.largestStep, 0.3f) << "no discontinuity";
    // Begins and ends on silence, so starting, stopping and looping make no click.
    EXPECT_LT(std::abs(clip->samples().front() / 32768.0f), 0.002f);
    // A limit of 0.002 lets through sample values up to 65 either way, since 65 / 32768 is about
    // 0.00198.
    EXPECT_LT(std::abs(clip->samples().back() / 32768.0f), 0.002f);
    EXPECT_LT(LoudestIn(*clip, 0, 22), 0.05f) << "first half millisecond ramps in";
  }
}

TEST(SoundLibrary, ClipsRenderOnceWhenFirstAskedAndKeepTheirPromisedLength) {
  // New clips are needed here, because another test in the same process may already have rendered
  // the shared ones.
  for (const auto& clip : SoundLibrary::MakeClips()) {
    SCOPED_TRACE(clip->name());
    EXPECT_FALSE(clip->isRendered());
    float promised = clip->length();
    // Asking for the samples is what triggers rendering, so the unrendered state and the promised
    // length are read before this line.
    const int16_t* first = clip->samples().data();
    EXPECT_TRUE(clip->isRendered());
    EXPECT_EQ(clip->samples().size(), clip->sampleCount());
    EXPECT_EQ(clip->length(), promised);
    EXPECT_EQ(clip->samples().data(), first) << "rendered once";
  }
}

TEST(SoundLibrary, BackgroundRenderingMeetsPlaysFromTheMainThread) {
  // Nothing waits for the background work, so the loop below can reach a clip before, during or
  // after its rendering.
  SoundLibrary::RenderInBackground();
  // Whoever comes first renders; the other sees the same samples.
  for (const auto& clip : SoundLibrary::All()) EXPECT_EQ(clip->samples().size(), clip->sampleCount()) << clip->name();
}

TEST(SoundLibrary, SynthesisIsRepeatable) {
  auto first = SoundLibrary::MakeClips();
  auto second = SoundLibrary::MakeClips();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i]->samples(), second[i]->samples()) << first[i]->name();
}
