/*
 * Checks that the levels collected during a run are written to a JSON file in the order they were
 * added, and that a failed write names its path. The collected levels are static, so the test
 * resets them at both ends.
 */
#include "platform/core/run_report.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::RunReport;

TEST(RunReport, WritesOneObjectPerLevelInPlayOrder) {
  RunReport::Reset();
  RunReport::AddLevel(0, "won", 31.5f, 42, 120);
  RunReport::AddLevel(1, "lost", 12.25f, 9, 0);
  std::string path = (std::filesystem::temp_directory_path() / ("report-" + std::to_string(getpid()) + ".json")).string();
  std::string error;
  ASSERT_TRUE(RunReport::Write(path, &error)) << error;
  std::ifstream in(path);
  auto report = nlohmann::json::parse(in);
  std::filesystem::remove(path);
  // Parsed values are compared, so spacing and key order do not matter. The durations 31.5 and
  // 12.25 are exact in binary, so equality holds without a tolerance.
  EXPECT_EQ(report, nlohmann::json::parse(R"([
    {"level": 0, "result": "won", "duration": 31.5, "knives": 42, "coins": 120},
    {"level": 1, "result": "lost", "duration": 12.25, "knives": 9, "coins": 0}
  ])"));
  EXPECT_FALSE(RunReport::Write("/nonexistent/folder/report.json", &error));
  EXPECT_NE(error.find("/nonexistent/folder/report.json"), std::string::npos);
  RunReport::Reset();
}

}  // namespace
