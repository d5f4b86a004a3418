// The hold score of the hold-tutorial cohort in the race scene as built: every throw of a press is
// scored across levels, the throw sound rises with the press and the "+n" text follows it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/ab_cohort.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_manager.h"
#include "race/feedback/text_feedback.h"
#include "race/hold/hold_score_feedbacks.h"
#include "race/hold/hold_score_manager.h"
#include "race/knives/knife_thrown_audio_source_provider.h"
#include "hold_race.h"

namespace testing_support {
namespace {

using spire::ABCohort;
using spire::TextFeedbackChannelType;

class HoldScore : public HoldRace {
 protected:
  void Follow() {
    scores.clear();
    auto* manager = engine::FindObjectOfType<spire::HoldScoreManager>();
    ASSERT_NE(manager, nullptr);
    _following = manager->ScoreUpdatedEvent.Subscribe([this](int count, int score) { scores.emplace_back(count, score); });
  }
  static float ThrowPitch() {
    auto* provider = engine::FindObjectOfType<spire::KnifeThrownAudioSourceProvider>();
    return provider && provider->AudioSource() ? provider->AudioSource()->pitch() : -1.0f;
  }
  // Holds until `knives` have been thrown in one press, then releases.
  void HoldFor(int knives) {
    int start = throws;
    Press(true);
    for (int frame = 0; frame < 60 * 20 && throws - start < knives; ++frame) Step();
    Press(false);
    StepSeconds(0.2f);  // the text line restores before it shows the new count
    ASSERT_EQ(throws - start, knives);
  }

  std::vector<std::pair<int, int>> scores;

 private:
  engine::Subscription _following;
};

TEST_F(HoldScore, EveryThrowOfAPressIsScoredOnEveryLevelWithPitchAndTextFollowingThePress) {
  Start(static_cast<int>(ABCohort::HoldTutorial), 0);
  Follow();
  StartRaceByTap();
  spire::TextFeedback* text = spire::TextFeedback::Instance();
  ASSERT_NE(text, nullptr);

  // Two levels in a row: the detector follows the control of whichever level is loaded.
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE(testing::Message() << "level index " << level);
    if (level > 0) WinAndStartNextLevel();
    StepSeconds(1.0f);
    scores.clear();
    HoldFor(1);
    ASSERT_EQ(scores, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_FLOAT_EQ(ThrowPitch(), 1.0f) << "a press of one knife: the start of the pitch range";
    EXPECT_EQ(text->ChannelText(TextFeedbackChannelType::FirstChannel), "+1");

    StepSeconds(1.5f);
    scores.clear();
    HoldFor(4);
    EXPECT_EQ(scores, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_NEAR(ThrowPitch(), 1.0f + 0.6f * 3.0f / 12.0f, 1e-4f);
    EXPECT_EQ(text->ChannelText(TextFeedbackChannelType::FirstChannel), "+4");
  }
}

TEST_F(HoldScore, PressProgressStartsAtTheFirstKnifeAndStopsAtTheLimit) {
  struct Case {
    int count, maxCount;
    float progress;
  };
  const Case cases[] = {{1, 12, 0.0f}, {2, 12, 1.0f / 12.0f}, {13, 12, 1.0f}, {40, 12, 1.0f}, {0, 12, 0.0f}, {3, 0, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " of " << c.maxCount);
    EXPECT_FLOAT_EQ(spire::HoldScoreFeedbacks::PressProgress(c.count, c.maxCount), c.progress);
  }
}

TEST_F(HoldScore, OutsideTheCohortNothingIsScoredAndThePitchStays) {
  Start(static_cast<int>(ABCohort::ManyBombsFever), 0);
  Follow();
  StartRaceByTap();
  StepSeconds(1.0f);
  HoldFor(6);
  EXPECT_TRUE(scores.empty());
  EXPECT_FLOAT_EQ(ThrowPitch(), 1.0f);
}

}  // namespace
}  // namespace testing_support
