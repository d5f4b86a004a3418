#include "platform/core/trace.h"

#include <cstdio>

#include "platform/scene/time.h"

namespace engine::Trace {

namespace {
std::FILE* g_file = nullptr;
}

bool Open(const std::string& path, std::string* error) {
  Close();
  g_file = std::fopen(path.c_str(), "w");
  if (!g_file && error) *error = "cannot write trace file " + path;
  return g_file != nullptr;
}

void Close() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

bool IsOpen() { return g_file != nullptr; }

void Emit(std::string_view kind, const nlohmann::json& fields) {
  if (!g_file) return;
  nlohmann::json line = {{"f", Time::frameCount}, {"t", Time::time}, {"rt", Time::realtimeSinceStartup},
                         {"ev", std::string(kind)}};
  if (fields.is_object()) line.update(fields);
  std::string text = line.dump();
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), g_file);
}

}  // namespace engine::Trace
