/*
 * Ties each target name to its fuzz function in one constant table. Targets hands out the whole
 * table for running everything, while FindEntry picks one function by name, so a row added here is
 * visible to both.
 */
#include "entries/fuzz_entries.h"

namespace spire::fuzz {

namespace {
constexpr Target kTargets[] = {
    {"outside_json", FuzzOutsideJson},
    {"settings", FuzzSettings},
    {"input_script", FuzzInputScript},
    {"level", FuzzLevel},
    {"acceleration", FuzzAccelerationCurves},
    {"balls", FuzzBallTypes},
    {"knife", FuzzKnife},
    {"knife_collection", FuzzKnifeCollection},
    {"gates", FuzzGates},
    {"theme_looks", FuzzThemeLooks},
    {"end_game", FuzzEndGame},
    {"iso_time", FuzzIsoTime},
    {"command_line", FuzzCommandLine},
    {"int_array", FuzzIntArrayCodec},
    {"replay", FuzzReplay},
    {"tournament_results", FuzzTournamentResults},
    {"opponent_names", FuzzOpponentNames},
    {"balance_table", FuzzBalanceTable},
    {"balance_report", FuzzBalanceReport},
    {"statue_indices", FuzzStatueIndices},
    {"invariant_time", FuzzInvariantTime},
};
}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const Target> Targets() { return kTargets; }

// A linear scan for an exact, case-sensitive match; callers must test for null before calling the
// result.
Entry FindEntry(std::string_view name) {
  for (const Target& target : kTargets)
    if (target.name == name) return target.entry;
  return nullptr;
}

}  // namespace spire::fuzz
