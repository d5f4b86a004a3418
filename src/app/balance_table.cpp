/*
 * Turns the plays of a balance run into a table per level and carries both through CSV and JSON.
 * Results arrive singly through ReadPlayReport or in bulk from a written table through
 * ReadTableJson; both pass the outcome fields to ReadOutcome, so a play meets the same rules on
 * either path. Tabulate groups the results into rows, which TableCsv and TableJson write out. No
 * state is kept between calls, and the readers answer a refusal with false and a reason in
 * `error`.
 */
#include "app/balance_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "platform/core/outside_text.h"

namespace spire {

namespace {
constexpr double kZ95 = 1.959963984540054;  // the normal quantile of 97.5%

// Takes the list by value so that sorting leaves the caller's order alone. The list must not be
// empty; Tabulate ensures this by making rows only for levels that have a play. An even count
// averages the middle two: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Four decimals are more than 30 plays can tell apart, and keep the file readable.
double Rounded(double value) { return std::round(value * 1e4) / 1e4; }

bool Fail(std::string* error, std::string reason) {
  *error = std::move(reason);
  return false;
}

// Goes by how the JSON number was parsed: 3 passes, while 3.0 is stored as a float and does not.
bool IsWholeNumber(const nlohmann::json& value) { return value.is_number_integer(); }

// One play as the report or the table stores it: "result", "duration", "knives", "coins".
bool ReadOutcome(const nlohmann::json& item, const std::string& where, PlayResult* result, std::string* error) {
  // Null stands for a missing field, so the checks below refuse absence and a wrong type with the
  // same reason.
  const auto field = [&](const char* name) -> const nlohmann::json* {
    auto it = item.find(name);
    return it == item.end() ? nullptr : &*it;
  };
  const nlohmann::json* outcome = field("result");
  // A value that is not a string equals neither word, so it needs no type check of its own.
  if (!outcome || (*outcome != "won" && *outcome != "lost"))
    return Fail(error, where + ".result: needs \"won\" or \"lost\"");
  const nlohmann::json* duration = field("duration");
  if (!duration || !duration->is_number() || duration->get<double>() < 0.0)
    return Fail(error, where + ".duration: needs a number of seconds from 0 up");
  for (const char* name : {"knives", "coins"}) {
    const nlohmann::json* count = field(name);
    // Compared in 64 bits before narrowing: 3000000000 is refused here instead of being squeezed
    // into an int below.
    if (!count || !IsWholeNumber(*count) || count->get<int64_t>() < INT32_MIN || count->get<int64_t>() > INT32_MAX)
      return Fail(error, where + "." + name + ": needs a whole number");
  }
  // Written only once the checks have passed, so a refused item leaves these fields as they were.
  // Indexing a const object needs the key to exist, which the loop above has established.
  result->won = *outcome == "won";
  result->duration = duration->get<double>();
  result->knives = item["knives"].get<int>();
  result->coins = item["coins"].get<int>();
  return true;
}
}  // namespace

// The centre is pulled from the observed rate toward one half, more strongly the fewer the plays.
// 8 wins of 10 give a centre of 0.717 and a half width of 0.227, so about 0.490 to 0.943; 0 of 10
// still reaches up to 0.278.
Interval WilsonInterval(int wins, int plays) {
  if (plays <= 0) return {0.0, 1.0};
  const double n = plays, p = wins / n, z2 = kZ95 * kZ95;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // With no wins or only wins an end falls exactly on 0 or 1, and rounding could carry it a hair
  // past.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::vector<LevelRow> Tabulate(const std::vector<PlayResult>& results) {
  // The map yields levels in ascending order and gains an entry only together with a play, so no
  // row divides by zero plays. The pointers refer into `results`, which must stay unchanged until
  // the rows are built.
  std::map<int, std::vector<const PlayResult*>> byLevel;
  for (const PlayResult& result : results) byLevel[result.play.level].push_back(&result);
  std::vector<LevelRow> rows;
  for (const auto& [level, plays] : byLevel) {
    LevelRow row;
    row.level = level;
    row.plays = static_cast<int>(plays.size());
    std::vector<double> durations, knives, coins;
    for (const PlayResult* play : plays) {
      row.wins += play->won;
      durations.push_back(play->duration);
      knives.push_back(play->knives);
      coins.push_back(play->coins);
    }
    row.winRate = static_cast<double>(row.wins) / row.plays;
    const Interval interval = WilsonInterval(row.wins, row.plays);
    row.winRateLow = interval.low;
    row.winRateHigh = interval.high;
    row.medianDuration = Median(durations);
    row.medianKnives = Median(knives);
    row.medianCoins = Median(coins);
    rows.push_back(row);
  }
  return rows;
}

std::string TableCsv(const std::vector<LevelRow>& rows) {
  std::string csv = "level,plays,wins,win_rate,win_rate_low,win_rate_high,median_duration,median_knives,median_coins\n";
  for (const LevelRow& row : rows) {
    char line[256];
    // The median of whole numbers ends in .0 or .5, so one decimal loses nothing for knives and
    // coins.
    std::snprintf(line, sizeof line, "%d,%d,%d,%.4f,%.4f,%.4f,%.2f,%.1f,%.1f\n", row.level, row.plays, row.wins,
                  row.winRate, row.winRateLow, row.winRateHigh, row.medianDuration, row.medianKnives, row.medianCoins);
    csv += line;
  }
  return csv;
}

nlohmann::json TableJson(const BalancePlan& plan, const std::vector<LevelRow>& rows,
                         const std::vector<PlayResult>& results) {
  nlohmann::json levels = nlohmann::json::array();
  for (const LevelRow& row : rows)
    levels.push_back({{"level", row.level}, {"plays", row.plays}, {"wins", row.wins},
                      {"win_rate", Rounded(row.winRate)},
                      {"win_rate_interval", {Rounded(row.winRateLow), Rounded(row.winRateHigh)}},
                      {"median_duration", Rounded(row.medianDuration)}, {"median_knives", row.medianKnives},
                      {"median_coins", row.medianCoins}});
  // Made an array up front so that a run without results writes [] and not null, which
  // ReadTableJson would refuse.
  nlohmann::json plays = nlohmann::json::array();
  for (const PlayResult& result : results)
    plays.push_back({{"level", result.play.level}, {"seed", result.play.seed},
                     {"result", result.won ? "won" : "lost"}, {"duration", result.duration},
                     {"knives", result.knives}, {"coins", result.coins}});
  return {{"run", plan.ToJson()}, {"levels", levels}, {"plays", plays}};
}

// The "levels" rows are not read back; Tabulate can rebuild them from the plays. On failure `plan`
// keeps its value, but `results` may already hold the plays that came before the bad one.
bool ReadTableJson(const std::string& text, BalancePlan* plan, std::vector<PlayResult>* results, std::string* error) {
  engine::JsonError jsonError;
  std::optional<nlohmann::json> document = engine::ParseOutsideJson(text, &jsonError);
  if (!document) return Fail(error, jsonError.Describe());
  if (!document->is_object() || !document->contains("run")) return Fail(error, "run: missing");
  std::optional<BalancePlan> read = BalancePlan::FromJson((*document)["run"], error);
  if (!read) return false;
  const auto plays = document->find("plays");
  if (plays == document->end() || !plays->is_array()) return Fail(error, "plays: needs an array");
  // Level and seed together identify a play. The same pair twice would weigh double in the win
  // rate and the medians.
  std::set<std::pair<int, uint64_t>> seen;
  results->clear();
  for (size_t i = 0; i < plays->size(); ++i) {
    const nlohmann::json& item = (*plays)[i];
    const std::string where = "plays[" + std::to_string(i) + "]";
    if (!item.is_object()) return Fail(error, where + ": needs an object");
    const auto level = item.find("level"), seed = item.find("seed");
    // The parser stores a non-negative integer as unsigned, so the seed test refuses negatives yet
    // keeps the full 64-bit range.
    if (level == item.end() || !level->is_number_integer() || seed == item.end() || !seed->is_number_unsigned() ||
        level->get<int64_t>() < 0 || level->get<int64_t>() > INT32_MAX)
      return Fail(error, where + ": needs a \"level\" and a \"seed\"");
    PlayResult result;
    result.play = {level->get<int>(), seed->get<uint64_t>()};
    if (!read->Holds(result.play))
      return Fail(error, where + ": level " + std::to_string(result.play.level) + " seed " +
                             std::to_string(result.play.seed) + " is not a play of this shard");
    if (!seen.insert({result.play.level, result.play.seed}).second)
      return Fail(error, where + ": level " + std::to_string(result.play.level) + " seed " +
                             std::to_string(result.play.seed) + " is given twice");
    if (!ReadOutcome(item, where, &result, error)) return false;
    results->push_back(result);
  }
  *plan = *read;
  return true;
}

bool ReadPlayReport(const std::string& text, const BalancePlay& play, PlayResult* result, std::string* error) {
  engine::JsonError jsonError;
  std::optional<nlohmann::json> report = engine::ParseOutsideJson(text, &jsonError);
  if (!report) return Fail(error, "report: " + jsonError.Describe());
  if (!report->is_array() || report->size() != 1 || !(*report)[0].is_object())
    return Fail(error, "report: needs exactly one level");
  const nlohmann::json& item = (*report)[0];
  const auto level = item.find("level");
  if (level == item.end() || !level->is_number_integer() || level->get<int64_t>() != play.level)
    return Fail(error, "report: played another level than " + std::to_string(play.level));
  // The seed is taken from the request, as the report is only checked for its level.
  result->play = play;
  return ReadOutcome(item, "report[0]", result, error);
}

}  // namespace spire
