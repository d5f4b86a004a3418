/*
 * Checks KelvaraTimer, the TimerUpdater that advances it, and the coroutine waits built on them,
 * in steps of fixed length. A timer runs through an optional delay and one or more cycles and
 * reports each stage by callback. It moves only while it is registered with an enabled updater,
 * and removals from the updater apply at the start of the next frame. Several tests pin down what
 * follows from that late removal, such as a restart or resume that leaves a timer marked as
 * started but standing still.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/kelvara_timer.h"
#include "foundation/timer_updater.h"
#include "foundation/wait_for_seconds_with_condition.h"
#include "platform/tween/dotween.h"
#include "support/headless_scene.h"

using namespace engine;
using namespace spire;
using testing_support::HeadlessScene;

namespace {
constexpr float Frame = 1.0f / 60.0f;

// The updater is created before each test, since a timer made without one never advances.
class Timers : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    _updater = TimerUpdater::EnsureExists();
  }
  TimerUpdater* _updater = nullptr;
};

// The frame in which a step that starts with more than `seconds` accumulated runs (the timer's
// accumulation adds the same float deltas).
int FirstFrameBeginningAbove(float seconds, float dt) {
  float accumulated = 0.0f;
  int frame = 1;
  // The comparison is strict. For 0.5 s in steps of 0.25 s, the sums 0, 0.25 and 0.5 are not above
  // the limit and 0.75 is, so the answer is frame 4. Adding floats in a loop repeats the timer's
  // own rounding, which a division would not.
  while (!(accumulated > seconds)) {
    accumulated += dt;
    ++frame;
  }
  return frame;
}
}  // namespace

TEST_F(Timers, DelayedCallbackRunsOnceWhenTheDelayHasPassed) {
  std::vector<int> calls;
  KelvaraTimer::DelayedCallback(0.5f, [&] { calls.push_back(Time::frameCount); });
  int expected = FirstFrameBeginningAbove(0.5f, Frame);
  // Stops one frame short of the expected one, so that a callback that comes early is caught as
  // well.
  Step(expected - 1, Frame);
  EXPECT_TRUE(calls.empty());
  Step(1, Frame);
  EXPECT_EQ(calls, (std::vector<int>{expected}));
  EXPECT_EQ(_updater->Timers().size(), 1u);  // the removal applies at the start of the next frame
  Step(1, Frame);
  EXPECT_TRUE(_updater->Timers().empty());
  Step(60, Frame);
  EXPECT_EQ(calls.size(), 1u);
}

// The first step begins with 0 s accumulated, which is not more than the delay of 0, so the
// callback has to wait for the second.
TEST_F(Timers, ZeroDelayCallbackComesInTheSecondStep) {
  int frame = 0;
  KelvaraTimer::DelayedCallback(0.0f, [&] { frame = Time::frameCount; });
  Step(3, Frame);
  EXPECT_EQ(frame, 2);
}

TEST_F(Timers, DelayUpdatesAndCompletionOfAFiveSecondTimer) {
  float delayAt = -1.0f, completeAt = -1.0f;
  std::vector<float> updates;
  // The arguments are the duration, the delay, the number of repeats, whether to start at once,
  // and the spacing of update callbacks. This timer waits 2 s, runs once for 5 s and reports each
  // second of running time.
  auto timer = KelvaraTimer::Create(5, 2, 0, true, 1);
  timer->OnDelayComplete([&] { delayAt = Time::time; })
      .OnUpdate([&] { updates.push_back(Time::time); })
      .OnComplete([&] { completeAt = Time::time; });
  StepSeconds(8.0f, Frame);
  EXPECT_NEAR(delayAt, 2.0f, 2 * Frame);
  EXPECT_NEAR(completeAt, 7.0f, 3 * Frame);
  // One second of running time first accumulates at 3 s; the fifth second would end exactly with the
  // cycle at 7 s, where the timer completes instead.
  ASSERT_EQ(updates.size(), 4u);
  EXPECT_NEAR(updates[0], 3.0f, 3 * Frame);
  for (size_t i = 1; i < updates.size(); ++i) EXPECT_NEAR(updates[i] - updates[i - 1], 1.0f, 1.5f * Frame);
  EXPECT_TRUE(timer->IsCompleted());
  EXPECT_FALSE(timer->IsInfiniteRepeat());
}

TEST_F(Timers, CallbacksComeInLifeOrderAtMostOnePerFrame) {
  std::vector<std::string> order;
  std::vector<int> frames;
  // Repeated entries in a row are folded into one, so the order reads as stages, while `frames`
  // keeps the frame of each single call.
  auto record = [&](const char* what) {
    if (order.empty() || order.back() != what) order.push_back(what);
    frames.push_back(Time::frameCount);
  };
  // Two repeats mean three cycles in total: two end in "repeat" and the last in "complete". With a
  // spacing of 0 the update callback comes in the frames between.
  auto timer = KelvaraTimer::Create(0.2f, 0.1f, 2, false, 0);
  timer->OnDelayComplete([&] { record("delay"); })
      .OnUpdate([&] { record("update"); })
      .OnRepeatStepComplete([&] { record("repeat"); })
      .OnComplete([&] { record("complete"); });
  timer->Start();
  StepSeconds(1.5f, Frame);
  EXPECT_EQ(order, (std::vector<std::string>{"delay", "update", "repeat", "update", "repeat", "update", "complete"}));
  // Strictly rising frame numbers prove that no two callbacks shared a frame.
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_LT(frames[i - 1], frames[i]);
}

TEST_F(Timers, EndlessTimerNeverCompletesAndItsCompletionWaitEndsAtOnce) {
  class Waiter : public Component {
   public:
    int endedAt = 0;
    Routine Wait(std::shared_ptr<KelvaraTimer> timer) {
      co_await timer->WaitForComplete();
      endedAt = Time::frameCount;
    }
  };
  int repeats = 0;
  bool completed = false;
  // A repeat count of -1 makes the timer endless. Waiting for its completion must not block for
  // ever, so the wait lets go instead.
  auto timer = KelvaraTimer::Create(1, 1, -1, true, 0);
  timer->OnRepeatStepComplete([&] { ++repeats; }).OnComplete([&] { completed = true; });
  auto* waiter = GameObject::Create("w")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->Wait(timer));
  Step(2, Frame);
  EXPECT_EQ(waiter->endedAt, 2);  // first poll sees the endless timer, the next one ends the wait
  StepSeconds(20.0f, Frame);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(timer->IsInfiniteRepeat());
  // Twenty seconds less the one second of delay leave about 19 cycles; the bound of 18 allows for
  // the frames lost at cycle ends.
  EXPECT_GE(repeats, 18);
}

TEST_F(Timers, CompletedTimerIgnoresStartAndPauseUntilRestarted) {
  int completions = 0;
  auto timer = KelvaraTimer::Create(0.1f);
  timer->OnComplete([&] { ++completions; }).Start();
  StepSeconds(0.5f, Frame);
  ASSERT_EQ(completions, 1);
  float elapsed = timer->ElapsedTimeWithDelay();
  // None of the three calls may wake a completed timer or change its elapsed time; Restart below
  // is what clears the completed state.
  timer->Pause();
  timer->Start();
  timer->Resume();
  EXPECT_TRUE(timer->IsCompleted());
  Step(30, Frame);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), elapsed);
  timer->Restart();
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
  EXPECT_FALSE(timer->IsCompleted());
  StepSeconds(0.5f, Frame);
  EXPECT_EQ(completions, 2);
}

TEST_F(Timers, GameTimeTimersFreezeAtTimeScaleZero) {
  auto game = KelvaraTimer::Create(10.0f);
  // The last argument makes this timer count real time, so it goes on while the time scale is 0:
  // 60 frames of 1/60 s give 1 s.
  auto real = KelvaraTimer::Make(10.0f, 0.0f, 0, 0.0f, true);
  game->Start();
  real->Start();
  Time::timeScale = 0.0f;
  Step(60, Frame);
  EXPECT_FLOAT_EQ(game->ElapsedTimeWithDelay(), 0.0f);
  EXPECT_NEAR(real->ElapsedTimeWithDelay(), 1.0f, 1e-4f);
}

// Completion has already marked the timer for removal when its callback restarts it, and the
// removal still applies at the next frame. The timer therefore counts as started but gets no
// further steps. Code that wants a loop should use repeats instead of restarting from the
// callback.
TEST_F(Timers, RestartFromItsOwnCompletionLeavesTheTimerStill) {
  int completions = 0;
  std::shared_ptr<KelvaraTimer> timer = KelvaraTimer::Create(0.1f);
  timer->OnComplete([&] {
    ++completions;
    timer->Restart();
  });
  timer->Start();
  StepSeconds(0.5f, Frame);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(timer->IsStarted());  // started, but dropped from the updater at the next frame
  EXPECT_TRUE(_updater->Timers().empty());
  StepSeconds(1.0f, Frame);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(timer->ElapsedTimeWithDelay(), Frame, 1e-6f);  // the restarting step still counted
  // A pause and a resume in different frames register it again.
  timer->Pause();
  Step(1, Frame);
  timer->Resume();
  StepSeconds(0.5f, Frame);
  EXPECT_EQ(completions, 2);
}

// The removal asked for by Pause is still carried out at the next frame although Resume came after
// it. IsStarted says true, yet the elapsed time no longer moves.
TEST_F(Timers, PauseAndResumeInOneFrameDropTheTimer) {
  auto timer = KelvaraTimer::Create(1.0f);
  timer->Start();
  Step(10, Frame);
  float elapsed = timer->ElapsedTimeWithDelay();
  timer->Pause();
  timer->Resume();
  Step(10, Frame);
  EXPECT_TRUE(timer->IsStarted());
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), elapsed);
}

TEST_F(Timers, UpdateCallbackRemainderCarriesIntoLaterCycles) {
  std::vector<float> at;
  // Two cycles of 1 s with an update each 0.75 s of running time. The third update would be due at
  // 2.25 s, after the timer has completed at 2 s.
  auto timer = KelvaraTimer::Create(1.0f, 0.0f, 1, false, 0.75f);
  timer->OnUpdate([&] { at.push_back(timer->ElapsedTimeWithDelay()); });
  timer->Start();
  StepSeconds(3.0f, Frame);
  // 0.75 s of running time, then 1.5 s (0.5 into the second cycle): the spacing ignores cycle ends.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.75f, 2 * Frame);
  // The elapsed time starts again with each cycle, so 1.5 s of running time reads as 0.5 here.
  EXPECT_NEAR(at[1], 0.5f, 3 * Frame);
}

TEST_F(Timers, WithoutAnUpdaterTimersNeverAdvance) {
  GameObject::Destroy(&_updater->gameObject());
  // The destruction takes effect in this step; before it, the updater could still be found and
  // take the new timers.
  Step(1, Frame);
  ASSERT_EQ(TimerUpdater::Instance(), nullptr);
  bool called = false;
  KelvaraTimer::DelayedCallback(0.0f, [&] { called = true; });
  auto timer = KelvaraTimer::Create(1, 0, 0, true, 0);
  Step(120, Frame);
  EXPECT_FALSE(called);
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
}

TEST_F(Timers, DisabledUpdaterStepsNothing) {
  auto timer = KelvaraTimer::Create(1, 0, 0, true, 0);
  _updater->SetEnabled(false);
  Step(30, Frame);
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
  // The time spent disabled is not made up for: 30 further frames give 0.5 s, not 1 s.
  _updater->SetEnabled(true);
  Step(30, Frame);
  EXPECT_NEAR(timer->ElapsedTimeWithDelay(), 0.5f, 1e-4f);
}

TEST_F(Timers, QueriesAndTextForm) {
  auto timer = KelvaraTimer::Create(2.0f, 1.0f, 0, false, 0);
  timer->SetName("idle");
  EXPECT_EQ(timer->ToString(), "Name: idle IsStarted: False  IsCompleted: False ElapsedTime:0");
  timer->Start();
  // Steps of 0.25 s add up without rounding error. Of the 2 s, the first is the delay, which
  // ElapsedTime leaves out; the remaining 1 s of a 2 s duration is 0.5 when normalised.
  StepSeconds(2.0f, 0.25f);
  EXPECT_FLOAT_EQ(timer->ElapsedTime(), 1.0f);
  EXPECT_FLOAT_EQ(timer->NormalizedElapsedTime(), 0.5f);
  EXPECT_EQ(timer->ToString(), "Name: idle IsStarted: True  IsCompleted: False ElapsedTime:1");
  timer->Reset();
  EXPECT_FALSE(timer->IsStarted());
  EXPECT_FLOAT_EQ(timer->ElapsedTimeWithDelay(), 0.0f);
}

namespace {
// Global, so that the component's methods and the callbacks without captures write to one shared
// list. The test clears it before use.
std::vector<std::string> g_order;

class FrameRecorder : public Component {
 public:
  void Update() override { g_order.push_back("Update"); }
  void LateUpdate() override { g_order.push_back("LateUpdate"); }
  Routine WaitDelay(std::shared_ptr<KelvaraTimer> timer) {
    co_await timer->WaitForDelayComplete();
    g_order.push_back("routine");
  }
};
}  // namespace

TEST_F(Timers, TimerCallbacksRoutinesAndTweensKeepTheFrameOrder) {
  g_order.clear();
  auto timer = KelvaraTimer::Create(1.0f, 2 * Frame, 0, false, 0);
  timer->OnDelayComplete([] { g_order.push_back("delay"); });
  auto* recorder = GameObject::Create("r")->AddComponent<FrameRecorder>();
  // The tween changes nothing and lasts 10 s, far longer than the test; it serves to mark the
  // point in the frame at which tweens run.
  DOTween::To([] { return 0.0f; }, [](float) {}, 1.0f, 10.0f).OnUpdate([] { g_order.push_back("tween"); });
  timer->Start();
  recorder->StartCoroutine(recorder->WaitDelay(timer));
  Step(4, Frame);
  // Frame 3 sees the delay end (in the updater's Update); its routine wait notes the flag after Update
  // and ends one frame later, still before the tweens and LateUpdate.
  std::vector<std::string> frame3(g_order.begin() + 6, g_order.begin() + 10);
  std::vector<std::string> frame4(g_order.begin() + 10, g_order.end());
  EXPECT_EQ(frame3, (std::vector<std::string>{"delay", "Update", "tween", "LateUpdate"}));
  EXPECT_EQ(frame4, (std::vector<std::string>{"Update", "routine", "tween", "LateUpdate"}));
}

// The delay is already over when the wait begins. Even so, the poll in frame 3 merely notes this,
// and the routine goes on in frame 4.
TEST_F(Timers, WaitForDelayCompleteNeverEndsInItsFirstFrame) {
  class Waiter : public Component {
   public:
    int endedAt = 0;
    Routine Wait(std::shared_ptr<KelvaraTimer> timer) {
      co_await timer->WaitForDelayComplete();
      endedAt = Time::frameCount;
    }
  };
  auto timer = KelvaraTimer::Create(1.0f, 0.0f, 0, true, 0);
  Step(2, Frame);
  ASSERT_TRUE(timer->IsDelayCompleted());
  auto* waiter = GameObject::Create("w")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->Wait(timer));
  Step(1, Frame);
  EXPECT_EQ(waiter->endedAt, 0);
  Step(1, Frame);
  EXPECT_EQ(waiter->endedAt, 4);
}

TEST_F(Timers, WaitForSecondsWithConditionEndsOnTimeOrCondition) {
  class Waiter : public Component {
   public:
    float endedAt = -1.0f;
    int conditionCalls = 0;
    bool holding = true;
    Routine Wait(float seconds) {
      // The namespace is spelled out because the member function Wait would otherwise hide the
      // engine's function. The condition returns true for as long as the wait should go on.
      co_await engine::Wait(std::make_shared<WaitForSecondsWithCondition>(seconds, [this] {
        ++conditionCalls;
        return holding;
      }));
      endedAt = Time::time;
    }
  };
  auto* timed = GameObject::Create("timed")->AddComponent<Waiter>();
  auto* released = GameObject::Create("released")->AddComponent<Waiter>();
  timed->StartCoroutine(timed->Wait(0.5f));
  released->StartCoroutine(released->Wait(5.0f));
  Step(10, Frame);
  // Ten steps have passed, so the very next poll, in frame 11, sees the condition fail and ends
  // the wait long before its 5 s.
  released->holding = false;
  Step(1, Frame);
  EXPECT_NEAR(released->endedAt, 11 * Frame, 1e-4f);
  Step(30, Frame);
  EXPECT_NEAR(timed->endedAt, 0.5f, 2 * Frame);
  // The condition is asked at every poll while time remains, not at the one that finds it over.
  EXPECT_EQ(timed->conditionCalls, static_cast<int>(std::lround(timed->endedAt / Frame)) - 1);
}
