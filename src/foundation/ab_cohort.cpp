/*
 * Turns cohort masks into text and names back into flags. Both directions walk the one Names
 * table, so a flag missing there can be neither printed by name nor parsed.
 */
#include "foundation/ab_cohort.h"

#include <array>
#include <cctype>
#include <utility>

namespace spire {

namespace {
// ToString joins names in this order, so entries stay sorted by value. The array size must grow
// with each added flag.
constexpr std::array<std::pair<ABCohort, std::string_view>, 24> Names{{
    {ABCohort::Control, "Control"},
    {ABCohort::NoAds, "NoAds"},
    {ABCohort::LowerAdFrequency, "LowerAdFrequency"},
    {ABCohort::RollBack3Knives, "RollBack3Knives"},
    {ABCohort::ContentRestructuring, "ContentRestructuring"},
    {ABCohort::EndGameCollectibles, "EndGameCollectibles"},
    {ABCohort::AimingMechanic, "AimingMechanic"},
    {ABCohort::FeverCoins, "FeverCoins"},
    {ABCohort::CameraV2, "CameraV2"},
    {ABCohort::LongerLevels, "LongerLevels"},
    {ABCohort::NewEndGame, "NewEndGame"},
    {ABCohort::HarderFeverMode, "HarderFeverMode"},
    {ABCohort::BalanceBot, "BalanceBot"},
    {ABCohort::Zoning, "Zoning"},
    {ABCohort::ManyBombsEndGame, "ManyBombsEndGame"},
    {ABCohort::HoldTutorial, "HoldTutorial"},
    {ABCohort::EasierSculpting, "EasierSculpting"},
    {ABCohort::ManyBombsFever, "ManyBombsFever"},
    {ABCohort::FaceAndLeaderboard, "FaceAndLeaderboard"},
    {ABCohort::CombinedABs, "CombinedABs"},
    {ABCohort::NewRVs, "NewRVs"},
    {ABCohort::NewRVsAnd2Rocks, "NewRVsAnd2Rocks"},
    {ABCohort::NewRVsAndFlyingGift, "NewRVsAndFlyingGift"},
    {ABCohort::ForcedRV, "ForcedRV"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values other than EOF, hence the casts to unsigned char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::string ToString(ABCohort cohorts) {
  auto mask = static_cast<int32_t>(cohorts);
  if (mask == 0) return "Control";
  std::string text;
  int32_t named = 0;
  for (const auto& [flag, name] : Names) {
    auto bit = static_cast<int32_t>(flag);
    // Control has no bit and would match every mask, so it is skipped here; the zero mask was
    // answered above.
    if (bit == 0 || (mask & bit) != bit) continue;
    named |= bit;
    if (!text.empty()) text += ", ";
    text += name;
  }
  // Mask 9 gives "NoAds, RollBack3Knives". Mask 5 names only bit 1, so named differs from mask and
  // the result is "5".
  if (named != mask) return std::to_string(mask);
  return text;
}

std::optional<ABCohort> ParseABCohort(std::string_view name) {
  for (const auto& [flag, flagName] : Names)
    if (EqualsIgnoreCase(name, flagName)) return flag;
  return std::nullopt;
}

}  // namespace spire
