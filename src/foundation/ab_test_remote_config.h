#pragma once
// The publisher's remote record from which the cohort mask is built: one boolean per cohort name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace spire {

// One field of a record, as the cohort parser walks it: name, type text and, for booleans, the value.
struct RemoteConfigField {
  std::string_view name;
  std::string_view typeName;
  std::optional<bool> boolValue;  // none for fields that are not boolean
};

struct ABTestRemoteConfig {
  std::string DebugString = "Default";
  bool NoAds = false;
  bool LowerAdFrequency = false;
  bool RollBack3Knives = false;
  bool ContentRestructuring = false;
  bool EndGameCollectibles = false;
  bool AimingMechanic = false;
  bool FeverCoins = false;
  bool CameraV2 = false;
  bool LongerLevels = false;
  bool NewEndGame = false;
  bool HarderFeverMode = false;
  bool BalanceBot = false;
  bool Zoning = false;
  bool ManyBombsEndGame = false;
  bool HoldTutorial = false;
  bool EasierSculpting = false;
  bool ManyBombsFever = false;
  bool FaceAndLeaderboard = false;
  bool CombinedABs = false;
  bool NewRVs = false;
  bool NewRVsAnd2Rocks = false;
  bool NewRVsAndFlyingGift = false;
  bool ForcedRV = false;

  // Every field in declaration order.
  std::vector<RemoteConfigField> Fields() const;
  // Reads the fields present in a JSON object; a field of the wrong type keeps its default and is named in
  // `error` (as is a value that is no object). Unknown keys are ignored.
  static ABTestRemoteConfig FromJson(const nlohmann::json& json, std::string* error = nullptr);
};

}  // namespace spire
