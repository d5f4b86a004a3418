#pragma once
// `sim --replay FILE`: plays a recorded window run again headless, from the same start and with the same
// frames and input, so its trace and report are the window run's.
#include <string>

#include "app/command_line.h"
#include "app/replay_file.h"

namespace spire {

class ReplayPlayer {
 public:
  ReplayPlayer() = default;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;
  // Removes the temporary data folder, if the replay made one.
  ~ReplayPlayer();

  // Reads the replay and readies the data folder it plays in with the recorded settings file: --data-dir,
  // which must not hold settings or stored values yet (the replay would overwrite them), or else a fresh
  // temporary folder. False with a one-line reason.
  bool Load(const CommandLine& cl, std::string* error);
  bool loaded() const { return _loaded; }
  // The arguments of the recorded run: its seed and cohorts, in the replay's data folder.
  const CommandLine& arguments() const { return _arguments; }
  engine::Clock::TimePoint start() const { return _replay.start; }
  // Once the run is prepared, before the first scene loads: the recorded network, stored values, screen
  // size and autoplayer.
  void RestoreStart() const;
  size_t frameCount() const { return _replay.frames.size(); }
  // Feeds frame `index`'s screen size and device input; returns its time step.
  float FeedFrame(size_t index) const;
  // What happened after the last frame until the recorded run began to quit.
  void FeedEnd() const;

 private:
  bool PrepareFolder(const CommandLine& cl, std::string* error);
  static void Feed(const std::vector<BetweenFrames>& items);

  Replay _replay;
  CommandLine _arguments;
  std::string _temporaryFolder;
  bool _loaded = false;
};

}  // namespace spire
