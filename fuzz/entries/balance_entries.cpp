// The balance tool's texts: a shard's balance.json that `balance --merge` reads, and the `sim --report` of
// one play that the runner reads from its child.
#include "app/balance_table.h"
#include "entries/fuzz_input.h"

namespace spire::fuzz {

// A table that reads is written as the tool writes it and read again: the same run and the same plays.
void FuzzBalanceTable(Bytes data) {
  BalancePlan plan;
  std::vector<PlayResult> results;
  std::string error;
  if (!ReadTableJson(std::string(AsText(data)), &plan, &results, &error)) {
    RequireOneLineReason(error);
    return;
  }
  const std::vector<LevelRow> rows = Tabulate(results);
  for (const LevelRow& row : rows)
    Require(row.winRateLow >= 0.0 && row.winRateLow <= row.winRate && row.winRate <= row.winRateHigh &&
                row.winRateHigh <= 1.0,
            "a win rate lies in its interval inside 0..1");
  BalancePlan again;
  std::vector<PlayResult> againResults;
  Require(ReadTableJson(TableJson(plan, rows, results).dump(), &again, &againResults, &error),
          "a written table reads back", error);
  Require(again.SameRunAs(plan) && again.shard == plan.shard && againResults.size() == results.size(),
          "a written table reads back as the same run");
}

void FuzzBalanceReport(Bytes data) {
  const BalancePlay play{3, 301};
  PlayResult result;
  std::string error;
  if (!ReadPlayReport(std::string(AsText(data)), play, &result, &error)) {
    RequireOneLineReason(error);
    return;
  }
  Require(result.play == play && result.duration >= 0.0, "a report is of the play asked for");
}

}  // namespace spire::fuzz
