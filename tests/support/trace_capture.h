#pragma once
// Records the trace of a test into a temporary file and reads the events back as JSON.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/trace.h"

namespace testing_support {

class TraceCapture {
 public:
  TraceCapture() : _path(MakePath()) { engine::Trace::Open(_path); }
  ~TraceCapture() {
    engine::Trace::Close();
    std::remove(_path.c_str());
  }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  // Every event of kind `ev`. Closes the trace: read once the test has done its work.
  std::vector<nlohmann::json> Events(const std::string& ev) {
    engine::Trace::Close();
    std::vector<nlohmann::json> found;
    std::ifstream in(_path);
    for (std::string line; std::getline(in, line);) {
      auto event = nlohmann::json::parse(line);
      if (event.value("ev", "") == ev) found.push_back(std::move(event));
    }
    return found;
  }

 private:
  static std::string MakePath() {
    char name[] = "/tmp/spire_trace_XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return name;
  }
  std::string _path;
};

}  // namespace testing_support
