/*
 * Records a window run as text that a replay can repeat: a start line, a line per frame, then an
 * end line with the frame count. Start captures the state the run begins from and hooks the trace
 * and the pause and focus notifications. After that each loop turn calls BeginInput, lets the
 * window pump its events, and calls RunFrame, which writes the frame's line before stepping the
 * game. What happens between frames gathers in _before and goes out with the next line, or with
 * the end line.
 */
#include "app/replay_recorder.h"

#include <cerrno>
#include <cstring>

#include "app/replay_file.h"
#include "platform/core/data_folder.h"
#include "platform/core/outside_text.h"
#include "platform/core/trace.h"
#include "platform/input/input.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/application.h"
#include "platform/scene/player_loop.h"

namespace spire {

namespace {
using engine::PlayerPrefs;
using engine::PrefType;

std::vector<StoredValue> StoredValues() {
  std::vector<StoredValue> values;
  for (const std::string& key : PlayerPrefs::Keys()) {
    StoredValue v{key, PlayerPrefs::TypeOf(key), nullptr};
    switch (v.type) {
      case PrefType::Int: v.value = PlayerPrefs::GetInt(key); break;
      case PrefType::Float: v.value = PlayerPrefs::GetFloat(key); break;
      case PrefType::String: v.value = PlayerPrefs::GetString(key); break;
      // Inside the switch, continue acts on the for loop, so a key without a type skips the
      // push_back below and is left out.
      case PrefType::None: continue;
    }
    values.push_back(std::move(v));
  }
  return values;
}
}  // namespace

ReplayRecorder::~ReplayRecorder() {
  if (_file) std::fclose(_file);
  // The tap's lambda holds `this`, so it must not outlive the recorder. _path is set only by a
  // successful Open, so a recorder that never opened leaves the tap alone.
  if (!_path.empty()) engine::Trace::SetTap(nullptr);
}

bool ReplayRecorder::Open(const std::string& path, std::string* error) {
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    *error = "cannot write replay file " + engine::OneLine(path) + ": " + std::strerror(errno);
    return false;
  }
  _path = path;
  return true;
}

void ReplayRecorder::Start(const CommandLine& cl, uint64_t seed, engine::Clock::TimePoint clock) {
  Replay start;
  start.seed = seed;
  start.cohorts = cl.cohorts;
  start.start = clock;
  start.autoplay = cl.autoplay;
  start.network = engine::Network::IsReachable();
  engine::Network::SetReachable(start.network);
  // The size kept in _width and _height is what RunFrame compares with, so a frame line carries a
  // size only after a change.
  start.screenWidth = _width = engine::Screen::width;
  start.screenHeight = _height = engine::Screen::height;
  engine::OutsideFile settings = engine::ReadOutsideFile(engine::DataFolder::File("settings.json"));
  if (settings.status == engine::OutsideFile::Status::Read) start.settingsText = std::move(settings.text);
  start.storedValues = StoredValues();
  Write(ReplayStartLine(start));
  // Between frames the window and the machine speak (the sound device, a pause in the background): a
  // replay has neither, so it is told.
  engine::Trace::SetTap([this](std::string_view kind, const nlohmann::json& fields) {
    // `frame` events say how long the window took, which a replay does not repeat.
    // Once quitting, the replay's own quit says the rest.
    if (_looping && !_inFrame && kind != "frame" && !engine::Application::isQuitting())
      _before.push_back({BetweenFrames::Kind::Event, std::string(kind), fields, false});
  });
  using Kind = BetweenFrames::Kind;
  // Unlike the tap, these two apply no conditions: a notification that comes before the first
  // BeginInput is kept too.
  _paused = engine::Application::pauseNotified.Subscribe([this](bool v) { _before.push_back({Kind::Pause, {}, {}, v}); });
  _focused = engine::Application::focusNotified.Subscribe([this](bool v) { _before.push_back({Kind::Focus, {}, {}, v}); });
}

void ReplayRecorder::BeginInput() {
  _looping = true;
  // Only the counts are noted here. With 2 events queued now and 5 when RunFrame looks, the
  // frame's line gets the last 3.
  _inputStart = engine::Input::QueuedEvents().size();
  _textStart = engine::Input::PendingText().size();
}

void ReplayRecorder::RunFrame(float dt) {
  if (!_file) {
    engine::PlayerLoop::Step(dt);
    return;
  }
  auto events = engine::Input::QueuedEvents();
  const std::string& text = engine::Input::PendingText();
  std::optional<std::pair<int, int>> screen;
  if (engine::Screen::width != _width || engine::Screen::height != _height) {
    _width = engine::Screen::width;
    _height = engine::Screen::height;
    screen = std::pair(_width, _height);
  }
  _line.clear();
  // The min keeps the start within bounds should the queue or the text have become shorter since
  // BeginInput.
  AppendReplayFrameLine(_line, dt, events.subspan(std::min(_inputStart, events.size())),
                        std::string_view(text).substr(std::min(_textStart, text.size())), screen, _before);
  Write(_line);
  ++_frames;
  _before.clear();
  _inFrame = true;
  engine::PlayerLoop::Step(dt);
  _inFrame = false;
}

void ReplayRecorder::Write(const std::string& text) {
  // The first short write sets _failed and stops later ones; Close reports it.
  if (_file && !_failed && std::fwrite(text.data(), 1, text.size(), _file) != text.size()) _failed = true;
}

bool ReplayRecorder::Close(std::string* error) {
  if (!_file) return true;
  engine::Trace::SetTap(nullptr);
  // Whatever came after the last frame has no frame line left to carry it, so it goes with the end
  // line.
  Write(ReplayEndLine(_frames, _before));
  bool ok = !_failed && std::fflush(_file) == 0 && !std::ferror(_file);
  int saved = errno;
  // fclose stands first in the condition so that the file is closed even when ok is already false.
  ok = std::fclose(_file) == 0 && ok;
  _file = nullptr;
  if (!ok) *error = "the replay file " + engine::OneLine(_path) + " could not be written: " + std::strerror(saved);
  return ok;
}

}  // namespace spire
