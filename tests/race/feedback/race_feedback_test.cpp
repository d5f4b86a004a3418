// The race's texts, vignette and confetti in the scene the game builds: "+n" over the stack after the
// player's hits under the classic fever rules (nothing under the new ones), cleared at the finish; the
// damage vignette on the player's ball; the confetti of a won race.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/feedback/damage_screen.h"
#include "race/feedback/text_feedback.h"
#include "race/feedback/win_anim_player.h"
#include "race/finish/finish.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

using spire::TextFeedback;
using spire::TextFeedbackChannelType;

class RaceFeedbackTest : public RaceSceneRun {
 protected:
  // Plays the level's race to its decision, noting whether a "+n" line was ever shown.
  static bool HitTextShownUntilDecided() {
    TextFeedback* text = TextFeedback::Instance();
    spire::LevelCompleteDetector* detector = spire::LevelCompleteDetector::Instance();
    EXPECT_NE(text, nullptr);
    EXPECT_NE(detector, nullptr);
    if (!text || !detector) return false;
    bool shown = false;
    for (int frame = 0; frame < 60 * 60 && !detector->IsGameOver(); ++frame) {
      Step();
      const std::string& line = text->ChannelText(TextFeedbackChannelType::FirstChannel);
      shown = shown || (text->ChannelAlpha(TextFeedbackChannelType::FirstChannel) > 0.5f && line.starts_with("+"));
    }
    EXPECT_TRUE(detector->IsGameOver());
    return shown;
  }
};

TEST_F(RaceFeedbackTest, ClassicRulesShowTheHitCountAndTheFinishClearsIt) {
  StartRace(0, 0, true);
  EXPECT_TRUE(HitTextShownUntilDecided());
  TextFeedback* text = TextFeedback::Instance();
  EXPECT_EQ(text->ChannelAlpha(TextFeedbackChannelType::FirstChannel), 0.0f) << "cleared when the finish is entered";
  EXPECT_EQ(text->ChannelAlpha(TextFeedbackChannelType::SecondChannel), 0.0f);
}

TEST_F(RaceFeedbackTest, NewFeverRulesShowNoHitText) {
  StartRace(static_cast<int>(spire::ABCohort::ManyBombsFever), 0, true);
  EXPECT_FALSE(HitTextShownUntilDecided());
}

TEST_F(RaceFeedbackTest, AWonRaceThrowsTheConfetti) {
  StartRace(0, 0, true);
  spire::WinAnimPlayer* winAnim = spire::WinAnimPlayer::Instance();
  ASSERT_NE(winAnim, nullptr);
  auto effects = winAnim->gameObject().GetComponentsInChildren<engine::ParticleSystem>();
  ASSERT_EQ(effects.size(), 3u);
  for (engine::ParticleSystem* effect : effects) EXPECT_FALSE(effect->isPlaying());
  // The confetti greets the finish; the bonus stage that follows decides the level later.
  spire::Finish* finish = spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone()->GetFinish();
  for (int frame = 0; frame < 60 * 60 && !finish->Entered(); ++frame) Step();
  ASSERT_TRUE(finish->Entered());
  Step(20);
  for (engine::ParticleSystem* effect : effects) EXPECT_GT(effect->particleCount(), 0);
  ASSERT_TRUE(PlayUntilDecided(60.0f));
  EXPECT_TRUE(won);
}

// A knife into the player's ball (here without the knife) flashes the vignette, which goes again.
TEST_F(RaceFeedbackTest, ThePlayersBallDamageFlashesTheDamageScreen) {
  StartRace(0, 0, true);
  spire::DamageScreen* damageScreen = spire::DamageScreen::Instance();
  ASSERT_NE(damageScreen, nullptr);
  StepSeconds(2.0f);
  EXPECT_EQ(damageScreen->BorderAlpha(), 0.0f);
  spire::Zone* yours = spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone();
  ASSERT_NE(yours->GetBall(), nullptr);
  yours->GetBall()->ReceiveDamage(nullptr);
  float peak = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    peak = std::max(peak, damageScreen->BorderAlpha());
  }
  EXPECT_GT(peak, 0.9f);
  EXPECT_EQ(damageScreen->BorderAlpha(), 0.0f) << "gone again within a second";
}

}  // namespace
}  // namespace testing_support
