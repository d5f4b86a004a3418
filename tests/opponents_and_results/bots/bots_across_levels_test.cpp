// The game's own levels played one after another by the autoplayer: the bots of every level track that
// level's player lane and stop once the race is decided, whether the level came first, by replay or by next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/bots/bot_control.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/event.h"
#include "platform/scene/game_object.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/autoplay/race_autoplayer.h"
#include "race/lane/zone.h"
#include "support/race_fixture.h"
#include "templates/level_template.h"

namespace {

using spire::ABCohort;
using spire::BotControl;

class BotsAcrossLevels : public testing_support::FlowScene {
 protected:
  std::vector<spire::Zone*> BotLanes() const {
    std::vector<spire::Zone*> lanes;
    for (spire::Zone* zone : levels->CurrentLevelTransform()->GetComponentsInChildren<spire::Zone>())
      if (!zone->IsYours()) lanes.push_back(zone);
    return lanes;
  }
  // Steps until the race is decided; false when it is not within the limit.
  bool PlayUntilDecided(float limitSeconds = 180.0f) {
    for (int frame = 0; frame < limitSeconds * 60.0f; ++frame) {
      if (detector->IsGameOver()) return true;
      Step();
    }
    return false;
  }
};

TEST_F(BotsAcrossLevels, FollowTheCurrentPlayerLaneAndStopOnceTheRaceIsDecided) {
  struct Case {
    const char* name;
    int cohorts;
    BotControl::Kind kind;
  };
  const Case cases[] = {
      {"balanced", static_cast<int>(ABCohort::BalanceBot), BotControl::Kind::AIControlV2},
      {"catch-up", static_cast<int>(ABCohort::ManyBombsFever), BotControl::Kind::AIControlV3},
      {"classic", 0, BotControl::Kind::AIControl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(spire::LevelManager::CurrentLevelKey, 10);  // the next level races two bots
    SetCohorts(c.cohorts);
    Launch(spire::ReadRaceContent(SPIRE_ASSETS_DIR));
    ASSERT_EQ(BotControl::SelectedKind(), c.kind);
    engine::GameObject::Create("RaceAutoplayer")->AddComponent<spire::RaceAutoplayer>();

    for (const char* arrival : {"first", "replay", "next"}) {
      SCOPED_TRACE(arrival);
      Step();  // the outgoing level is gone
      spire::Zone* yours = levels->CurrentLevelEnvironment()->YourZone();
      std::vector<spire::Zone*> lanes = BotLanes();
      ASSERT_FALSE(lanes.empty());
      int throwsAfterDecision = 0;
      std::vector<engine::Subscription> throws;
      for (spire::Zone* lane : lanes) {
        auto* bot = dynamic_cast<BotControl*>(lane->GetControl());
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->PlayerZone(), yours);
        throws.push_back(lane->KnifeThrowEvent.Subscribe([&] { throwsAfterDecision += detector->IsGameOver(); }));
      }
      ASSERT_TRUE(PlayUntilDecided());
      StepSeconds(0.7f);  // the result panel is read; its button is not pressed yet
      EXPECT_EQ(throwsAfterDecision, 0);
      if (std::string(arrival) == "first") ui->OnReplayBtnClick();
      if (std::string(arrival) == "replay") ui->OnNextLevelBtnClick();
    }
  }
}

}  // namespace
