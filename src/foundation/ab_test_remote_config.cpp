/*
 * Reads the remote cohort record from JSON and lists its fields for a caller to walk. Both
 * directions use the BoolFields table, which pairs each name with a pointer to its member, so no
 * cohort needs code of its own. DebugString is the one field handled apart from the table.
 */
#include "foundation/ab_test_remote_config.h"

#include <array>

namespace spire {

namespace {
constexpr std::string_view BoolType = "System.Boolean";
constexpr std::string_view StringType = "System.String";

struct BoolField {
  std::string_view name;
  bool ABTestRemoteConfig::*member;
};

// The name is made from the member itself, so the JSON key and the member cannot drift apart.
#define SPIRE_BOOL_FIELD(name) BoolField{#name, &ABTestRemoteConfig::name}
// Kept in the struct's declaration order, which Fields promises. A boolean member left out here
// would be neither read nor listed.
constexpr std::array<BoolField, 23> BoolFields{{
    SPIRE_BOOL_FIELD(NoAds),           SPIRE_BOOL_FIELD(LowerAdFrequency),   SPIRE_BOOL_FIELD(RollBack3Knives),
    SPIRE_BOOL_FIELD(ContentRestructuring), SPIRE_BOOL_FIELD(EndGameCollectibles), SPIRE_BOOL_FIELD(AimingMechanic),
    SPIRE_BOOL_FIELD(FeverCoins),      SPIRE_BOOL_FIELD(CameraV2),           SPIRE_BOOL_FIELD(LongerLevels),
    SPIRE_BOOL_FIELD(NewEndGame),      SPIRE_BOOL_FIELD(HarderFeverMode),    SPIRE_BOOL_FIELD(BalanceBot),
    SPIRE_BOOL_FIELD(Zoning),          SPIRE_BOOL_FIELD(ManyBombsEndGame),   SPIRE_BOOL_FIELD(HoldTutorial),
    SPIRE_BOOL_FIELD(EasierSculpting), SPIRE_BOOL_FIELD(ManyBombsFever),     SPIRE_BOOL_FIELD(FaceAndLeaderboard),
    SPIRE_BOOL_FIELD(CombinedABs),     SPIRE_BOOL_FIELD(NewRVs),             SPIRE_BOOL_FIELD(NewRVsAnd2Rocks),
    SPIRE_BOOL_FIELD(NewRVsAndFlyingGift), SPIRE_BOOL_FIELD(ForcedRV),
}};
#undef SPIRE_BOOL_FIELD

// Problems are appended, not overwritten: two bad fields read "NoAds is not a boolean; Zoning is
// not a boolean". A null error drops the text.
void AddError(std::string* error, const std::string& text) {
  if (!error) return;
  if (!error->empty()) *error += "; ";
  *error += text;
}
}  // namespace

std::vector<RemoteConfigField> ABTestRemoteConfig::Fields() const {
  std::vector<RemoteConfigField> fields;
  fields.reserve(BoolFields.size() + 1);
  // Listed with its type but no value, so a walker can tell it from a cohort.
  fields.push_back({"DebugString", StringType, std::nullopt});
  for (const BoolField& f : BoolFields) fields.push_back({f.name, BoolType, this->*f.member});
  return fields;
}

ABTestRemoteConfig ABTestRemoteConfig::FromJson(const nlohmann::json& json, std::string* error) {
  ABTestRemoteConfig config;
  if (!json.is_object()) {
    AddError(error, "ABTestRemoteConfig is not a JSON object");
    return config;
  }
  if (auto it = json.find("DebugString"); it != json.end()) {
    if (it->is_string())
      config.DebugString = it->get<std::string>();
    else
      AddError(error, "DebugString is not a string");
  }
  for (const BoolField& f : BoolFields) {
    // An absent key silently keeps the default, while a key present with null is of the wrong type
    // and is reported.
    auto it = json.find(f.name);
    if (it == json.end()) continue;
    if (it->is_boolean())
      config.*f.member = it->get<bool>();
    else
      AddError(error, std::string(f.name) + " is not a boolean");
  }
  return config;
}

}  // namespace spire
