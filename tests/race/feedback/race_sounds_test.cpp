// The race as the game builds it, autoplayed over several levels: the player's throws, hits, bounces,
// damages and rollbacks are heard, the opponents' are not, and the haptics follow them.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/scene/time.h"
#include "race/ball/ball.h"
#include "race/control/control.h"
#include "race/feedback/sounds_manager.h"
#include "race/feedback/vibration_manager.h"
#include "race/finish/finish.h"
#include "race/knives/knives.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/race_scene_run.h"
#include "support/trace_capture.h"

namespace testing_support {
namespace {

class RaceSoundsTest : public RaceSceneRun {
 protected:
  static spire::Zone* CurrentZone() {
    spire::LevelManager* levels = spire::LevelManager::Instance();
    spire::LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
    return environment ? environment->YourZone() : nullptr;
  }
};

TEST_F(RaceSoundsTest, EveryThrowHitBounceDamageAndRollbackOfThePlayerIsHeard) {
  TraceCapture trace;
  StartRace(0, 2, true);  // from the third level on, where the autoplayer's knives meet its ball
  spire::VibrationManager::Init(true);
  spire::SoundsManager* sounds = spire::SoundsManager::Instance();
  ASSERT_NE(sounds, nullptr);
  int jumps = 0, damages = 0, undos = 0, levels = 0;
  std::vector<engine::Subscription> watching;
  // Only the races count, from a level's load to its finish: the bonus stage after it has its own throws.
  std::vector<std::pair<int, int>> races;
  std::vector<int> jumpFrames, damageFrames, undoFrames;
  // Four levels in a row: the manager outlives each level's lanes and keeps playing for the next ones.
  for (; levels < 4; ++levels) {
    spire::Zone* yours = CurrentZone();
    ASSERT_NE(yours, nullptr);
    races.push_back({engine::Time::frameCount, std::numeric_limits<int>::max()});
    watching.push_back(yours->BallPrepareForJumpEvent.Subscribe([&] { jumpFrames.push_back(engine::Time::frameCount); }));
    watching.push_back(yours->BallDamagedEvent.Subscribe([&] { damageFrames.push_back(engine::Time::frameCount); }));
    watching.push_back(yours->KnifeHitObstacleEvent.Subscribe([&] { undoFrames.push_back(engine::Time::frameCount); }));
    watching.push_back(yours->GetFinish()->EnterEvent.Subscribe([&](bool) { races.back().second = engine::Time::frameCount; }));
    if (levels == 0) {
      // A knife into the player's ball (here without the knife), whether or not the autoplayer makes one.
      for (int frame = 0; frame < 600 && yours->GetKnives()->AllKnivesCount() < 5; ++frame) Step();
      ASSERT_NE(yours->GetBall(), nullptr);
      yours->GetBall()->ReceiveDamage(nullptr);
    }
    ASSERT_TRUE(PlayUntilDecided(120.0f)) << "level " << levels;
    // The autoplayer presses the panel's button; the level's lanes go when the next level loads.
    engine::Ref<spire::Zone> finished(yours);
    for (int frame = 0; frame < 600 && (finished || !CurrentZone()); ++frame) Step();
  }
  EXPECT_EQ(spire::SoundsManager::Instance(), sounds) << "one manager across the levels";

  auto inRaceAt = [&](int frame) {
    for (auto [from, to] : races)
      if (frame >= from && frame <= to) return true;
    return false;
  };
  auto inRace = [&](const nlohmann::json& event) { return inRaceAt(event["f"]); };
  jumps = static_cast<int>(std::count_if(jumpFrames.begin(), jumpFrames.end(), inRaceAt));
  damages = static_cast<int>(std::count_if(damageFrames.begin(), damageFrames.end(), inRaceAt));
  undos = static_cast<int>(std::count_if(undoFrames.begin(), undoFrames.end(), inRaceAt));
  int yourThrows = 0;
  for (const auto& event : trace.Events("knife.throw"))
    yourThrows += inRace(event) && event["yours"] == true && event["initial"] == false;
  std::map<std::string, int> heard;
  for (const auto& event : trace.Events("sound")) heard[event["name"]] += inRace(event) || event["name"] == "music";
  ASSERT_GT(yourThrows, 20);
  EXPECT_EQ(heard["knife_throw"], yourThrows) << "the opponents' throws are not heard";
  EXPECT_GE(heard["knife_hit"], yourThrows - levels) << "a knife in flight when a level ends may never land";
  EXPECT_LE(heard["knife_hit"], yourThrows);
  EXPECT_EQ(heard["ball_jump"], jumps);
  ASSERT_GT(damages, 0) << "the run must show a knife into the player's ball";
  EXPECT_EQ(heard["ball_damage"], damages);
  EXPECT_GE(heard["knife_rollback"], damages + undos > 0 ? 1 : 0);
  EXPECT_LE(heard["knife_rollback"], yourThrows);
  EXPECT_EQ(heard["music"], 1) << "the music starts once and loops";

  std::map<std::string, int> felt;
  for (const auto& event : trace.Events("haptic")) felt[event["type"]] += inRace(event);
  EXPECT_EQ(felt["heavy"], damages) << "a heavy impact for every damage of the player's ball";
  EXPECT_GT(felt["light"], 0);
  EXPECT_LE(felt["light"] + felt["medium"], yourThrows) << "hit haptics only for the player's knives";
}


// A knife into the player's ball: its sound and heavy haptic at once, then one rollback per knife the
// lane takes back, one after the other.
TEST_F(RaceSoundsTest, EachKnifeTakenBackAfterADamageSoundsItsRollback) {
  StartRace(0, 0, false);
  spire::VibrationManager::Init(true);
  StepSeconds(1.0f);
  spire::Zone* yours = CurrentZone();
  ASSERT_NE(yours, nullptr);
  // The ball waits out of the knives' way, so that only the damage below undoes them.
  spire::Ball* ball = yours->GetBall();
  ball->Body()->SetIsKinematic(true);
  ball->transform().SetPosition({0.0f, 60.0f, -1.4f});
  TraceCapture trace;
  for (int i = 0; i < 3; ++i) {
    yours->GetControl()->ThrowAndCreateNew(false, i == 0);
    Step(6);
  }
  ball->ReceiveDamage(nullptr);
  StepSeconds(1.5f);
  std::map<std::string, int> heard;
  for (const auto& event : trace.Events("sound")) heard[event["name"]]++;
  EXPECT_EQ(heard["knife_throw"], 3);
  EXPECT_EQ(heard["knife_hit"], 3);
  EXPECT_EQ(heard["ball_damage"], 1);
  EXPECT_EQ(heard["knife_rollback"], 3) << "the three knives thrown come back";
  std::map<std::string, int> felt;
  for (const auto& event : trace.Events("haptic")) felt[event["type"]]++;
  EXPECT_EQ(felt["light"], 1) << "only the throw asked for one";
  EXPECT_EQ(felt["heavy"], 1);
}

}  // namespace
}  // namespace testing_support
