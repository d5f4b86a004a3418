/*
 * Reads a replay from JSON lines into a Replay, checking every line, and writes the same format
 * line by line. On the way in, Load gets the text, and Parse splits it at newlines and hands the
 * first line to ReadStart and the frames to ReadFrame; the helpers fill their target in place and
 * return false on bad input. On the way out, a recorder writes one start line, a line per frame
 * and one end line, in that order. Reader and writer share the array layouts of events, stored
 * values and between-frame items, so a change to one side needs the same change to the other.
 */
#include "app/replay_file.h"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/outside_text.h"

namespace spire {

namespace {
using engine::InputEvent;
using engine::PrefType;
using Json = nlohmann::json;

constexpr std::string_view kMagic = "spiredash";

// Declared early because the line writers call it ahead of its definition near the end.
void AppendBefore(std::string& out, std::span<const BetweenFrames> before);
// Far beyond any real frame or screen position; keeps a hostile file's numbers inside what a float holds.
constexpr double kMaxStep = 3600.0;
// Below 16777216, the limit up to which a float holds every whole number, so whole pixel positions
// survive the narrowing to float.
constexpr double kMaxCoordinate = 1e7;
constexpr int kMaxScreen = 16384;

// Lets a check set its reason and return in one statement. `error` must not be null. `text` is
// built before the assignment, so callers may pass a string made from the old `*error`.
bool Fail(std::string* error, std::string text) {
  *error = std::move(text);
  return false;
}

bool IsWhole(const Json& j, long long min, long long max) {
  // Unsigned values are compared as unsigned, because 18446744073709551615 read as a long long
  // would turn into -1 and could pass a range that includes it. A negative `min` is met by any
  // unsigned value, so it is not cast.
  if (j.is_number_unsigned()) {
    uint64_t v = j.get<uint64_t>();
    return max >= 0 && v <= static_cast<uint64_t>(max) && (min <= 0 || v >= static_cast<uint64_t>(min));
  }
  return j.is_number_integer() && j.get<long long>() >= min && j.get<long long>() <= max;
}

bool ReadCoordinate(const Json& j, float& out) {
  // The range is checked on the double, before the narrowing to float.
  if (!j.is_number() || !std::isfinite(j.get<double>()) || std::fabs(j.get<double>()) > kMaxCoordinate) return false;
  out = static_cast<float>(j.get<double>());
  return true;
}

bool ReadScreen(const Json& j, std::pair<int, int>& out) {
  if (!j.is_array() || j.size() != 2 || !IsWhole(j[0], 1, kMaxScreen) || !IsWhole(j[1], 1, kMaxScreen)) return false;
  out = {j[0].get<int>(), j[1].get<int>()};
  return true;
}

// ["b", button, down, x, y] | ["m", x, y] | ["t", finger, phase, x, y] | ["k", key, down]
bool ReadEvent(const Json& j, InputEvent& e) {
  if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
  const std::string& kind = j[0].get_ref<const std::string&>();
  if (kind == "b" && j.size() == 5) {
    e.kind = InputEvent::Kind::Button;
    // The type and range tests come before the reads: `get` throws on a wrong type and would cut a
    // large number down to an int.
    if (!IsWhole(j[1], 0, 2) || !j[2].is_boolean()) return false;
    e.code = j[1].get<int>();
    e.down = j[2].get<bool>();
    return ReadCoordinate(j[3], e.position.x) && ReadCoordinate(j[4], e.position.y);
  }
  if (kind == "m" && j.size() == 3) {
    e.kind = InputEvent::Kind::Move;
    // The line stores no phase for a move, so it is set here.
    e.phase = engine::TouchPhase::Moved;
    return ReadCoordinate(j[1], e.position.x) && ReadCoordinate(j[2], e.position.y);
  }
  if (kind == "t" && j.size() == 5) {
    e.kind = InputEvent::Kind::Touch;
    // A finger id may be any int, negative ones included, but the phase must not go past Canceled,
    // since it is cast to the enum below.
    if (!IsWhole(j[1], std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) ||
        !IsWhole(j[2], 0, static_cast<int>(engine::TouchPhase::Canceled)))
      return false;
    e.code = j[1].get<int>();
    e.phase = static_cast<engine::TouchPhase>(j[2].get<int>());
    return ReadCoordinate(j[3], e.position.x) && ReadCoordinate(j[4], e.position.y);
  }
  if (kind == "k" && j.size() == 3) {
    e.kind = InputEvent::Kind::Key;
    // Count is one past the last key code, so the highest accepted code is Count - 1.
    if (!IsWhole(j[1], 0, static_cast<int>(engine::KeyCode::Count) - 1) || !j[2].is_boolean()) return false;
    e.code = j[1].get<int>();
    e.down = j[2].get<bool>();
    return true;
  }
  return false;
}

// ["ev", kind, {fields}] | ["pause", bool] | ["focus", bool]
bool ReadBetweenFrames(const Json& j, BetweenFrames& b) {
  if (!j.is_array() || j.empty() || !j[0].is_string()) return false;
  if (j[0] == "ev") {
    if (j.size() != 3 || !j[1].is_string() || j[1].get_ref<const std::string&>().empty() || !j[2].is_object())
      return false;
    b.kind = BetweenFrames::Kind::Event;
    b.event = j[1].get<std::string>();
    b.fields = j[2];
    return true;
  }
  // Any first word other than "pause" or "focus" fails here, which lets the next line treat
  // everything but "pause" as focus.
  if (j.size() != 2 || !j[1].is_boolean() || (j[0] != "pause" && j[0] != "focus")) return false;
  b.kind = j[0] == "pause" ? BetweenFrames::Kind::Pause : BetweenFrames::Kind::Focus;
  b.value = j[1].get<bool>();
  return true;
}

// Shared by frame lines and the end line. A missing "before" is valid and means nothing happened,
// which is why the writer leaves it out when the list is empty.
bool ReadBefore(const Json& line, std::vector<BetweenFrames>& out, std::string* error) {
  auto before = line.find("before");
  if (before == line.end()) return true;
  if (!before->is_array()) return Fail(error, "\"before\" must be an array of events and notifications");
  for (size_t i = 0; i < before->size(); ++i)
    if (!ReadBetweenFrames((*before)[i], out.emplace_back()))
      return Fail(error, "entry " + std::to_string(i) + " of \"before\" is not [\"ev\", kind, {fields}] or "
                         "[\"pause\"|\"focus\", true|false]");
  return true;
}

bool ReadFrame(const Json& line, ReplayFrame& frame, std::string* error) {
  auto dt = line.find("dt");
  // 0 and 3600 are both accepted. The comparison is negated as a whole, so a value that fails
  // either bound, or compares with neither, is refused.
  if (dt == line.end() || !dt->is_number() || !(dt->get<double>() >= 0.0 && dt->get<double>() <= kMaxStep))
    return Fail(error, "\"dt\" must be a time step in seconds from 0 to 3600");
  frame.dt = static_cast<float>(dt->get<double>());
  if (auto in = line.find("in"); in != line.end()) {
    if (!in->is_array()) return Fail(error, "\"in\" must be an array of input events");
    // Each event is appended first and filled in place. A failure leaves a half-read last entry,
    // which is harmless because Parse drops its whole working copy.
    for (size_t i = 0; i < in->size(); ++i)
      if (!ReadEvent((*in)[i], frame.events.emplace_back()))
        return Fail(error, "input event " + std::to_string(i) + " is not a known button, move, touch or key event");
  }
  if (auto text = line.find("text"); text != line.end()) {
    if (!text->is_string()) return Fail(error, "\"text\" must be a string");
    frame.text = text->get<std::string>();
  }
  if (auto screen = line.find("screen"); screen != line.end()) {
    std::pair<int, int> size;
    if (!ReadScreen(*screen, size)) return Fail(error, "\"screen\" must be [width, height] in pixels");
    frame.screen = size;
  }
  return ReadBefore(line, frame.before, error);
}

// Checks the value against its named type, so that restoring it later can convert without checking
// again.
bool ReadStoredValue(const Json& j, StoredValue& out) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_string() || !j[1].is_string()) return false;
  out.key = j[0].get<std::string>();
  const std::string& type = j[1].get_ref<const std::string&>();
  out.value = j[2];
  if (type == "int") {
    out.type = PrefType::Int;
    return IsWhole(j[2], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  }
  if (type == "float") {
    out.type = PrefType::Float;
    // The bound is the largest float: 1e39 is a finite double but would not fit, so it is refused.
    return j[2].is_number() && std::isfinite(j[2].get<double>()) &&
           std::fabs(j[2].get<double>()) <= std::numeric_limits<float>::max();
  }
  // An unknown type name also gets this far, and is refused by the comparison below.
  out.type = PrefType::String;
  return type == "string" && j[2].is_string() && !out.key.empty();
}

bool ReadStart(const Json& line, Replay& r, std::string* error) {
  // The marker and version are checked before any other field, so a foreign file or another format
  // version gets its own message rather than a complaint about a field.
  if (!line.is_object() || line.value("replay", Json()) != kMagic)
    return Fail(error, "it is not a spiredash replay (its first line has no \"replay\": \"spiredash\")");
  const Json& version = line.value("version", Json());
  if (!version.is_number_integer()) return Fail(error, "its first line has no format \"version\"");
  if (version.get<long long>() != Replay::kVersion)
    return Fail(error, "it is in format version " + version.dump() + "; this spiredash plays version " +
                           std::to_string(Replay::kVersion) + " only");
  // Returns a null value for a missing field, so the type checks below refuse it like any wrong
  // type. The null is static because a reference to it is returned.
  auto field = [&](const char* name) -> const Json& {
    static const Json none;
    auto it = line.find(name);
    return it == line.end() ? none : *it;
  };
  // The first test admits the full unsigned 64-bit range; the second admits a non-negative number
  // held as a signed integer.
  if (!field("seed").is_number_unsigned() && !IsWhole(field("seed"), 0, std::numeric_limits<long long>::max()))
    return Fail(error, "\"seed\" must be a whole number from 0 up");
  r.seed = field("seed").get<uint64_t>();
  const Json& cohorts = field("cohorts");
  if (!cohorts.is_array()) return Fail(error, "\"cohorts\" must be an array of experiment names");
  for (const Json& c : cohorts) {
    if (!c.is_string()) return Fail(error, "\"cohorts\" must be an array of experiment names");
    r.cohorts.push_back(c.get<std::string>());
  }
  using namespace std::chrono;
  const Json& clock = field("clock_ns");
  // The clock's own limits are converted to nanoseconds, the unit of the file, so the comparison
  // happens before a time point is made.
  long long earliest = duration_cast<nanoseconds>(engine::Clock::Earliest().time_since_epoch()).count();
  long long latest = duration_cast<nanoseconds>(engine::Clock::Latest().time_since_epoch()).count();
  if (!IsWhole(clock, earliest, latest)) return Fail(error, "\"clock_ns\" must be a UTC time in nanoseconds");
  r.start = engine::Clock::TimePoint(duration_cast<system_clock::duration>(nanoseconds(clock.get<long long>())));
  if (!field("autoplay").is_boolean() || !field("network").is_boolean())
    return Fail(error, "\"autoplay\" and \"network\" must be true or false");
  r.autoplay = field("autoplay").get<bool>();
  r.network = field("network").get<bool>();
  std::pair<int, int> screen;
  if (!ReadScreen(field("screen"), screen)) return Fail(error, "\"screen\" must be [width, height] in pixels");
  std::tie(r.screenWidth, r.screenHeight) = screen;
  const Json& settings = field("settings");
  // Text, even empty, means the run had a settings file; null or a missing field leaves
  // `settingsText` unset.
  if (settings.is_string())
    r.settingsText = settings.get<std::string>();
  else if (!settings.is_null())
    return Fail(error, "\"settings\" must be the settings file's text or null");
  const Json& stored = field("stored");
  if (!stored.is_array()) return Fail(error, "\"stored\" must be an array of [key, type, value]");
  for (size_t i = 0; i < stored.size(); ++i)
    if (!ReadStoredValue(stored[i], r.storedValues.emplace_back()))
      return Fail(error, "stored value " + std::to_string(i) + " is not [key, \"int\"|\"float\"|\"string\", value]");
  return true;
}
}  // namespace

bool Replay::Load(const std::string& path, std::string* error) {
  std::string shownPath = engine::OneLine(path);
  engine::OutsideFile file = engine::ReadOutsideFile(path);
  if (file.status != engine::OutsideFile::Status::Read)
    return Fail(error, "cannot read replay file " + shownPath + ": it " + file.reason);
  // Parse knows only line numbers, so its reason is collected apart and the file's name is put in
  // front of it.
  std::string reason;
  if (!Parse(file.text, &reason)) return Fail(error, "replay " + shownPath + ": " + reason);
  return true;
}

// Builds the replay in a local copy and moves it into this object only after the end line has been
// accepted, so a failure leaves the object as it was. The smallest valid text is a start line and
// {"end":0}. With a start line, one frame and {"end":1}, `lineNumber` finishes at 3 and
// `frames.size()` at 1.
bool Replay::Parse(std::string_view text, std::string* error) {
  Replay r;
  size_t lineNumber = 0;
  std::optional<size_t> end;
  for (size_t pos = 0; pos < text.size();) {
    size_t newline = text.find('\n', pos);
    // Every line, the last one included, must end in a newline, so a final line cut short is
    // reported even if its JSON happens to be complete.
    if (newline == std::string_view::npos)
      return Fail(error, "it is cut off: line " + std::to_string(lineNumber + 1) + " has no end");
    std::string_view lineText = text.substr(pos, newline - pos);
    pos = newline + 1;
    ++lineNumber;
    std::string where = "line " + std::to_string(lineNumber) + ": ";
    // `end` is set once the end line has been read, so this refuses anything after it, even an
    // empty line.
    if (end) return Fail(error, where + "more lines follow the end line");
    engine::JsonError jsonError;
    auto line = engine::ParseOutsideJson(lineText, &jsonError);
    if (!line) return Fail(error, where + jsonError.Describe());
    if (lineNumber == 1) {
      if (!ReadStart(*line, r, error)) return Fail(error, where + *error);
      continue;
    }
    if (!line->is_object()) return Fail(error, where + "a frame must be a JSON object");
    // The "end" key alone decides that this is the end line; it is looked for before the line is
    // read as a frame.
    if (auto e = line->find("end"); e != line->end()) {
      // The count must equal the frames read so far, which reveals lines lost from the middle as
      // well. IsWhole runs first so that `get` never sees a negative number or another type.
      if (!IsWhole(*e, 0, std::numeric_limits<long long>::max()) || e->get<uint64_t>() != r.frames.size())
        return Fail(error, where + "the end line counts " + e->dump() + " frames but the file holds " +
                               std::to_string(r.frames.size()));
      if (!ReadBefore(*line, r.beforeEnd, error)) return Fail(error, where + *error);
      end = r.frames.size();
      continue;
    }
    if (!ReadFrame(*line, r.frames.emplace_back(), error)) return Fail(error, where + *error);
  }
  if (lineNumber == 0) return Fail(error, "it is empty");
  // Reached when the text stops at a line boundary: each line was whole, but no end line came.
  if (!end)
    return Fail(error, "it is cut off after frame " + std::to_string(r.frames.size()) +
                           ": the end line that counts the frames is missing");
  *this = std::move(r);
  return true;
}

// Uses only the starting state; frames and `beforeEnd` are not written. An indent of -1 in the
// dump keeps the JSON on one line, and line feeds inside strings are escaped, so one record stays
// one line.
std::string ReplayStartLine(const Replay& s) {
  using namespace std::chrono;
  Json stored = Json::array();
  for (const StoredValue& v : s.storedValues) {
    // ReadStoredValue matches these names exactly; any type other than Int and Float is written as
    // "string".
    const char* type = v.type == PrefType::Int ? "int" : v.type == PrefType::Float ? "float" : "string";
    stored.push_back({v.key, type, v.value});
  }
  Json line = {
      {"replay", kMagic},
      {"version", Replay::kVersion},
      {"seed", s.seed},
      {"cohorts", s.cohorts},
      {"clock_ns", duration_cast<nanoseconds>(s.start.time_since_epoch()).count()},
      {"autoplay", s.autoplay},
      {"network", s.network},
      {"screen", {s.screenWidth, s.screenHeight}},
      {"settings", s.settingsText ? Json(*s.settingsText) : Json()},
      {"stored", std::move(stored)},
  };
  // Stored strings come from the player's own store and may hold any bytes.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Builds the object by hand, piece by piece, with "dt" first. Every later member brings its own
// leading comma, so "dt" must always be written. Empty input, text and lists and an unchanged
// screen are left out, and the reader takes their absence as nothing happened. A quiet frame of
// 0.5 seconds is just {"dt":0.5}.
void AppendReplayFrameLine(std::string& out, float dt, std::span<const InputEvent> events, std::string_view text,
                           std::optional<std::pair<int, int>> screen, std::span<const BetweenFrames> before) {
  // Nine significant digits give back the same float.
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "{\"dt\":%.9g", dt);
  out += buffer;
  if (!events.empty()) {
    out += ",\"in\":[";
    for (size_t i = 0; i < events.size(); ++i) {
      const InputEvent& e = events[i];
      // The first event has no comma before it, each later one does.
      const char* comma = i ? "," : "";
      double x = e.position.x, y = e.position.y;
      switch (e.kind) {
        case InputEvent::Kind::Button:
          std::snprintf(buffer, sizeof buffer, "%s[\"b\",%d,%s,%.9g,%.9g]", comma, e.code, e.down ? "true" : "false", x, y);
          break;
        case InputEvent::Kind::Move: std::snprintf(buffer, sizeof buffer, "%s[\"m\",%.9g,%.9g]", comma, x, y); break;
        case InputEvent::Kind::Touch:
          std::snprintf(buffer, sizeof buffer, "%s[\"t\",%d,%d,%.9g,%.9g]", comma, e.code, static_cast<int>(e.phase), x, y);
          break;
        case InputEvent::Kind::Key:
          std::snprintf(buffer, sizeof buffer, "%s[\"k\",%d,%s]", comma, e.code, e.down ? "true" : "false");
          break;
      }
      out += buffer;
    }
    out += ']';
  }
  // Dumping through Json quotes and escapes the text, and invalid UTF-8 is replaced instead of
  // making the dump throw.
  if (!text.empty()) out += ",\"text\":" + Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  if (screen) {
    std::snprintf(buffer, sizeof buffer, ",\"screen\":[%d,%d]", screen->first, screen->second);
    out += buffer;
  }
  AppendBefore(out, before);
  out += "}\n";
}

// `frames` must be the number of frame lines written, or Parse refuses the file. Two frames and
// nothing after them give {"end":2}.
std::string ReplayEndLine(size_t frames, std::span<const BetweenFrames> before) {
  std::string line = "{\"end\":" + std::to_string(frames);
  AppendBefore(line, before);
  return line + "}\n";
}

namespace {
// Adds a member with a leading comma to an object that is still open, so the caller must have
// written a member before it and must close the brace after it.
void AppendBefore(std::string& out, std::span<const BetweenFrames> before) {
  if (!before.empty()) {
    Json items = Json::array();
    for (const BetweenFrames& b : before) {
      switch (b.kind) {
        // Fields that are not an object, such as a null, are written as {} because the reader
        // accepts only an object there.
        case BetweenFrames::Kind::Event: items.push_back({"ev", b.event, b.fields.is_object() ? b.fields : Json::object()}); break;
        case BetweenFrames::Kind::Pause: items.push_back({"pause", b.value}); break;
        case BetweenFrames::Kind::Focus: items.push_back({"focus", b.value}); break;
      }
    }
    out += ",\"before\":" + items.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}
}  // namespace

}  // namespace spire
