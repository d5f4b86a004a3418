/*
 * Prepares a data folder for a recorded run, restores the state that run began from, and feeds its
 * recorded events back into the engine. The order is Load, then RestoreStart once the store is
 * open, then FeedFrame for each index from 0 up, then FeedEnd. The replay is not changed after
 * loading; feeding acts on the engine's shared screen, input, trace and application state.
 */
#include "app/replay_player.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/data_folder.h"
#include "platform/core/outside_text.h"
#include "platform/core/trace.h"
#include "platform/core/run_options.h"
#include "platform/input/input.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/application.h"

namespace spire {

namespace fs = std::filesystem;

ReplayPlayer::~ReplayPlayer() {
  std::error_code ignored;
  // Set only for a folder made here, so a folder given by the user is never removed. The error
  // code overload keeps a failed removal from throwing out of the destructor.
  if (!_temporaryFolder.empty()) fs::remove_all(_temporaryFolder, ignored);
}

bool ReplayPlayer::Load(const CommandLine& cl, std::string* error) {
  // The replay is read first, so a bad file leaves no folder behind.
  if (!_replay.Load(cl.replayPath, error) || !PrepareFolder(cl, error)) return false;
  _arguments.seed = _replay.seed;
  _arguments.cohorts = _replay.cohorts;
  _loaded = true;
  return true;
}

bool ReplayPlayer::PrepareFolder(const CommandLine& cl, std::string* error) {
  std::string folder;
  if (cl.dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "spiredash-replay-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and `pattern`
    // then holds the real folder name.
    if (!mkdtemp(pattern.data())) {
      *error = "cannot make a temporary data folder for the replay";
      return false;
    }
    folder = _temporaryFolder = pattern;
  } else {
    folder = cl.dataDir;
    if (!engine::DataFolder::Create(folder, error)) return false;
    for (const char* name : {"prefs.sqlite", "settings.json"}) {
      std::error_code ignored;
      if (fs::exists(fs::path(folder) / name, ignored)) {
        *error = "--replay plays in a data folder of its own, but " + engine::OneLine(folder) + " already holds " +
                 name + "; give an empty or new folder";
        return false;
      }
    }
  }
  _arguments.dataDir = folder;
  if (!_replay.settingsText) return true;
  std::ofstream settings(fs::path(folder) / "settings.json", std::ios::binary);
  settings << *_replay.settingsText;
  // Closing before the test flushes the buffered text, so a write that fails only at that point,
  // as on a full disk, is caught too.
  settings.close();
  if (!settings) {
    *error = "cannot write the replay's settings into " + engine::OneLine(folder);
    return false;
  }
  return true;
}

void ReplayPlayer::RestoreStart() const {
  using engine::PlayerPrefs;
  engine::Network::SetReachable(_replay.network);
  engine::RunOptions::autoplay = _replay.autoplay;
  engine::Screen::width = _replay.screenWidth;
  engine::Screen::height = _replay.screenHeight;
  // A fresh store may start with values of its own; the recorded run's are the whole of it.
  PlayerPrefs::DeleteAll();
  for (const StoredValue& v : _replay.storedValues) {
    switch (v.type) {
      // The conversions rely on ReadStoredValue having matched each value to its type and range.
      case engine::PrefType::Int: PlayerPrefs::SetInt(v.key, v.value.get<int>()); break;
      case engine::PrefType::Float: PlayerPrefs::SetFloat(v.key, v.value.get<float>()); break;
      case engine::PrefType::String: PlayerPrefs::SetString(v.key, v.value.get<std::string>()); break;
      case engine::PrefType::None: break;
    }
  }
}

float ReplayPlayer::FeedFrame(size_t index) const {
  // `index` must be below frameCount(); it is not checked here.
  const ReplayFrame& frame = _replay.frames[index];
  // Between-frame items go first, then the new screen size, then the input, so the events arrive
  // with the size already in place.
  Feed(frame.before);
  if (frame.screen) std::tie(engine::Screen::width, engine::Screen::height) = *frame.screen;
  for (const engine::InputEvent& e : frame.events) engine::Input::Feed(e);
  if (!frame.text.empty()) engine::Input::FeedText(frame.text.c_str());
  return frame.dt;
}

void ReplayPlayer::FeedEnd() const { Feed(_replay.beforeEnd); }

void ReplayPlayer::Feed(const std::vector<BetweenFrames>& items) {
  // A notification's own trace events are among the recorded ones, so it is delivered silently.
  for (const BetweenFrames& b : items) {
    if (b.kind == BetweenFrames::Kind::Event) {
      engine::Trace::Emit(b.event, b.fields);
      continue;
    }
    // Muting covers just the one notification, so the Event entries around it are still emitted.
    engine::Trace::SetMuted(true);
    b.kind == BetweenFrames::Kind::Pause ? engine::Application::NotifyPause(b.value) : engine::Application::NotifyFocus(b.value);
    engine::Trace::SetMuted(false);
  }
}

}  // namespace spire
