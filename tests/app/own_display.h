#pragma once
// A virtual display of one test's own. Without a window manager every window SDL shows takes the input
// focus, and the game holds still while its window is without it: window runs that share a display with
// other tests would stop each other.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

extern char** environ;

namespace testing_support {

class OwnDisplay {
 public:
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  // Starts Xvfb on a free display number and points DISPLAY at it for this process and its children.
  // Without Xvfb (or when it does not start) `ready()` is false and DISPLAY is left alone.
  OwnDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr};
    const bool spawned =
        posix_spawnp(&_server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (!spawned) _server = 0;
    std::string number;
    char c = 0;
    // The server writes its display number and a newline once it takes connections.
    while (spawned && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!spawned) return;
    if (number.empty()) {
      Stop();
      return;
    }
    if (const char* previous = std::getenv("DISPLAY")) _previous = previous;
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~OwnDisplay() {
    if (!ready()) return;
    if (_previous)
      setenv("DISPLAY", _previous->c_str(), 1);
    else
      unsetenv("DISPLAY");
    Stop();
  }
  bool ready() const { return _server > 0; }

 private:
  void Stop() {
    kill(_server, SIGTERM);
    waitpid(_server, nullptr, 0);
    _server = 0;
  }

  pid_t _server = 0;
  std::optional<std::string> _previous;
};

}  // namespace testing_support
