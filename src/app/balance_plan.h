#pragma once
// One balance run: every level of a range played with every seed of a range by one kind of player, and
// the share of those plays that one shard of the run plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"

namespace spire {

struct BalancePlay {
  int level = 0;
  uint64_t seed = 0;
  bool operator==(const BalancePlay&) const = default;
};

struct BalancePlan {
  int levelsFirst = 0, levelsLast = 0;
  uint64_t seedsFirst = 0, seedsLast = 0;
  std::vector<std::string> cohorts;
  std::string player = "autoplay";  // "autoplay", "hold" (holds from the start) or "taps" (a fixed rhythm)
  int shard = 1, shardCount = 1;

  static BalancePlan FromCommandLine(const CommandLine& cl);
  // The plays of this shard: the whole run's plays, level by level and seed by seed, dealt out in turn to
  // the shards, so every shard gets a like mix of short and long levels.
  std::vector<BalancePlay> ShardPlays() const;
  // True when `play` is one of ShardPlays().
  bool Holds(const BalancePlay& play) const;
  // Same levels, seeds, cohorts, player and number of shards; the shard itself may differ.
  bool SameRunAs(const BalancePlan& other) const;
  // "levels 0-29, seeds 301-330, autoplay" and the cohorts, for captions and messages.
  std::string Describe() const;

  nlohmann::json ToJson() const;
  // The "run" object of a balance.json; none with a one-line reason when it is malformed.
  static std::optional<BalancePlan> FromJson(const nlohmann::json& run, std::string* error);
};

// The input script a naive player feeds `sim --script` for a run of at most `seconds`; empty for the
// autoplayer, which plays inside the game.
std::string PlayerScript(const std::string& player, double seconds);

}  // namespace spire
