// Seeded autoplayed races: the same command gives the same run, and a fresh install plays without crashing.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "spiredash_fixture.h"

namespace {

using testing_support::ReadFile;
using testing_support::Result;
using Spiredash = testing_support::Spiredash;
namespace fs = std::filesystem;

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

size_t FirstDifferentLine(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  size_t line = 1;
  while (std::getline(sa, la) && std::getline(sb, lb) && la == lb) ++line;
  return line;
}

TEST_F(Spiredash, SeededAutoplayedRaceHashesTheSameTwice) {
  std::string traces[2], reports[2];
  for (int run = 0; run < 2; ++run) {
    // Each run starts from a fresh data folder, as progress is stored there.
    fs::path data = _dir / ("data" + std::to_string(run));
    fs::path trace = _dir / ("trace" + std::to_string(run) + ".jsonl");
    fs::path report = _dir / ("report" + std::to_string(run) + ".json");
    Result r = Run({"sim", "--autoplay", "--seed", "1234", "--seconds", "30", "--data-dir", data.string(), "--trace",
                    trace.string(), "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    traces[run] = ReadFile(trace);
    reports[run] = ReadFile(report);
  }
  // A run that did nothing would hash the same too.
  ASSERT_NE(traces[0].find("\"ev\":\"knife.throw\""), std::string::npos);
  ASSERT_FALSE(nlohmann::json::parse(reports[0]).empty());
  EXPECT_EQ(Fnv1a(traces[0]), Fnv1a(traces[1])) << "first different line " << FirstDifferentLine(traces[0], traces[1]);
  EXPECT_EQ(reports[0], reports[1]);
}

TEST_F(Spiredash, ReportedCoinsOfAWonLevelAreTheWholeWalletChange) {
  // The second level is one the autoplayer wins; this cohort pays finish coins, still flying at the win.
  ASSERT_EQ(Prefs({"set", "CurrentLevelTransform", "int", "1"}).status, 0);
  fs::path report = _dir / "report.json";
  fs::path trace = _dir / "trace.jsonl";
  Result r = Run({"sim", "--autoplay", "--seed", "5", "--levels", "1", "--cohorts", "ContentRestructuring",
                  "--data-dir", _data.string(), "--report", report.string(), "--trace", trace.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json rows = nlohmann::json::parse(ReadFile(report));
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0]["result"], "won");
  Result wallet = Prefs({"get", "Coins"});
  ASSERT_EQ(wallet.status, 0) << wallet.err;
  int coins = rows[0]["coins"];
  EXPECT_GT(coins, 0);
  EXPECT_EQ(coins, static_cast<int>(std::lround(std::stod(wallet.out))));  // a fresh wallet starts empty
  // The race time stops at the win, not when the next level is chosen.
  double start = -1.0, win = -1.0;
  for (const nlohmann::json& line : Trace(trace)) {
    if (line["ev"] == "level.start") start = line["t"];
    if (line["ev"] == "level.complete") win = line["t"];
  }
  ASSERT_GE(start, 0.0);
  ASSERT_GT(win, start);
  EXPECT_NEAR(rows[0]["duration"].get<double>(), win - start, 0.02);
}

TEST_F(Spiredash, MinuteOfAutoplayOnAFreshDataFolderStartsALevelAndThrows) {
  // The default data folder, as a first start on a new machine finds it: absent.
  fs::path xdg = _dir / "xdg";
  const char* previous = std::getenv("XDG_DATA_HOME");
  std::string kept = previous ? previous : "";
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  fs::path trace = _dir / "t.jsonl";
  Result r = Run({"sim", "--autoplay", "--seconds", "60", "--trace", trace.string()});
  previous ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(r.status, 0) << r.err;
  fs::path data = xdg / "spiredash";
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));

  int starts = 0, throws = 0, lastFrame = 0;
  bool firstLevelStarted = false;
  for (const nlohmann::json& line : Trace(trace)) {
    lastFrame = line["f"];
    if (line["ev"] == "level.start") {
      firstLevelStarted |= starts == 0 && line["level"] == 0;
      ++starts;
    }
    if (line["ev"] == "knife.throw" && line["yours"] == true && line["initial"] == false) ++throws;
  }
  EXPECT_TRUE(firstLevelStarted);
  EXPECT_GE(starts, 1);
  EXPECT_GE(throws, 5);
  EXPECT_EQ(lastFrame, 60 * 60);  // ran the whole minute
}

}  // namespace
