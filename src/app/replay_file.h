#pragma once
// The replay file of `play --record` and `sim --replay`: JSON lines. The first line holds what the run
// started from (format version, seed, cohorts, clock, autoplayer, network, screen, settings file, stored
// values); then one line per frame with its time step, the input the devices gave before it, and what
// happened between frames (window pause and focus notifications, and the trace events of that time: the
// sound device's log line, the window's pause); the last line counts the frames, so a cut-off file is told
// from a whole one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock/clock.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"

namespace spire {

// What happened between two frames, in order. A notification's own trace events are among the events.
struct BetweenFrames {
  enum class Kind { Event, Pause, Focus } kind = Kind::Event;
  std::string event;      // Event: the trace kind
  nlohmann::json fields;  // Event: its fields
  bool value = false;     // Pause, Focus: the notification's value
};

struct ReplayFrame {
  float dt = 0.0f;  // real seconds, as the window measured them
  std::vector<engine::InputEvent> events;
  std::string text;
  std::optional<std::pair<int, int>> screen;  // the screen's new size, when it changed before this frame
  std::vector<BetweenFrames> before;
};

// One stored value at the start of the run.
struct StoredValue {
  std::string key;
  engine::PrefType type = engine::PrefType::None;
  nlohmann::json value;  // number or string
};

struct Replay {
  static constexpr int kVersion = 1;

  uint64_t seed = 0;
  std::vector<std::string> cohorts;
  engine::Clock::TimePoint start;
  bool autoplay = false;
  bool network = true;
  int screenWidth = 540;
  int screenHeight = 960;
  std::optional<std::string> settingsText;  // settings.json as it was; none when the folder had none
  std::vector<StoredValue> storedValues;
  std::vector<ReplayFrame> frames;
  std::vector<BetweenFrames> beforeEnd;  // after the last frame, before the run quit

  // Reads and checks the whole file. False with a one-line reason naming the file and the line.
  bool Load(const std::string& path, std::string* error);
  bool Parse(std::string_view text, std::string* error);
};

// The lines the recorder writes, each with its newline.
std::string ReplayStartLine(const Replay& start);
// Appends a frame line to `out`; a frame without input costs no allocation once `out` has grown.
void AppendReplayFrameLine(std::string& out, float dt, std::span<const engine::InputEvent> events,
                           std::string_view text, std::optional<std::pair<int, int>> screen,
                           std::span<const BetweenFrames> before);
// `before`: what happened after the last frame, until the run began to quit.
std::string ReplayEndLine(size_t frames, std::span<const BetweenFrames> before = {});

}  // namespace spire
