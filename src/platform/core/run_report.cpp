#include "platform/core/run_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Kept small: a long sim adds one per level and must not grow by much.
struct LevelRecord {
  int level;
  std::string result;
  float duration;
  int knives;
  int coins;
};

std::vector<LevelRecord> g_levels;

}  // namespace

void RunReport::AddLevel(int level, std::string_view result, float duration, int knives, int coins) {
  g_levels.push_back({level, std::string(result), duration, knives, coins});
}

int RunReport::LevelCount() { return static_cast<int>(g_levels.size()); }

bool RunReport::Write(const std::string& path, std::string* error) {
  nlohmann::json levels = nlohmann::json::array();
  for (const LevelRecord& r : g_levels)
    levels.push_back({{"level", r.level},
                      {"result", r.result},
                      {"duration", r.duration},
                      {"knives", r.knives},
                      {"coins", r.coins}});
  std::string text = levels.dump(2) + '\n';
  std::FILE* file = std::fopen(path.c_str(), "w");
  // The close is checked too: a full disk refuses the buffered text only then.
  bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file && std::fclose(file) != 0) written = false;
  if (!written && error) *error = "cannot write report file " + path + ": " + std::strerror(errno);
  return written;
}

void RunReport::Reset() { g_levels.clear(); }

}  // namespace engine
