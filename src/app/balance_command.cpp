/*
 * Runs the two balance commands and returns their exit status. RunBalance turns the command line
 * into a plan, has BalanceRunner play this shard's plays in child processes, and writes the table.
 * RunBalanceMerge reads the balance.json of each shard, checks that together they make up exactly
 * one run, and pools their plays. Both end in WriteOutputs, so merged rows are tabulated afresh
 * from single plays, not averaged from the shards' rows.
 */
#include "app/balance_command.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/balance_chart.h"
#include "app/balance_runner.h"
#include "app/balance_table.h"
#include "platform/core/data_folder.h"
#include "platform/core/outside_text.h"
#include "platform/core/run_options.h"

namespace spire {

namespace fs = std::filesystem;

namespace {
constexpr int kRunFailed = 1;
constexpr size_t kFailuresShown = 5;

// Reports and yields the exit status together, so a caller can leave with one return.
int Fail(const std::string& reason) {
  std::fprintf(stderr, "spiredash: %s\n", reason.c_str());
  return kRunFailed;
}

// The cores this process may run on, which taskset and container limits narrow.
int CoreCount() {
  cpu_set_t cpus;
  // The call fails where the machine has more processors than cpu_set_t can hold; the count of
  // online processors then stands in. Both results are kept at 1 or more.
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
  return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}

std::string OwnExecutable() {
  std::error_code ec;
  // The link is resolved to a real path for the children's command line. If that fails the link
  // itself still works, since a new child runs the same binary until it executes another.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("/proc/self/exe") : self.string();
}

// Written beside and renamed over, so an earlier table is never replaced by half a file.
bool WriteWhole(const fs::path& path, const std::string& text, std::string* error) {
  const fs::path partial = path.string() + ".partial";
  {
    // The inner block closes the stream before the rename. The partial file lies in the same
    // folder, so the rename stays on one file system and swaps the file in one step.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Small texts may sit in the stream's buffer until now, so a full disk can first show at this
    // flush.
    if (!out.flush()) {
      *error = "cannot write " + path.string();
      std::error_code ec;
      fs::remove(partial, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(partial, path, ec);
  if (ec) *error = "cannot write " + path.string() + ": " + ec.message();
  return !ec;
}

bool WriteOutputs(const fs::path& folder, const BalancePlan& plan, const std::vector<PlayResult>& results,
                  std::string* error) {
  // Tabulated once, so the three files agree. Writing stops at the first failure, and files
  // already renamed into place stay.
  const std::vector<LevelRow> rows = Tabulate(results);
  return WriteWhole(folder / "balance.csv", TableCsv(rows), error) &&
         WriteWhole(folder / "balance.json", TableJson(plan, rows, results).dump(1) + "\n", error) &&
         WriteWhole(folder / "balance.svg", BalanceChart(plan, rows), error);
}

bool PrepareOutFolder(const std::string& folder, std::string* error) {
  return engine::DataFolder::Create(fs::absolute(folder).lexically_normal().string(), error);
}
}  // namespace

int RunBalance(const CommandLine& cl) {
  const BalancePlan plan = BalancePlan::FromCommandLine(cl);
  std::string error;
  // Before any play, so a folder that cannot be made costs no time.
  if (!PrepareOutFolder(cl.outDir, &error)) return Fail(error);
  // The children save at every level end; waiting for the disk there would only slow the run.
  engine::RunOptions::headless = true;
  // Can be empty: a run of 2 plays in 3 shards leaves none for shard 3. The upper bound for jobs
  // is therefore held at 1, as clamp needs low <= high.
  const std::vector<BalancePlay> plays = plan.ShardPlays();
  // No more processes than plays.
  const int jobs = static_cast<int>(std::clamp<size_t>(cl.jobs ? cl.jobs : CoreCount(), 1, std::max<size_t>(plays.size(), 1)));
  const auto start = std::chrono::steady_clock::now();
  std::vector<PlayResult> results;
  std::vector<BalanceRunner::Failure> failures;
  BalanceRunner runner(OwnExecutable(), plan, jobs);
  // False means the run as a whole broke off. Single plays that failed come back in `failures` and
  // do not stop the others.
  if (!runner.Run(plays, &results, &failures, &error)) return Fail(error);
  for (size_t i = 0; i < failures.size() && i < kFailuresShown; ++i)
    std::fprintf(stderr, "spiredash: level %d seed %llu failed: %s\n", failures[i].play.level,
                 static_cast<unsigned long long>(failures[i].play.seed), failures[i].reason.c_str());
  // A table of nothing would only replace an earlier one.
  if (results.empty() && !plays.empty()) return Fail("no play finished; nothing written");
  if (!WriteOutputs(cl.outDir, plan, results, &error)) return Fail(error);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu %s of %s in %.1f s, %d at a time; wrote %s/balance.{csv,json,svg}\n", results.size(),
              results.size() == 1 ? "play" : "plays", plan.Describe().c_str(), seconds, jobs, cl.outDir.c_str());
  // The files are already written by now; the failing status tells a calling script that the table
  // lacks some plays.
  if (failures.empty()) return 0;
  return Fail(std::to_string(failures.size()) + " of " + std::to_string(plays.size()) +
              " plays failed and are not in the table");
}

int RunBalanceMerge(const CommandLine& cl) {
  // Empty until the first folder is read; after that it holds the last accepted plan, which the
  // next one must match.
  std::optional<BalancePlan> run;
  std::set<int> shards;
  std::vector<PlayResult> results;
  for (const std::string& folder : cl.mergeDirs) {
    const std::string path = (fs::path(folder) / "balance.json").string();
    const engine::OutsideFile file = engine::ReadOutsideFile(path);
    if (file.status != engine::OutsideFile::Status::Read)
      return Fail(path + ": " + (file.status == engine::OutsideFile::Status::Missing ? "missing" : file.reason));
    BalancePlan plan;
    std::vector<PlayResult> plays;
    std::string error;
    if (!ReadTableJson(file.text, &plan, &plays, &error)) return Fail(path + ": " + engine::OneLine(error));
    // The shard number may differ but the shard count may not: 1/4 goes with 2/4, not with 2/3,
    // whose plays were dealt out differently.
    if (run && !plan.SameRunAs(*run))
      return Fail(path + ": is a shard of another run (" + plan.Describe() + " in " +
                  std::to_string(plan.shardCount) + " shards, not " + run->Describe() + " in " +
                  std::to_string(run->shardCount) + ")");
    // A shard given twice would count its plays twice and make the intervals too narrow.
    if (!shards.insert(plan.shard).second)
      return Fail(path + ": shard " + std::to_string(plan.shard) + "/" + std::to_string(plan.shardCount) +
                  " is given twice");
    run = plan;
    results.insert(results.end(), plays.begin(), plays.end());
  }
  // Every number from 1 to the count must be present; together with the duplicate check this
  // leaves each shard exactly once.
  for (int shard = 1; shard <= run->shardCount; ++shard)
    if (!shards.contains(shard))
      return Fail("shard " + std::to_string(shard) + "/" + std::to_string(run->shardCount) +
                  " is missing; merge needs every shard of the run");
  // The pooled plays are the whole run, so the plan is written as shard 1/1, the same as for a run
  // that was not split.
  BalancePlan merged = *run;
  merged.shard = merged.shardCount = 1;
  // Neighbouring seeds come from different shards; sorting restores the level and seed order in
  // which BalanceRunner returns its results.
  std::sort(results.begin(), results.end(), [](const PlayResult& a, const PlayResult& b) {
    return std::tie(a.play.level, a.play.seed) < std::tie(b.play.level, b.play.seed);
  });
  std::string error;
  if (!PrepareOutFolder(cl.outDir, &error) || !WriteOutputs(cl.outDir, merged, results, &error)) return Fail(error);
  std::printf("%zu plays of %s from %zu shards; wrote %s/balance.{csv,json,svg}\n", results.size(),
              merged.Describe().c_str(), shards.size(), cl.outDir.c_str());
  return 0;
}

}  // namespace spire
