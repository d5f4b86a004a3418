#pragma once
// What a headless run was asked to do and what it played: the options the game reads (`--autoplay`,
// `--levels`) and the per-level records written by `--report`.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct RunOptions {
  static inline bool autoplay = false;    // `sim --autoplay`: the autoplayer plays the player's side
  static inline int levelsRequested = 0;  // `sim --levels N`; 0 when the run is bounded by time instead
  static inline bool headless = false;    // `sim` (no window, null back ends)
};

class RunReport {
 public:
  // One finished level: zero-based index, "won" or "lost", game seconds, knives the player threw, wallet change.
  static void AddLevel(int level, std::string_view result, float duration, int knives, int coins);
  static int LevelCount();
  // The JSON array of the recorded levels.
  static const nlohmann::json& Levels();
  // Writes the array to `path`. False with a reason when the file cannot be written.
  static bool Write(const std::string& path, std::string* error);
  static void Reset();
};

}  // namespace engine
