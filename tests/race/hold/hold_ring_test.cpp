// The hold ring and the first tutorial level's throw gate, wait and knife nudge, in the race scene as the
// game builds it and played with the pointer.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/hud/ui_radial_progress_bar.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "race/ball/ball.h"
#include "race/hold/hold_progress_bar_handler.h"
#include "race/lane/zone.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "hold_race.h"

namespace testing_support {
namespace {

using spire::ABCohort;

// Cohort values are bit flags, so the result can name one cohort or two together.
constexpr int Cohorts(ABCohort a, ABCohort b = ABCohort::Control) { return static_cast<int>(a) | static_cast<int>(b); }

spire::UIRadialProgressBar* Ring() {
  // Found through its holder: the ring itself is inactive while hidden.
  engine::GameObject* holder = engine::UI::Find("HUDCanvas/HoldRingHolder");
  return holder ? holder->GetComponentInChildren<spire::UIRadialProgressBar>(true) : nullptr;
}

class HoldRing : public HoldRace {};

TEST_F(HoldRing, BlocksThrowsOnlyOnTheFirstLevelOfTheCohortUntilFilledOnce) {
  struct Case {
    const char* name;
    int cohorts;
    int levelIndex;
    // Expected answer both for IsFirstTutorialLevel and for whether a press must first fill the
    // ring.
    bool blocked;
  };
  const Case cases[] = {
      {"no cohort, first level", Cohorts(ABCohort::Control), 0, false},
      {"HoldTutorial, first level", Cohorts(ABCohort::HoldTutorial), 0, true},
      {"CombinedABs, first level", Cohorts(ABCohort::CombinedABs), 0, true},
      {"HoldTutorial, second level", Cohorts(ABCohort::HoldTutorial), 1, false},
      {"both, third level", Cohorts(ABCohort::HoldTutorial, ABCohort::CombinedABs), 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.cohorts, c.levelIndex);
    spire::HoldProgressBarHandler* handler = spire::HoldProgressBarHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->IsFirstTutorialLevel(), c.blocked);
    StartRaceByTap();
    StepSeconds(0.5f);
    // Taken after the starting tap, so a knife thrown by it does not count.
    int before = throws;

    // The ring takes 0.7 s to fill; the first knife then waits its 0.16 s nudge.
    Press(true);
    // For a blocked case the press runs like this: at 0.5 s the ring is 0.5 / 0.7 full and nothing
    // flies, at 0.8 s it is full but the knife is due at 0.7 + 0.16 = 0.86 s, and at 1.0 s it has
    // been thrown. The other cases throw within the first half second.
    StepSeconds(0.5f);
    EXPECT_EQ(throws > before, !c.blocked) << "after half a second of holding";
    EXPECT_EQ(handler->ShouldThrowKnives(), !c.blocked);
    StepSeconds(0.3f);
    if (c.blocked) { EXPECT_EQ(throws, before) << "full at 0.7 s, but the first knife waits its 0.16 s"; }
    StepSeconds(0.2f);
    EXPECT_GT(throws, before) << "after a second of holding every lane throws";
    EXPECT_TRUE(handler->ShouldThrowKnives());
    Press(false);
    StepSeconds(1.0f);

    // Filled once is enough: a new press throws at once, after the nudge on the tutorial level.
    before = throws;
    Press(true);
    StepSeconds(0.1f);
    // The ring no longer holds throws back, so the nudge alone delays the blocked case: nothing at
    // 0.1 s, one knife by 0.2 s, as 0.16 s lies between. The others have thrown one by 0.1 s and
    // not yet a second by 0.2 s.
    EXPECT_EQ(throws, c.blocked ? before : before + 1) << "a tenth of a second into the next press";
    StepSeconds(0.1f);
    EXPECT_EQ(throws, before + 1) << "a fifth of a second into the next press";
    Press(false);
    Step();
  }
}

TEST_F(HoldRing, FollowsTheFingerFillsWhileHeldAndHides) {
  Start(Cohorts(ABCohort::HoldTutorial), 0);
  spire::UIRadialProgressBar* ring = Ring();
  ASSERT_NE(ring, nullptr);
  StartRaceByTap();
  StepSeconds(1.0f);
  EXPECT_FALSE(ring->gameObject().activeSelf()) << "hidden until pressed";

  Press(true);
  StepSeconds(0.35f);
  EXPECT_TRUE(ring->gameObject().activeSelf());
  EXPECT_NEAR(ring->GetValue(), 0.5f, 0.03f) << "0.7 s fills it";
  auto* holder = ring->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  float scale = holder->gameObject().GetComponentInParent<engine::Canvas>()->scaleFactor();
  // Finger is in screen pixels and anchoredPosition in canvas units, hence the division. With a
  // scale factor of 0.5 the finger's 270, 480 becomes 540, 960 and the holder belongs at 540,
  // 1220.
  EXPECT_NEAR(holder->anchoredPosition.x, Finger.x / scale, 0.5f);
  EXPECT_NEAR(holder->anchoredPosition.y, Finger.y / scale + 260.0f, 0.5f) << "above the finger";
  StepSeconds(0.5f);
  // 0.85 s of holding over 0.7 s would give about 1.21 without the limit.
  EXPECT_FLOAT_EQ(ring->GetValue(), 1.0f) << "clamped once full";

  Press(false);
  StepSeconds(0.5f);
  EXPECT_FALSE(ring->gameObject().activeSelf());
  Press(true);
  Step();
  EXPECT_LT(ring->GetValue(), 0.05f) << "a new press starts the ring empty";
  Press(false);
  StepSeconds(0.5f);

  // The next level has no ring at all: pressing shows nothing.
  WinAndStartNextLevel();
  Press(true);
  StepSeconds(0.5f);
  EXPECT_FALSE(ring->gameObject().activeSelf());
  EXPECT_FALSE(spire::HoldProgressBarHandler::Instance()->enabled());
  Press(false);
  Step();
}

TEST_F(HoldRing, APressNudgesTheKnifeTowardsThePoleOnlyOnTheFirstTutorialLevel) {
  struct Case {
    const char* name;
    int cohorts;
    float pressedZ;  // the knife in hand's z while pressed, from the first knife point
  };
  const Case cases[] = {
      {"HoldTutorial", Cohorts(ABCohort::HoldTutorial), 1.0f},
      {"no cohort", Cohorts(ABCohort::Control), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.cohorts, 0);
    StartRaceByTap();
    StepSeconds(1.0f);
    spire::Knives* knives = YourKnives();
    ASSERT_NE(knives, nullptr);
    const float firstZ = knives->FirstKnifePoint()->position().z;
    // Without a knife in hand the result is -99, which fails the NEAR checks below instead of
    // dereferencing null.
    auto knifeZ = [&] { return knives->Current() ? knives->Current()->transform().position().z - firstZ : -99.0f; };
    ASSERT_NEAR(knifeZ(), 0.0f, 1e-3f);

    Press(true);
    StepSeconds(0.08f);
    if (c.pressedZ > 0.0f) {
      EXPECT_GT(knifeZ(), 0.2f) << "on its way";
      EXPECT_LT(knifeZ(), 0.9f) << "on its way";
    }
    // Now 0.18 s into the press: past the 0.16 s move but far short of the ring's 0.7 s, so the
    // tutorial knife is still in hand.
    StepSeconds(0.1f);
    EXPECT_NEAR(knifeZ(), c.pressedZ, 1e-3f) << "0.16 s after the press";
    Press(false);
    StepSeconds(0.2f);
    EXPECT_NEAR(knifeZ(), 0.0f, 1e-3f) << "back after the release";
  }
}

TEST_F(HoldRing, TheTutorialBallWaitsHiddenUntilThreeKnivesStandAndAppearsThreeHigher) {
  Start(Cohorts(ABCohort::HoldTutorial), 0);
  spire::Ball* ball = Yours()->GetBall();
  ASSERT_NE(ball, nullptr);
  // The height before the raise, to compare with once the ball appears.
  const float startY = ball->transform().position().y;
  EXPECT_FALSE(ball->gameObject().activeInHierarchy()) << "hidden while the level loads";
  StartRaceByTap();
  Press(true);
  // The ball is checked before every step, so it is proved hidden for as long as fewer than three
  // knives stand. 1800 frames bound the wait, and the assertion after the loop tells a timeout
  // from success.
  for (int frame = 0; frame < 1800 && YourKnives()->AllKnivesCount() < 3; ++frame) {
    EXPECT_FALSE(ball->gameObject().activeInHierarchy()) << "shown before the third knife";
    Step();
  }
  Press(false);
  ASSERT_GE(YourKnives()->AllKnivesCount(), 3);
  // Gives the scene one frame to react to the third knife.
  Step();
  EXPECT_TRUE(ball->gameObject().activeInHierarchy()) << "shown with the third knife";
  EXPECT_GT(ball->transform().position().y, startY + 2.0f) << "raised over the staircase it waited for";
}

}  // namespace
}  // namespace testing_support
