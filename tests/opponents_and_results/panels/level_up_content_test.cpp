// What the level-up panel shows after a race played in the built scene: the reward gauge or the plain
// sub-panel, and the place text.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "race/autoplay/race_autoplayer.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

using spire::ABCohort;
constexpr const char* GaugePath = "HUDCanvas/LevelUpPanel/Card/GaugePanel";
constexpr const char* LevelPanelPath = "HUDCanvas/LevelUpPanel/Card/LevelPanel";
constexpr const char* PlaceTextPath = "HUDCanvas/LevelUpPanel/Card/PlaceText/Label";

class LevelUpContent : public RaceSceneRun {
 protected:
  // Plays the stored level with the autoplayer until it is won and the panel's content is up.
  void WinLevel(int cohorts, int levelIndex) {
    StartRace(cohorts, levelIndex, true);
    ASSERT_TRUE(PlayUntilDecided());
    ASSERT_TRUE(won);
    // The panel is read here, not answered.
    for (auto* a : engine::FindObjectsOfType<spire::RaceAutoplayer>()) engine::GameObject::Destroy(&a->gameObject());
    StepSeconds(1.6f);  // the longest delay: ContentRestructuring's extra second
  }
};

TEST_F(LevelUpContent, GaugeFollowsTheBonusStageCohortsButNeverNoAds) {
  struct Case {
    int cohorts;
    bool gauge;
  };
  const int noAds = static_cast<int>(ABCohort::NoAds);
  for (const Case& c : {Case{0, false}, Case{static_cast<int>(ABCohort::ContentRestructuring), true},
                        Case{static_cast<int>(ABCohort::NewEndGame), true},
                        Case{static_cast<int>(ABCohort::ManyBombsEndGame), true},
                        Case{noAds | static_cast<int>(ABCohort::ContentRestructuring), false},
                        Case{noAds | static_cast<int>(ABCohort::NewEndGame), false},
                        Case{noAds | static_cast<int>(ABCohort::ManyBombsEndGame), false}}) {
    SCOPED_TRACE(c.cohorts);
    WinLevel(c.cohorts, 0);
    EXPECT_EQ(engine::UI::Find(GaugePath) != nullptr, c.gauge);
    EXPECT_EQ(engine::UI::Find(LevelPanelPath) != nullptr, !c.gauge);
  }
}

TEST_F(LevelUpContent, LevelWithoutOpponentShowsItsOwnTextAndARaceShowsThePlace) {
  struct Case {
    int levelIndex;
    const char* text;
  };
  for (const Case& c : {Case{0, "LEVEL COMPLETE!"}, Case{1, "1ST PLACE!"}}) {
    SCOPED_TRACE(c.levelIndex);
    WinLevel(0, c.levelIndex);
    auto* text = engine::UI::Find(PlaceTextPath);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, c.text);
  }
}

}  // namespace
}  // namespace testing_support
