#pragma once
// The A/B experiment flags; a player's cohorts are a bitwise OR of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spire {

enum class ABCohort : int32_t {
  Control = 0,
  NoAds = 1,
  LowerAdFrequency = 2,
  RollBack3Knives = 8,
  ContentRestructuring = 16,
  EndGameCollectibles = 32,
  AimingMechanic = 64,
  FeverCoins = 128,
  CameraV2 = 256,
  LongerLevels = 512,
  NewEndGame = 1024,
  HarderFeverMode = 2048,
  BalanceBot = 4096,
  Zoning = 8192,
  ManyBombsEndGame = 16384,
  HoldTutorial = 32768,
  EasierSculpting = 65536,
  ManyBombsFever = 131072,
  FaceAndLeaderboard = 262144,
  CombinedABs = 524288,
  NewRVs = 1048576,
  NewRVsAnd2Rocks = 2097152,
  NewRVsAndFlyingGift = 4194304,
  ForcedRV = 8388608,
};

constexpr ABCohort operator|(ABCohort a, ABCohort b) {
  return static_cast<ABCohort>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ABCohort operator&(ABCohort a, ABCohort b) {
  return static_cast<ABCohort>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ABCohort operator~(ABCohort a) { return static_cast<ABCohort>(~static_cast<int32_t>(a)); }

// "Control" for 0, else the names of the set flags in value order joined by ", "; a mask with bits that
// name no flag reads as its decimal value.
std::string ToString(ABCohort cohorts);
// The flag named `name`, ignoring letter case ("noads" -> NoAds); none for an unknown name.
std::optional<ABCohort> ParseABCohort(std::string_view name);

}  // namespace spire
