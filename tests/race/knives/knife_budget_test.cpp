// The knife budget of cohort ManyBombsEndGame in the race scene as the game builds it.
#include <gtest/gtest.h>

#include "foundation/ab_testing.h"
#include "meta/upgrades/knives_count.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "race/knives/knives.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/race_scene_run.h"

namespace {

using engine::UI;

class KnifeBudget : public testing_support::RaceSceneRun {
 protected:
  // Counts the active blocks; a missing Blocks object gives 0, because the loop then runs over an
  // empty list.
  static int BlocksShown() {
    engine::GameObject* blocks = UI::Find("HUDCanvas/KnivesCount/Blocks");
    int shown = 0;
    for (engine::Transform* block : blocks ? blocks->transform().children() : std::vector<engine::Transform*>{})
      if (block->gameObject().activeSelf()) ++shown;
    return shown;
  }
  static std::string CountShown() {
    engine::GameObject* count = UI::Find("HUDCanvas/KnivesCount/Count/Label");
    return count ? count->GetComponent<engine::Text>()->text : "";
  }
};

TEST_F(KnifeBudget, HoldingSpendsTheBudgetAndLosesHalfASecondAfterTheLastKnifeOnEveryTry) {
  // Level index 5: 17 target heights and no early extra; under ContentRestructuring a tournament without
  // results yet gives its finish no bonus stage, so the budget is 17 knives, one short of the finish.
  StartRace(static_cast<int>(spire::ABCohort::ManyBombsEndGame) | static_cast<int>(spire::ABCohort::ContentRestructuring), 5,
            false);
  spire::KnivesCount* budget = spire::KnivesCount::Instance();
  ASSERT_NE(budget, nullptr) << "the race scene holds the budget";

  for (int attempt = 0; attempt < 2; ++attempt) {  // the first try, then a replay
    SCOPED_TRACE(testing::Message() << "attempt " << attempt);
    // Looked up again for each attempt, as the replay may have put another zone in place.
    spire::Zone* yours = spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone();
    EXPECT_EQ(budget->count, 16) << "set at the level's start; the lane's first knife counts";
    EXPECT_EQ(CountShown(), "16");
    EXPECT_NE(UI::Find("HUDCanvas/KnivesCount/KnifeIcon"), nullptr);
    EXPECT_EQ(UI::Find("HUDCanvas/KnivesCount/Blocks"), nullptr) << "more knives left than blocks";
    EXPECT_EQ(UI::Find("HUDCanvas/NoKnivesLeft"), nullptr);
    int throws = 0;
    float lastThrow = -1.0f;
    // Lives for one attempt: it captures this pass's locals by reference and hooks this pass's
    // zone, so it must end with the loop body.
    engine::Subscription counting = yours->KnifeThrowEvent.Subscribe([&] {
      ++throws;
      lastThrow = engine::Time::time;
    });
    StepSeconds(2.0f);  // the camera reaches its start
    // Held down until the race is decided and released before the replay, so that the second
    // attempt begins with a fresh press.
    engine::Input::FeedPointerButton(0, true, {270.0f, 480.0f});
    // Stops at the first frame with three knives left, where the blocks must be showing; 3600
    // frames bound the wait.
    for (int frame = 0; frame < 3600 && budget->count > 3; ++frame) Step();
    EXPECT_EQ(BlocksShown(), 3) << "one block per knife left";
    EXPECT_EQ(CountShown(), "3");
    EXPECT_EQ(UI::Find("HUDCanvas/KnivesCount/KnifeIcon"), nullptr) << "the blocks take the icon's place";

    ASSERT_TRUE(PlayUntilDecided(60.0f));
    EXPECT_FALSE(won);
    // The whole budget of 16 is thrown, the lane's first knife having been taken off the 17
    // beforehand.
    EXPECT_EQ(throws, 16);
    EXPECT_EQ(budget->count, 0);
    EXPECT_EQ(yours->GetKnives()->Current(), nullptr) << "no knife after the last one";
    // Measured from the last throw, so the length of the hold before it does not matter; 0.04 s
    // allows for whole frames.
    EXPECT_NEAR(engine::Time::time - lastThrow, 0.5f, 0.04f);
    Step();
    EXPECT_NE(UI::Find("HUDCanvas/NoKnivesLeft"), nullptr);
    engine::Input::FeedPointerButton(0, false, {270.0f, 480.0f});
    ui->OnReplayBtnClick();
    // One frame after the replay the loop starts over and expects a full budget and hidden blocks
    // again.
    Step();
  }
}

TEST_F(KnifeBudget, OutsideItsCohortTheCounterIsHiddenAndThrowsAreNotCounted) {
  StartRace(0, 5, false);
  EXPECT_EQ(UI::Find("HUDCanvas/KnivesCount"), nullptr);
  StepSeconds(2.0f);
  engine::Input::FeedPointerButton(0, true, {270.0f, 480.0f});
  // Six seconds of holding give time for throws, so a count still at 0 shows that they take
  // nothing from it.
  StepSeconds(6.0f);
  EXPECT_EQ(spire::KnivesCount::Instance()->count, 0) << "never set, never counted down";
  // A knife is still in hand, in contrast to the null after a spent budget.
  EXPECT_NE(spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone()->GetKnives()->Current(), nullptr);
}

}  // namespace
