#include "platform/core/run_report.h"

#include <fstream>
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
  std::ofstream out(path, std::ios::trunc);
  if (out) out << levels.dump(2) << '\n';
  if (!out) {
    if (error) *error = "cannot write report file " + path;
    return false;
  }
  return true;
}

void RunReport::Reset() { g_levels.clear(); }

}  // namespace engine
