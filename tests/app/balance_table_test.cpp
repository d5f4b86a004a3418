// The balance run's bookkeeping: the shards deal out the run, the table and its interval, and reading
// back shard tables and play reports that may be damaged.
#include <gtest/gtest.h>

#include <set>

#include "app/balance_chart.h"
#include "app/balance_plan.h"
#include "app/balance_table.h"
#include "app/input_script.h"

namespace {

using spire::BalancePlan;
using spire::BalancePlay;
using spire::PlayResult;

// Both ends of each range are included: levels 5 to 29 and seeds 301 to 330 are 25 * 30 = 750
// plays. By default the plan is the whole run, as shard 1 of 1.
BalancePlan Plan(int levelsFirst, int levelsLast, uint64_t seedsFirst, uint64_t seedsLast, int shard = 1,
                 int shardCount = 1) {
  BalancePlan plan;
  plan.levelsFirst = levelsFirst;
  plan.levelsLast = levelsLast;
  plan.seedsFirst = seedsFirst;
  plan.seedsLast = seedsLast;
  plan.shard = shard;
  plan.shardCount = shardCount;
  return plan;
}

// For several shard counts, the plays of all shards together must be the whole run without
// repeats, and Holds must agree with ShardPlays about who owns a play.
TEST(BalancePlan, ShardsDealOutEveryPlayOnceAndKnowTheirOwn) {
  struct Case {
    BalancePlan run;
    size_t plays;
  };
  const Case cases[] = {
      {Plan(5, 29, 301, 330), 750},
      {Plan(3, 3, 7, 7), 1},
      // The last seeds there are: counting must stop without wrapping around.
      {Plan(0, 1, UINT64_MAX - 2, UINT64_MAX), 6},
  };
  for (const Case& c : cases) {
    // 800 shards are more than the plays of any case, so some shards are empty; their sizes are
    // then 0 and 1, which still counts as even.
    for (int shards : {1, 2, 7, 800}) {
      std::set<std::pair<int, uint64_t>> all;
      // The extremes start at the wrong ends so that the first shard replaces both.
      size_t smallest = SIZE_MAX, largest = 0;
      for (int shard = 1; shard <= shards; ++shard) {
        BalancePlan plan = c.run;
        plan.shard = shard;
        plan.shardCount = shards;
        const std::vector<BalancePlay> plays = plan.ShardPlays();
        smallest = std::min(smallest, plays.size());
        largest = std::max(largest, plays.size());
        for (const BalancePlay& play : plays) {
          // insert reports false when the pair is already in the set, which means an earlier
          // shard, or this one, has dealt it before.
          EXPECT_TRUE(all.insert({play.level, play.seed}).second) << "dealt twice";
          EXPECT_TRUE(plan.Holds(play));
          BalancePlan next = plan;
          // The neighbour wraps around: of 7 shards, 7 % 7 + 1 = 1 follows the last. With a single
          // shard the neighbour is the shard itself, the one case in which it may hold the play.
          next.shard = shard % shards + 1;
          EXPECT_EQ(next.Holds(play), shards == 1) << "held by two shards";
        }
      }
      EXPECT_EQ(all.size(), c.plays) << shards << " shards";
      EXPECT_LE(largest - smallest, 1u) << "shards get even shares";
    }
  }
  // Plays outside the run belong to no shard: level 4 lies just below the first level and seed 331
  // just above the last seed.
  EXPECT_FALSE(Plan(5, 29, 301, 330).Holds({4, 301}));
  EXPECT_FALSE(Plan(5, 29, 301, 330).Holds({5, 331}));
}

TEST(BalanceTable, WinRateIntervalIsWilsons) {
  struct Case {
    int wins, plays;
    double low, high;
  };
  // At 0 or all wins the interval must stay within 0 to 1 and yet not shrink to a point: 10 losses
  // in 10 plays still allow a win rate of 0.2775. Without plays nothing is known, so the interval
  // is the full range, with no division by zero.
  const Case cases[] = {
      {30, 30, 0.8865, 1.0}, {15, 30, 0.3315, 0.6685}, {0, 10, 0.0, 0.2775},
      {35, 42, 0.6940, 0.9168}, {1, 1, 0.2065, 1.0}, {0, 0, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    spire::Interval interval = spire::WilsonInterval(c.wins, c.plays);
    EXPECT_NEAR(interval.low, c.low, 1e-4) << c.wins << "/" << c.plays;
    EXPECT_NEAR(interval.high, c.high, 1e-4) << c.wins << "/" << c.plays;
  }
}

TEST(BalanceTable, RowsPerLevelWithMedians) {
  // Out of order, as the children finish; level 2 has an even number of plays.
  const std::vector<PlayResult> results = {
      {{2, 1}, true, 10.0, 20, 5}, {{1, 1}, false, 30.0, 41, 0}, {{2, 2}, false, 14.0, 30, 0},
      {{1, 2}, true, 12.0, 25, 9}, {{1, 3}, true, 18.0, 27, 3},
  };
  // Tabulate has to group by level and sort by itself. Lost plays count in the medians too: level
  // 1 lasted 30, 12 and 18 seconds, so its median is 18, and the two plays of level 2 give (10 +
  // 14) / 2 = 12.
  const std::vector<spire::LevelRow> rows = spire::Tabulate(results);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].level, 1);
  EXPECT_EQ(rows[0].plays, 3);
  EXPECT_EQ(rows[0].wins, 2);
  EXPECT_NEAR(rows[0].winRate, 2.0 / 3.0, 1e-12);
  EXPECT_EQ(rows[0].medianDuration, 18.0);
  EXPECT_EQ(rows[0].medianKnives, 27.0);
  EXPECT_EQ(rows[0].medianCoins, 3.0);
  EXPECT_EQ(rows[1].medianDuration, 12.0);
  EXPECT_EQ(rows[1].medianKnives, 25.0);
  // The mean of 5 and 0 coins: a median of whole numbers needn't be whole, so it must not be cut
  // to an integer.
  EXPECT_EQ(rows[1].medianCoins, 2.5);
  // Fixed decimals keep the files of equal runs equal byte for byte: four for rates, two for
  // durations and one for knives and coins.
  EXPECT_EQ(spire::TableCsv(rows),
            "level,plays,wins,win_rate,win_rate_low,win_rate_high,median_duration,median_knives,median_coins\n"
            "1,3,2,0.6667,0.2077,0.9385,18.00,27.0,3.0\n"
            "2,2,1,0.5000,0.0945,0.9055,12.00,25.0,2.5\n");
}

TEST(BalanceTable, ShardTableReadsBackAsWritten) {
  // Three levels times four seeds are 12 plays, so shard 2 of 3 holds four of them.
  BalancePlan plan = Plan(0, 2, 10, 13, 2, 3);
  plan.cohorts = {"LongerLevels"};
  plan.player = "taps";
  std::vector<PlayResult> results;
  for (const BalancePlay& play : plan.ShardPlays())
    results.push_back({play, play.seed % 2 == 0, 10.5 + play.level, 30 + play.level, -2});
  const std::string text = spire::TableJson(plan, spire::Tabulate(results), results).dump(1);
  BalancePlan read;
  std::vector<PlayResult> readResults;
  std::string error;
  ASSERT_TRUE(spire::ReadTableJson(text, &read, &readResults, &error)) << error;
  EXPECT_TRUE(read.SameRunAs(plan));
  // Checked on its own, so that the test doesn't depend on whether SameRunAs looks at the shard
  // number.
  EXPECT_EQ(read.shard, 2);
  // The loop below indexes both lists, so a difference in length has to end the test here.
  ASSERT_EQ(readResults.size(), results.size());
  for (size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(readResults[i].play, results[i].play);
    EXPECT_EQ(readResults[i].won, results[i].won);
    // Halves such as 10.5 are exact in binary, and the number written to JSON must read back as
    // the same double.
    EXPECT_EQ(readResults[i].duration, results[i].duration);
    EXPECT_EQ(readResults[i].coins, -2);
  }
}

TEST(BalanceTable, DamagedShardTableIsRefusedWithItsReason) {
  // This header is valid and belongs to shard 1 of 2, which holds two of the four plays; the cases
  // built with it can fail only through their plays.
  const std::string run = R"("run": {"levels": [0, 1], "seeds": [5, 6], "cohorts": [], "player": "hold", "shard": [1, 2]})";
  auto table = [&](const std::string& plays) { return "{" + run + ", \"plays\": [" + plays + "]}"; };
  // Valid by itself, so giving it twice leaves the repeat as the only thing to refuse.
  const std::string play = R"({"level": 0, "seed": 5, "result": "won", "duration": 3.5, "knives": 9, "coins": 0})";
  struct Case {
    std::string text;
    const char* reason;
  };
  // The reasons name the place of the damage, with plays counted from 0: of two equal plays the
  // second, plays[1], is blamed. Seed -5 must be refused as it stands, since turned into an
  // unsigned number it would become a huge seed.
  const Case cases[] = {
      {"{\"run\": ", "syntax"},
      {"[]", "run: missing"},
      {R"({"run": {"levels": [1, 0], "seeds": [5, 6], "cohorts": [], "player": "hold", "shard": [1, 1]}, "plays": []})",
       "run.levels: needs [first, last]"},
      {R"({"run": {"levels": [0, 1], "seeds": [5, 6], "cohorts": [], "player": "hold", "shard": [3, 2]}, "plays": []})",
       "run.shard"},
      {R"({"run": {"levels": [0, 1], "seeds": [5, 6], "cohorts": [], "player": "mash", "shard": [1, 1]}, "plays": []})",
       "run.player"},
      {R"({"run": {"levels": [0, 1], "seeds": [5, 6], "cohorts": [7], "player": "hold", "shard": [1, 1]}, "plays": []})",
       "run.cohorts"},
      {"{" + run + "}", "plays: needs an array"},
      {table(play + "," + play), "plays[1]: level 0 seed 5 is given twice"},
      // Level 0 seed 6 is the second play of the run: the other shard's.
      {table(R"({"level": 0, "seed": 6, "result": "won", "duration": 1, "knives": 1, "coins": 0})"),
       "plays[0]: level 0 seed 6 is not a play of this shard"},
      {table(R"({"level": 3, "seed": 5, "result": "won", "duration": 1, "knives": 1, "coins": 0})"), "not a play"},
      {table(R"({"level": 0, "seed": 5, "result": "draw", "duration": 1, "knives": 1, "coins": 0})"),
       "plays[0].result: needs \"won\" or \"lost\""},
      {table(R"({"level": 0, "seed": 5, "result": "won", "duration": -1, "knives": 1, "coins": 0})"),
       "plays[0].duration"},
      {table(R"({"level": 0, "seed": 5, "result": "won", "duration": 1, "knives": 1.5, "coins": 0})"),
       "plays[0].knives: needs a whole number"},
      {table(R"({"level": 0, "seed": -5, "result": "won", "duration": 1, "knives": 1, "coins": 0})"),
       "plays[0]: needs a \"level\" and a \"seed\""},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left from the case before can't pass for this one.
    BalancePlan plan;
    std::vector<PlayResult> results;
    std::string error;
    EXPECT_FALSE(spire::ReadTableJson(c.text, &plan, &results, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error;
  }
}

TEST(BalanceTable, PlayReportMustBeTheOneLevelPlayed) {
  PlayResult result;
  std::string error;
  // The report names its level but not its seed, so the play is handed in by the caller: the level
  // is checked against it, and the seed is taken from it.
  ASSERT_TRUE(spire::ReadPlayReport(R"([{"coins": 4, "duration": 11.25, "knives": 25, "level": 10, "result": "lost"}])",
                                    {10, 301}, &result, &error))
      << error;
  EXPECT_FALSE(result.won);
  EXPECT_EQ(result.knives, 25);
  EXPECT_EQ(result.play, (BalancePlay{10, 301}));
  // A sim told to play one level must report just that one, so an empty list and a second entry
  // are both refused, even when the first entry is good.
  const std::pair<const char*, const char*> bad[] = {
      {"[]", "exactly one level"},
      {R"([{"coins": 4, "duration": 1, "knives": 2, "level": 11, "result": "won"}])", "another level than 10"},
      {R"([{"coins": 4, "duration": 1, "knives": 2, "level": 10, "result": "won"}, {}])", "exactly one level"},
      {R"([{"coins": 4, "knives": 2, "level": 10, "result": "won"}])", "duration"},
      {"[{", "report: "},
  };
  for (const auto& [text, reason] : bad) {
    EXPECT_FALSE(spire::ReadPlayReport(text, {10, 301}, &result, &error)) << text;
    // The error string is shared by the cases, so each refusal has to write its own reason.
    EXPECT_NE(error.find(reason), std::string::npos) << "got: " << error;
  }
}

TEST(BalancePlan, NaivePlayersAreScriptsTheGameReads) {
  struct Case {
    const char* player;
    size_t entries;
  };
  // A minute: hold presses once; taps press and release twice a second (the last tap would end too late).
  const Case cases[] = {{"hold", 1}, {"taps", 2 * 119}, {"autoplay", 0}};
  for (const Case& c : cases) {
    const std::string text = spire::PlayerScript(c.player, 60.0);
    // The empty text has to be handled before the parser, which throws on empty input.
    if (c.entries == 0) {
      EXPECT_TRUE(text.empty());
      continue;
    }
    spire::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(nlohmann::json::parse(text), &error)) << c.player << ": " << error;
    EXPECT_EQ(script.size(), c.entries) << c.player;
  }
}

TEST(BalanceChart, TargetFallsFromSureWinsToFourInTen) {
  // The target stays at 1 up to level 4, then falls by 0.024 a level until 29, and stays there:
  // level 17 gives 1 - 13 * 0.024 = 0.688 and level 29 gives 1 - 25 * 0.024 = 0.4.
  const std::pair<int, double> points[] = {{0, 1.0}, {4, 1.0}, {5, 0.976}, {17, 0.688}, {29, 0.4}, {40, 0.4}};
  for (const auto& [level, rate] : points) EXPECT_NEAR(spire::TargetWinRate(level), rate, 1e-9) << level;
}

}  // namespace
