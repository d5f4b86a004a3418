/*
 * Decides which plays a balance run consists of and which of them belong to a shard. ShardPlays
 * deals them out by counting, and Holds works out the same answer for one play by arithmetic, so
 * the two must change together. ToJson and FromJson carry the plan between a shard's output and a
 * later merge, and FromJson refuses values the other methods could not work with. PlayerScript
 * turns the player's name into timed input.
 */
#include "app/balance_plan.h"

#include <cstdio>
#include <limits>

namespace spire {

namespace {
// A tap is a short press, and the rhythm leaves the knife time to land before the next.
constexpr double kTapPeriod = 0.5;
constexpr double kTapLength = 0.05;

std::string Range(uint64_t first, uint64_t last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// Type and size are tested before the elements are read, and both numbers are compared as 64-bit
// values before they are narrowed to T. A level of 5000000000 is thus refused instead of wrapping
// in an int. Negative numbers and fractions fail the unsigned test.
template <class T>
bool ReadRange(const nlohmann::json& run, const char* name, T& first, T& last, std::string* error) {
  const auto it = run.find(name);
  if (it == run.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number_unsigned() ||
      !(*it)[1].is_number_unsigned() || (*it)[0].get<uint64_t>() > (*it)[1].get<uint64_t>() ||
      (*it)[1].get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
    *error = std::string("run.") + name + ": needs [first, last] with first <= last";
    return false;
  }
  first = (*it)[0].get<T>();
  last = (*it)[1].get<T>();
  return true;
}
}  // namespace

BalancePlan BalancePlan::FromCommandLine(const CommandLine& cl) {
  BalancePlan plan;
  plan.levelsFirst = cl.levelsFirst;
  plan.levelsLast = cl.levelsLast;
  plan.seedsFirst = cl.seedsFirst;
  plan.seedsLast = cl.seedsLast;
  plan.cohorts = cl.cohorts;
  plan.player = cl.player;
  plan.shard = cl.shard;
  plan.shardCount = cl.shardCount;
  return plan;
}

std::vector<BalancePlay> BalancePlan::ShardPlays() const {
  std::vector<BalancePlay> plays;
  // Counts across levels without starting again. Levels 0-1 with seeds 1-3 in two shards have
  // places 0 to 5; shard 1 takes 0, 2 and 4, which are level 0 seeds 1 and 3 and level 1 seed 2.
  uint64_t index = 0;
  for (int level = levelsFirst; level <= levelsLast; ++level)
    for (uint64_t seed = seedsFirst;; ++seed) {
      if (index++ % shardCount == static_cast<uint64_t>(shard - 1)) plays.push_back({level, seed});
      if (seed == seedsLast) break;  // seedsLast may be the largest seed there is
    }
  return plays;
}

bool BalancePlan::Holds(const BalancePlay& play) const {
  if (play.level < levelsFirst || play.level > levelsLast || play.seed < seedsFirst || play.seed > seedsLast)
    return false;
  // The play's place in the whole run, modulo the shards, without the product that could overflow.
  const uint64_t n = static_cast<uint64_t>(shardCount);
  // Reduced before the 1 is added, because the full 64-bit seed range would wrap to zero.
  const uint64_t seedsPerLevel = ((seedsLast - seedsFirst) % n + 1) % n;
  // Both factors are below n, which fits an int, so the product fits 64 bits. In the example of
  // ShardPlays, level 1 seed 2 gives (1 * 1 + 1) % 2 = 0, which is shard 1.
  const uint64_t place = (static_cast<uint64_t>(play.level - levelsFirst) % n * seedsPerLevel +
                          (play.seed - seedsFirst) % n) % n;
  return place == static_cast<uint64_t>(shard - 1);
}

bool BalancePlan::SameRunAs(const BalancePlan& other) const {
  return levelsFirst == other.levelsFirst && levelsLast == other.levelsLast && seedsFirst == other.seedsFirst &&
         seedsLast == other.seedsLast && cohorts == other.cohorts && player == other.player &&
         shardCount == other.shardCount;
}

std::string BalancePlan::Describe() const {
  std::string text = "levels " + Range(levelsFirst, levelsLast) + ", seeds " + Range(seedsFirst, seedsLast) + ", " + player;
  // The label goes before the first name and bare commas before the rest, as in ", cohorts a,b";
  // without cohorts nothing is added.
  for (size_t i = 0; i < cohorts.size(); ++i) text += (i == 0 ? ", cohorts " : ",") + cohorts[i];
  return text;
}

nlohmann::json BalancePlan::ToJson() const {
  return {{"levels", {levelsFirst, levelsLast}}, {"seeds", {seedsFirst, seedsLast}}, {"cohorts", cohorts},
          {"player", player}, {"shard", {shard, shardCount}}};
}

std::optional<BalancePlan> BalancePlan::FromJson(const nlohmann::json& run, std::string* error) {
  BalancePlan plan;
  if (!run.is_object()) {
    *error = "run: needs an object";
    return std::nullopt;
  }
  // The shard pair [K, N] is read as a range too, since K <= N is the same rule as first <= last.
  if (!ReadRange(run, "levels", plan.levelsFirst, plan.levelsLast, error) ||
      !ReadRange(run, "seeds", plan.seedsFirst, plan.seedsLast, error) ||
      !ReadRange(run, "shard", plan.shard, plan.shardCount, error))
    return std::nullopt;
  // With K at least 1 and K <= N, N cannot be zero either, which the modulo in Holds and
  // ShardPlays relies on.
  if (plan.shard < 1) {
    *error = "run.shard: needs [K, N] with 1 <= K <= N";
    return std::nullopt;
  }
  const auto player = run.find("player");
  // Other names are refused here because PlayerScript answers them with an empty script, which the
  // runner takes to mean autoplay.
  if (player == run.end() || !player->is_string() ||
      (*player != "autoplay" && *player != "hold" && *player != "taps")) {
    *error = "run.player: needs \"autoplay\", \"hold\" or \"taps\"";
    return std::nullopt;
  }
  plan.player = player->get<std::string>();
  const auto cohorts = run.find("cohorts");
  if (cohorts == run.end() || !cohorts->is_array()) {
    *error = "run.cohorts: needs an array of names";
    return std::nullopt;
  }
  for (const nlohmann::json& cohort : *cohorts) {
    if (!cohort.is_string()) {
      *error = "run.cohorts: needs an array of names";
      return std::nullopt;
    }
    plan.cohorts.push_back(cohort.get<std::string>());
  }
  return plan;
}

std::string PlayerScript(const std::string& player, double seconds) {
  if (player != "hold" && player != "taps") return {};
  std::string script(1, '[');
  auto press = [&script](double at, const char* pointer) {
    char line[96];
    std::snprintf(line, sizeof line, "{\"at\": %.3f, \"pointer\": \"%s\", \"x\": 0.5, \"y\": 0.5}", at, pointer);
    // The script is just the opening bracket before the first entry, so that one gets no comma.
    if (script.size() > 1) script += ",\n";
    script += line;
  };
  // No "up" follows, so the press lasts for the rest of the run.
  if (player == "hold") press(0.0, "down");
  // A tap is written only if its release also falls before the end: 2 seconds give presses at 0.5,
  // 1.0 and 1.5, since the fourth would end at 2.05. Times are multiplied out, so rounding errors
  // do not add up.
  for (int tap = 1; player == "taps" && tap * kTapPeriod + kTapLength < seconds; ++tap) {
    press(tap * kTapPeriod, "down");
    press(tap * kTapPeriod + kTapLength, "up");
  }
  script += "]\n";
  return script;
}

}  // namespace spire
