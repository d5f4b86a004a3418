// The session's window of its last three notable actions.
#include <gtest/gtest.h>

#include "platform/core/trace.h"
#include "services/analytics/analytics_manager.h"
#include "services/statistics/session_data.h"
#include "support/headless_scene.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

using spire::SessionAction;
using spire::SessionData;

class SessionActions : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    // The window lives in static members of SessionData and would carry actions from one test into
    // the next, so it is cleared both before and after.
    SessionData::ResetActions();
    spire::KelvaraGames::AnalyticsManager::EnsureExists();
  }
  void TearDown() override {
    SessionData::ResetActions();
    HeadlessScene::TearDown();
  }
};

TEST_F(SessionActions, TheWindowShiftsAndTheThirdActionIsReportedOnce) {
  TraceCapture trace;
  // Five actions pass through a window of three: RcSt and UpSpd drop out, leaving UpPw, BlDm and
  // UpSpd from oldest to newest. The window is first full at the third action.
  const SessionAction actions[] = {SessionAction::RcSt, SessionAction::UpSpd, SessionAction::UpPw, SessionAction::BlDm,
                                   SessionAction::UpSpd};
  for (SessionAction action : actions) SessionData::RegistorAction(action);
  EXPECT_EQ(SessionData::PrePreLastExitReason, SessionAction::UpPw);
  EXPECT_EQ(SessionData::PreLastExitReason, SessionAction::BlDm);
  EXPECT_EQ(SessionData::LastExitReason, SessionAction::UpSpd);
  int reports = 0;
  // Counts only the entry event. A total of 1 shows that the fourth and fifth actions, which also
  // leave a full window, do not report again.
  for (auto& e : trace.Events("analytics")) reports += e["op"] == "OnEntryEventDistribution" ? 1 : 0;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace testing_support
