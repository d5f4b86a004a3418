// The emoji bubble over the player's ball: in the hold-tutorial cohort a damaged ball shows a sad face
// beside it that fades away again; elsewhere damage shows none.
#include <gtest/gtest.h>

#include "foundation/ab_cohort.h"
#include "opponents_and_results/hud/emojicon_tooltip.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "race/ball/ball.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "support/race_scene_run.h"

namespace testing_support {
namespace {

// Drives the bubble through the built race scene: damage is dealt straight to the player's ball,
// then the bubble's activity, offset, tint and scale are read back as frames are stepped. The
// second test leaves damage out and calls Show itself, checking a type that has no sprite and the
// handover from one showing to the next. Both helpers go through singletons, so StartRace has to
// come first.
class EmojiBubble : public RaceSceneRun {
 protected:
  static spire::Ball* PlayersBall() {
    return spire::LevelManager::Instance()->CurrentLevelEnvironment()->YourZone()->GetBall();
  }
  // The path is relative to the bubble's root and must name an existing child that has a sprite
  // renderer, because the result of Find is dereferenced directly.
  static engine::SpriteRenderer* Part(const char* path) {
    return spire::EmojiconTooltip::Instance()->transform().Find(path)->gameObject().GetComponent<engine::SpriteRenderer>();
  }
};

TEST_F(EmojiBubble, ADamagedBallOfTheHoldTutorialShowsASadFaceBesideItThatFadesAway) {
  struct Case {
    int cohorts;
    bool bubble;
  };
  for (const Case& c : {Case{static_cast<int>(spire::ABCohort::HoldTutorial), true}, Case{0, false}}) {
    SCOPED_TRACE(c.cohorts);
    StartRace(c.cohorts, 1, false);
    spire::EmojiconTooltip* bubble = spire::EmojiconTooltip::Instance();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->gameObject().activeSelf()) << "hidden until asked for";
    game->StartGame();
    Step();
    spire::Ball* ball = PlayersBall();
    ASSERT_NE(ball, nullptr);
    // Taken before the hit and compared without a step in between, so the ball's own movement
    // cannot disturb the offset.
    const engine::Vector3 at = ball->transform().position();
    ball->ReceiveDamage(nullptr);
    ASSERT_TRUE(ball->IsDamaged());
    EXPECT_EQ(bubble->gameObject().activeSelf(), c.bubble);
    if (!c.bubble) continue;
    const engine::Vector3 offset = bubble->transform().position() - at;
    EXPECT_NEAR(offset.x, -1.6f, 1e-3f);
    EXPECT_NEAR(offset.y, 0.5f, 1e-3f);
    EXPECT_TRUE(Part("MessageBg/Icon")->enabled()) << "the sad face is drawn";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Part("MessageBg")->Tint.a, 1.0f);
    EXPECT_GT(Part("MessageBg")->transform().localScale().x, 0.9f);
    // Together with the 0.3 s above this makes 2.3 s since the hit, by which time the root object
    // itself must be inactive, not merely transparent.
    StepSeconds(2.0f);
    EXPECT_FALSE(bubble->gameObject().activeSelf()) << "gone after showing, idling and fading";
  }
}

TEST_F(EmojiBubble, ATypeWithoutSpritesShowsTheEmptyBubble) {
  StartRace(0, 1, false);
  spire::EmojiconTooltip* bubble = spire::EmojiconTooltip::Instance();
  // Cohort 0 shows nothing on damage, yet a direct Show works, so the cohort decides on the damage
  // path and not in Show. The returned tween is kept to see below that the next Show ends it.
  engine::Tween shown = bubble->Show(spire::EmojiconReactionType::Angry);
  EXPECT_TRUE(shown.IsActive());
  EXPECT_TRUE(bubble->gameObject().activeSelf());
  EXPECT_FALSE(Part("MessageBg/Icon")->enabled());
  bubble->Show(spire::EmojiconReactionType::Happy);
  EXPECT_FALSE(shown.IsActive()) << "a new showing replaces the running one";
  EXPECT_TRUE(Part("MessageBg/Icon")->enabled());
}

}  // namespace
}  // namespace testing_support
