/*
 * Drives a three-state machine through its transitions and reads the result from one float that
 * the clips animate. Each state makes its clip through a function, so entering a state creates a
 * new tween. Most tests call Advance by hand to control time exactly, and the last one lets the
 * scene's frames do it. Parameters set on the animator take effect at the next advance, not at the
 * call that sets them.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/tween/dotween.h"
#include "support/headless_scene.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {

// A chest-like machine: Closed idles, "Open" plays a one-second clip, then it rests in Opened.
class AnimatorTest : public HeadlessScene {
 protected:
  // Closed loops a clip of half a second, Open plays once and leaves at its end, and Opened has no
  // clip, so the lid stays where Open left it.
  void SetUp() override {
    HeadlessScene::SetUp();
    animator = GameObject::Create("Chest")->AddComponent<Animator>();
    animator->AddState("Closed", {[this] { return Clip(0, 0.5f); }, 0.5f, true});
    animator->AddState("Open", {[this] { return Clip(0, 1.0f); }, 0});
    animator->AddState("Opened", {});
    animator->AddTransition("Closed", "Open").WhenTrigger("Open");
    animator->AddTransition("Open", "Opened").AtExitTime(1);
  }
  // Drives `lid` from `from` to 1 over `duration` seconds, linearly.
  Tween Clip(float from, float duration) {
    // The explicit start value makes the clip begin at `from` whatever the lid holds, so replaying
    // it after an earlier clip gives the same curve.
    return DOTween::To([this] { return lid; }, [this](float v) { lid = v; }, 1.0f, duration)
        .SetEase(Ease::Linear)
        .ChangeStartValue(from);
  }
  float lid = 0;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsTheClipWhichEndsInTheNextState) {
  // The trigger is set by hash and read back by name; both refer to the same parameter.
  static const int OpenTriggerHash = Animator::StringToHash("Open");
  Step();
  EXPECT_EQ(animator->currentState(), "Closed");
  animator->SetTrigger(OpenTriggerHash);
  // An advance of zero takes the transition without moving the new clip.
  animator->Advance(0);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_FALSE(animator->GetTrigger("Open")) << "the transition uses the trigger up";
  animator->Advance(0.25f);
  EXPECT_NEAR(lid, 0.25f, 1e-4f);
  animator->Advance(0.75f);
  EXPECT_NEAR(lid, 1.0f, 1e-4f);
  // The clip has played its full second, and this small extra step carries the machine past exit
  // time 1 into Opened.
  animator->Advance(0.01f);
  EXPECT_EQ(animator->currentState(), "Opened");
  EXPECT_NEAR(lid, 1.0f, 1e-4f) << "leaving the clip keeps its last values";
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndLoopingClipsWrap) {
  animator->Play("Open");
  animator->speed = 2;
  // A quarter second at speed 2 plays half a second of the one-second clip, so the lid and the
  // normalized time are both 0.5.
  animator->Advance(0.25f);
  EXPECT_NEAR(lid, 0.5f, 1e-4f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);

  // Speed belongs to the animator and not to the state, so it is set back before the next clip.
  animator->speed = 1;
  animator->Play("Closed");
  animator->Advance(0.6f);
  // 0.6 s is one full loop of 0.5 s plus 0.1 s, and 0.1 / 0.5 is 0.2.
  EXPECT_NEAR(lid, 0.2f, 1e-4f) << "0.1 s into the second loop of a 0.5 s clip";
  EXPECT_EQ(animator->currentState(), "Closed");
}

TEST_F(AnimatorTest, FloatAndBoolConditionsChooseTheTransition) {
  int runEntries = 0;
  // The function runs once for each entry, which makes it a counter. It returns an empty tween, so
  // the state's length is given separately.
  animator->AddState("Run", {[&] {
                       ++runEntries;
                       return Tween();
                     }, 1.0f});
  animator->AddState("Dance", {});
  animator->AddAnyStateTransition("Run").WhenGreater("Speed", 0.1f).WhenBool("Alive", true);
  animator->AddAnyStateTransition("Dance").WhenTrigger("Dancing");
  animator->Advance(0);
  animator->SetFloat("Speed", 3);
  animator->Advance(0.01f);
  EXPECT_EQ(animator->currentState(), "Closed") << "both conditions must hold";
  animator->SetBool("Alive", true);
  animator->Advance(0.01f);
  EXPECT_EQ(animator->currentState(), "Run");
  animator->Advance(0.01f);
  EXPECT_EQ(animator->currentState(), "Run");
  EXPECT_EQ(runEntries, 1) << "an any-state transition does not restart its own state";
  // Run's condition is made false first, so that only the Dance transition can fire.
  animator->SetFloat("Speed", 0);
  animator->SetTrigger("Dancing");
  animator->Advance(0.01f);
  EXPECT_EQ(animator->currentState(), "Dance");
}

TEST_F(AnimatorTest, RebindReturnsToTheStartAndClearsParameters) {
  animator->Play("Open");
  animator->Advance(0.5f);
  animator->SetFloat("Speed", 2);
  animator->SetTrigger("Open");
  animator->Rebind();
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  EXPECT_FALSE(animator->GetTrigger("Open"));
  // The lid had reached 0.5; going back to Closed puts it at the start value of that clip.
  EXPECT_NEAR(lid, 0, 1e-4f);
  // An unknown state is refused and the current one stays.
  EXPECT_FALSE(animator->Play("Missing"));
  EXPECT_EQ(animator->currentState(), "Closed");
}

TEST_F(AnimatorTest, UpdateRunsOnGameTimeAndDestroyingKillsTheClip) {
  animator->Play("Open");
  Time::timeScale = 0.5f;
  StepSeconds(0.5f);
  // Half a second at time scale 0.5 is 0.25 s of the clip. The wider tolerance allows for whole
  // frames.
  EXPECT_NEAR(lid, 0.25f, 0.02f);
  GameObject::Destroy(&animator->gameObject());
  Step();
  // The tween writes to the lid through a captured pointer, so it must not outlive the destroyed
  // animator.
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

}  // namespace
