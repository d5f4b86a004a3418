#pragma once
// The `spiredash` command line: play, sim, prefs, --help, --version.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"

namespace spire {

enum class Command { Play, Sim, Prefs, Help, Version };
enum class PrefsAction { List, Get, Set, Delete };

// Everything the arguments asked for; fields a command does not take keep their defaults.
struct CommandLine {
  Command command = Command::Play;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::vector<std::string> cohorts;

  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  std::string screenshotDir;
  int screenshotEvery = 0;

  std::optional<engine::Clock::TimePoint> now;
  int fps = 60;
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<int> levels;
  bool autoplay = false;
  std::string scriptPath;
  std::string tracePath;
  std::string reportPath;
  int scene = 0;

  PrefsAction prefsAction = PrefsAction::List;
  std::string prefsKey;
  std::string prefsType;
  std::string prefsValue;
};

// Parses argv[1..]. False with a one-line reason on any bad argument.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error);
// The usage text printed by --help.
const char* UsageText();
// Parses and runs; returns the process exit status (2 for bad arguments).
int RunCommandLine(int argc, char** argv);

}  // namespace spire
