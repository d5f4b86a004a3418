#pragma once
// The results of a balance run: each play as `sim --report` gave it, and the table per level with the win
// rate's 95% interval (Wilson's, which stays inside 0..1 and is honest for a handful of plays).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/balance_plan.h"

namespace spire {

struct PlayResult {
  BalancePlay play;
  bool won = false;
  double duration = 0.0;  // game seconds
  int knives = 0;
  int coins = 0;
};

struct LevelRow {
  int level = 0;
  int plays = 0;
  int wins = 0;
  double winRate = 0.0;
  double winRateLow = 0.0;
  double winRateHigh = 0.0;
  double medianDuration = 0.0;
  double medianKnives = 0.0;
  double medianCoins = 0.0;
};

struct Interval {
  double low = 0.0;
  double high = 0.0;
};
// Wilson's score interval of a win rate at 95% confidence; 0..1 when there are no plays.
Interval WilsonInterval(int wins, int plays);

// One row per level that has plays, in level order.
std::vector<LevelRow> Tabulate(const std::vector<PlayResult>& results);

std::string TableCsv(const std::vector<LevelRow>& rows);
// {"run": plan, "levels": rows, "plays": results}: the plays let shards of one run be merged.
nlohmann::json TableJson(const BalancePlan& plan, const std::vector<LevelRow>& rows,
                         const std::vector<PlayResult>& results);
// Reads the run and its plays back from a balance.json text. False with a one-line reason.
bool ReadTableJson(const std::string& text, BalancePlan* plan, std::vector<PlayResult>* results, std::string* error);

// A `sim --report` of one play: exactly one level, the one played. False with a one-line reason.
bool ReadPlayReport(const std::string& text, const BalancePlay& play, PlayResult* result, std::string* error);

}  // namespace spire
