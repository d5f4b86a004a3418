/*
 * Shifts the three shared action slots along by one for each new action.
 */
#include "services/statistics/session_data.h"

#include "services/analytics/analytics_manager.h"

namespace spire {

void SessionData::RegistorAction(SessionAction action) {
  // Tested before the shift: None, A, B is about to become full, while A, B, C already is and
  // reports nothing more.
  const bool third = PrePreLastExitReason == SessionAction::None && PreLastExitReason != SessionAction::None;
  PrePreLastExitReason = PreLastExitReason;
  PreLastExitReason = LastExitReason;
  LastExitReason = action;
  if (third)
    if (KelvaraGames::AnalyticsManager* analytics = KelvaraGames::AnalyticsManager::Instance())
      analytics->OnEntryEventDistribution();
}

void SessionData::ResetActions() {
  PrePreLastExitReason = PreLastExitReason = LastExitReason = SessionAction::None;
}

}  // namespace spire
