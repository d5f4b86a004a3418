#pragma once
// `play --record FILE`: writes the replay of a window run as it plays, a line per frame.
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/replay_file.h"
#include "platform/clock/clock.h"
#include "platform/scene/event.h"

namespace spire {

class ReplayRecorder {
 public:
  ReplayRecorder() = default;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  ~ReplayRecorder();

  // Creates the file. False with a one-line reason.
  bool Open(const std::string& path, std::string* error);
  bool isOpen() const { return _file != nullptr; }
  // Writes what the run starts from, once it is prepared and the window is open, before the first scene
  // loads. The network keeps its present answer from then on, since a replay cannot ask the machine.
  void Start(const CommandLine& cl, uint64_t seed, engine::Clock::TimePoint clock);
  // Marks where the device input of the coming frame begins: call before pumping the window's events.
  void BeginInput();
  // Writes the frame (its time step, the device input fed since BeginInput, and the trace events and window
  // notifications since the last frame: what happens inside frames a replay does by itself), then runs it.
  // Without a file it only runs it.
  void RunFrame(float dt);
  // Writes the end line and closes. False with the first write error.
  bool Close(std::string* error);

 private:
  void Write(const std::string& text);

  std::FILE* _file = nullptr;
  std::string _path;
  std::string _line;       // reused each frame
  size_t _inputStart = 0;  // queued events before this frame's
  size_t _textStart = 0;
  int _width = 0, _height = 0;
  size_t _frames = 0;
  std::vector<BetweenFrames> _before;
  bool _looping = false;  // the frame loop began: the first scene is loading, as a replay loads it too
  bool _inFrame = false;
  engine::Subscription _paused, _focused;
  bool _failed = false;
};

}  // namespace spire
