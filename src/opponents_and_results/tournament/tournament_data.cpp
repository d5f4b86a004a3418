#include "opponents_and_results/tournament/tournament_data.h"

#include "platform/prefs/player_prefs.h"

namespace spire {

bool TournamentData::IsTimeToShowTournamentResults() { return engine::PlayerPrefs::HasKey(OppenentChangedLevelKey); }

}  // namespace spire
