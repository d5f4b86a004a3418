#include "platform/core/run_report.h"

#include <fstream>

namespace engine {

namespace {
nlohmann::json g_levels = nlohmann::json::array();
}

void RunReport::AddLevel(int level, std::string_view result, float duration, int knives, int coins) {
  g_levels.push_back({{"level", level},
                      {"result", std::string(result)},
                      {"duration", duration},
                      {"knives", knives},
                      {"coins", coins}});
}

int RunReport::LevelCount() { return static_cast<int>(g_levels.size()); }

const nlohmann::json& RunReport::Levels() { return g_levels; }

bool RunReport::Write(const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::trunc);
  if (out) out << g_levels.dump(2) << '\n';
  if (!out) {
    if (error) *error = "cannot write report file " + path;
    return false;
  }
  return true;
}

void RunReport::Reset() { g_levels = nlohmann::json::array(); }

}  // namespace engine
