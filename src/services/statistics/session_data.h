#pragma once
// The current application session's statistics record, process-wide.
#include "services/statistics/session_action.h"

namespace spire {

class SessionData {
 public:
  // The last three registered actions, oldest first.
  static inline SessionAction PrePreLastExitReason = SessionAction::None;
  static inline SessionAction PreLastExitReason = SessionAction::None;
  static inline SessionAction LastExitReason = SessionAction::None;

  // Records a notable action; the session's third one is reported to analytics.
  static void RegistorAction(SessionAction action);
  // Empties the action slots (a new session, tests).
  static void ResetActions();
};

}  // namespace spire
