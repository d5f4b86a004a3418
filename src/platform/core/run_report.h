#pragma once
// The levels a run played, one record each, written by `sim --report`; the race code adds them.
#include <string>
#include <string_view>

#include "platform/core/run_options.h"  // runs that report levels are shaped by these options

namespace engine {

class RunReport {
 public:
  // One finished level: zero-based index, "won" or "lost", game seconds, knives the player threw, wallet change.
  static void AddLevel(int level, std::string_view result, float duration, int knives, int coins);
  static int LevelCount();
  // Writes the array to `path`. False with a reason when the file cannot be written.
  static bool Write(const std::string& path, std::string* error);
  static void Reset();
};

}  // namespace engine
