#pragma once
// The `spiredash` command line: play, sim, balance, prefs, --help, --version.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"

namespace spire {

enum class Command { Play, Sim, Balance, BalanceMerge, Prefs, Help, Version };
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
  std::string recordPath;
  std::string replayPath;
  std::string tracePath;
  std::string reportPath;
  int scene = 0;

  // balance: inclusive ranges of levels and seeds, who plays, processes at once (0: one per core), this
  // process's share of the plays (shard of shardCount, from 1), where the table goes, and merge's inputs.
  int levelsFirst = 0, levelsLast = 0;
  uint64_t seedsFirst = 0, seedsLast = 0;
  std::string player = "autoplay";
  int jobs = 0;
  int shard = 1, shardCount = 1;
  std::string outDir;
  std::vector<std::string> mergeDirs;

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
