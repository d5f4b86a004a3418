/*
 * Runs tweens and sequences against a headless scene and checks the values they write, the
 * callbacks they fire and how long their handles stay active. Time moves in one of two ways: Step
 * runs whole frames, which also covers the time scale and coroutines, while DOTween::ManualUpdate
 * advances the tweens directly by an exact amount. Most value tests use the second way with a
 * linear ease, so the expected number follows from elapsed time over duration. Tweens live in a
 * shared static registry, which is why some tests clear it between cases or count what is left in
 * it.
 */
#include <string>
#include <vector>

#include "platform/scene/routine.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "support/counting_allocator.h"
#include "support/headless_scene.h"

using namespace engine;
using testing_support::HeadlessScene;

namespace {
constexpr float Frame = 1.0f / 60.0f;

class TweenTest : public HeadlessScene {
 protected:
  // The reference points into the new object, so it must not be used once that object is
  // destroyed.
  Transform& MakeTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
};

// Compares axis by axis, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST_F(TweenTest, MoveRunsInTheFrameLoopAndCompletesOnce) {
  Transform& t = MakeTransform();
  int completed = 0, killed = 0;
  Tween tween = DOMove(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
    ++killed;
  });
  // 30 frames of 1/60 s are half of the one-second move, so y is 5 of 10.
  Step(30, Frame);
  EXPECT_NEAR(t.position().y, 5.0f, 1e-3f);
  EXPECT_TRUE(tween.IsPlaying());
  // One frame more than the 30 that remain, so rounding in the summed frame times cannot leave the
  // tween just short of its end.
  Step(31, Frame);
  EXPECT_FLOAT_EQ(t.position().y, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(tween.IsActive());  // auto-killed
  // Further frames show that completion is not reported a second time.
  Step(5, Frame);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
  Transform& t = MakeTransform();
  int started = 0;
  DOLocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
  DOTween::ManualUpdate(0.25f, 0.25f);
  t.SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  // The two quarter steps use up the delay exactly, so the tween starts here but has not moved
  // yet.
  DOTween::ManualUpdate(0.25f, 0.25f);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
  // Half of the way from the captured 2 to the target 4 is 3. A start value taken at creation
  // would have given 2.
  DOTween::ManualUpdate(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, GameTimeTweensStopWithTheTimeScaleRealTimeOnesDoNot) {
  float game = 0.0f, real = 0.0f;
  DOTween::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  DOTween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  // With game time frozen, 30 frames still give the real-time tween 0.5 s.
  Time::timeScale = 0.0f;
  Step(30, Frame);
  EXPECT_FLOAT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-3f);
  // At half scale the next 30 frames are 0.25 s of game time, while the real-time tween gets its
  // other 0.5 s and ends.
  Time::timeScale = 0.5f;
  Step(30, Frame);
  EXPECT_NEAR(game, 0.25f, 1e-3f);
  EXPECT_NEAR(real, 1.0f, 1e-3f);
}

TEST_F(TweenTest, LoopTypes) {
  // Each loop runs from 0 to 2. Restart ends at 2, Yoyo ends at 0 after an even count and at 2
  // after an odd one, and Incremental adds 2 per loop, so three loops end at 6.
  struct Case {
    LoopType type;
    int loops;
    float expectedEnd;
  } cases[] = {{LoopType::Restart, 3, 2.0f}, {LoopType::Yoyo, 2, 0.0f}, {LoopType::Yoyo, 3, 2.0f},
               {LoopType::Incremental, 3, 6.0f}};
  for (const Case& c : cases) {
    // Packs type and loop count into one number, so a failure shows which case it came from.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    float value = 0.0f;
    int steps = 0, completes = 0;
    std::vector<float> atLoopEnds;
    DOTween::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] {
          ++steps;
          atLoopEnds.push_back(value);
        })
        .OnComplete([&] { ++completes; });
    // 40 steps of 0.05 s give two seconds per one-second loop. The surplus would expose callbacks
    // that go on firing after the end.
    for (int i = 0; i < 40 * c.loops; ++i) DOTween::ManualUpdate(0.05f, 0.05f);
    EXPECT_FLOAT_EQ(value, c.expectedEnd);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    if (c.type == LoopType::Yoyo) {
      DOTween::Clear();
      // Halfway through the way back the value is halfway down again.
      value = 0.0f;
      DOTween::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 1.0f)
          .SetEase(Ease::Linear)
          .SetLoops(2, LoopType::Yoyo);
      // A single step of 1.5 s crosses the loop boundary, so the 0.5 s left over has to be carried
      // into the way back: 2 * (1 - 0.5) = 1.
      DOTween::ManualUpdate(1.5f, 1.5f);
      EXPECT_FLOAT_EQ(value, 1.0f);
    }
    DOTween::Clear();
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  float value = 0.0f;
  int steps = 0;
  bool completed = false;
  Tween t = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                .SetLoops(-1)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { completed = true; });
  // 100 steps of 0.1 s are 10 s, which is 20 loops of 0.5 s.
  for (int i = 0; i < 100; ++i) DOTween::ManualUpdate(0.1f, 0.1f);
  EXPECT_EQ(steps, 20);
  t.Complete();  // no effect on an endless tween
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenTest, EasesAndCurvesShapeTheValue) {
  float quad = 0.0f, curve = 0.0f, back = 0.0f;
  DOTween::To([&] { return quad; }, [&](float v) { quad = v; }, 1.0f, 1.0f).SetEase(Ease::InQuad);
  // The curve rises to 1 at half time and falls back to 0, so the value peaks at the target and
  // finishes where it began.
  DOTween::To([&] { return curve; }, [&](float v) { curve = v; }, 10.0f, 2.0f)
      .SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.0f, 0, 0}, {1, 0, 0, 0}}));
  DOTween::To([&] { return back; }, [&](float v) { back = v; }, 1.0f, 1.0f).SetEase(Ease::OutBack);
  DOTween::ManualUpdate(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(quad, 0.25f);
  // 0.5 s of 2 s is curve time 0.25, halfway through the first segment. Its flat tangents give 0.5
  // there, and 0.5 * 10 = 5.
  EXPECT_NEAR(curve, 5.0f, 1e-4f);  // a quarter of the way: the curve's 0.25 key point
  DOTween::ManualUpdate(0.25f, 0.25f);
  EXPECT_GT(back, 1.0f);  // overshoots before settling
  DOTween::ManualUpdate(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(curve, 10.0f);  // the curve's top at half the duration
  EXPECT_FLOAT_EQ(back, 1.0f);
  // The finished tween rests on the curve's last key, 0, and is not forced to the target of 10.
  DOTween::ManualUpdate(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(curve, 0.0f);
}

TEST_F(TweenTest, IntegerTweensRound) {
  int value = 0;
  std::vector<int> seen;
  // The setter takes an int, so the value is already rounded when it gets here.
  DOTween::To([&] { return value; },
              [&](int v) {
                value = v;
                seen.push_back(v);
              },
              10, 1.0f)
      .SetEase(Ease::Linear);
  DOTween::ManualUpdate(0.26f, 0.26f);
  EXPECT_EQ(value, 3);  // 2.6 rounds up
  DOTween::ManualUpdate(1.0f, 1.0f);
  EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, SequenceTimeline) {
  Transform& t = MakeTransform();
  std::vector<std::string> log;
  float joined = 0.0f;
  Sequence seq = DOTween::Sequence();
  // Append places an item at the current end, and Join starts one together with the item appended
  // before it. That gives the first move 0 to 1, the joined tween 0 to 0.5, the callback at 1.5
  // and the second move 1.5 to 2.5. PrependInterval then shifts them all by 0.5, for a total of 3.
  seq.Append(DOLocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("first"); }))
      .Join(DOTween::To([&] { return joined; }, [&](float v) { joined = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(DOLocalMoveX(t, 3.0f, 1.0f).SetEase(Ease::Linear))
      .PrependInterval(0.5f);
  seq.OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);

  DOTween::ManualUpdate(0.75f, 0.75f);  // 0.25 into the first move and the joined tween
  EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-4f);
  EXPECT_NEAR(joined, 0.5f, 1e-4f);
  DOTween::ManualUpdate(1.0f, 1.0f);  // 1.75: first done, inside the interval
  EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(joined, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  DOTween::ManualUpdate(0.75f, 0.75f);  // 2.5: callback passed, second move from where the first ended
  EXPECT_EQ(log, (std::vector<std::string>{"first", "callback"}));
  // The second move started at 2.0, so at 2.5 it is halfway from 1 to 3. It must take its start
  // value when its turn comes: when the sequence was built, x was still 0.
  EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
  DOTween::ManualUpdate(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "callback", "done"}));
  EXPECT_FALSE(seq.IsActive());
  // The nested tweens go away with their sequence and are not left in the count.
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, LoopingSequenceRestartsItsTweens) {
  Transform& t = MakeTransform();
  int callbacks = 0;
  Sequence seq = DOTween::Sequence();
  seq.Append(DOLocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear))
      .Append(DOLocalMoveY(t, 3.0f, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.0f, [&] { ++callbacks; });
  seq.SetLoops(3, LoopType::Restart);
  // One pass lasts 1 s. At 0.75 the second tween is halfway from 1 to 3.
  DOTween::ManualUpdate(0.75f, 0.75f);
  EXPECT_NEAR(t.localPosition().y, 2.0f, 1e-4f);
  DOTween::ManualUpdate(0.5f, 0.5f);  // 0.25 into the second pass: back to the first tween
  // The first tween is halfway from 0 to 1 again. It reuses the start value from the first pass;
  // reading the position anew would start it from where the second tween left off.
  EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-4f);
  EXPECT_EQ(callbacks, 2);
  // One large step runs through the rest of the second pass and all of the third, and the third
  // pass's callback must still fire on the way.
  DOTween::ManualUpdate(5.0f, 5.0f);
  EXPECT_FLOAT_EQ(t.localPosition().y, 3.0f);
  EXPECT_EQ(callbacks, 3);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
  Transform& t = MakeTransform();
  Sequence seq = DOTween::Sequence();
  seq.Append(DOScale(t, 2.0f, 1.0f).SetEase(Ease::Linear));
  seq.SetLoops(2, LoopType::Yoyo);
  // The first pass scales from 1 to 2; half a second into the way back the scale is 1.5.
  DOTween::ManualUpdate(1.5f, 1.5f);
  ExpectNear(t.localScale(), {1.5f, 1.5f, 1.5f});
  DOTween::ManualUpdate(1.0f, 1.0f);
  ExpectNear(t.localScale(), {1, 1, 1});
}

TEST_F(TweenTest, TweensDieWithTheirTarget) {
  Transform& t = MakeTransform();
  Transform& other = MakeTransform("other");
  bool callbackRan = false;
  // Both callbacks set the same flag, so either one firing fails the test. A tween whose target
  // dies ends silently, unlike one that completes, which also reports OnKill.
  Tween tween = DOMove(t, {5, 0, 0}, 1.0f).OnComplete([&] { callbackRan = true; }).OnKill([&] { callbackRan = true; });
  Sequence seq = DOTween::Sequence();
  seq.Append(DOMove(other, {1, 0, 0}, 1.0f)).Append(DOMove(t, {0, 9, 0}, 1.0f));
  Step(10, Frame);
  GameObject::Destroy(&t.gameObject());
  // 210 frames are 3.5 s, enough for the whole two-second sequence, so the dead tween's slot is
  // really passed.
  Step(200, Frame);  // the sequence reaches the dead transform's tween without touching it
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(callbackRan);
  ExpectNear(other.position(), {1, 0, 0});
}

TEST_F(TweenTest, KillByTarget) {
  Transform& t = MakeTransform();
  Transform& other = MakeTransform("other");
  int completes = 0;
  DOMove(t, {1, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
  DOScale(t, 3.0f, 1.0f);
  Tween kept = DOMove(other, {1, 0, 0}, 1.0f);
  float value = 0.0f;
  Object* marker = &other.gameObject();
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(marker);

  // The tweens were made on the transform, yet asking by its game object finds them.
  EXPECT_TRUE(DOTween::IsTweening(&t.gameObject()));
  EXPECT_EQ(DOTween::Kill(t, true), 2);  // completing jumps both to their ends
  EXPECT_EQ(completes, 1);
  ExpectNear(t.position(), {1, 0, 0});
  ExpectNear(t.localScale(), {3, 3, 3});
  EXPECT_FALSE(DOTween::IsTweening(&t.gameObject()));
  // Matches both the move on the object's transform and the tween given the object through
  // SetTarget.
  EXPECT_EQ(DOTween::Kill(marker), 2);
  EXPECT_FALSE(kept.IsActive());
  // Without the completing flag the value stays where it was, and no update had run yet.
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, KeptTweenIsReusedWithNewValues) {
  Transform& t = MakeTransform();
  // Auto-kill would end the handle at completion; switching it off keeps the tween for the restart
  // below.
  Tween pulse = DOScale(t, 1.25f, 0.2f).SetEase(Ease::Linear).SetAutoKill(false).SetLoops(2, LoopType::Yoyo);
  DOTween::ManualUpdate(0.2f, 0.2f);
  ExpectNear(t.localScale(), {1.25f, 1.25f, 1.25f});
  // The two loops take 0.4 s, so 0.5 s is past the end and the yoyo is back at its start.
  DOTween::ManualUpdate(0.3f, 0.3f);
  EXPECT_TRUE(pulse.IsComplete());
  EXPECT_TRUE(pulse.IsActive());
  ExpectNear(t.localScale(), {1, 1, 1});

  pulse.ChangeValues(Vector3{2, 2, 2}, Vector3{4, 4, 4});
  // Restart writes the new start value at once, without waiting for an update.
  pulse.Restart();
  ExpectNear(t.localScale(), {2, 2, 2});
  DOTween::ManualUpdate(0.1f, 0.1f);
  ExpectNear(t.localScale(), {3, 3, 3});
  pulse.Pause();
  DOTween::ManualUpdate(1.0f, 1.0f);
  ExpectNear(t.localScale(), {3, 3, 3});
  // 0.3 s is 0.1 s into the second loop, halfway from 4 back to 2. The jump also works while
  // paused and leaves the tween paused.
  pulse.Goto(0.3f);  // on the way back
  ExpectNear(t.localScale(), {3, 3, 3});
  EXPECT_FALSE(pulse.IsPlaying());
  pulse.Play();
  // Completing goes to the end of the last loop, which for two yoyo loops is the start value 2,
  // not 4.
  pulse.Complete();
  ExpectNear(t.localScale(), {2, 2, 2});
  pulse.Kill();
  EXPECT_FALSE(pulse.IsActive());
  pulse.Restart();  // a stale handle does nothing
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, FromAndRelative) {
  Transform& t = MakeTransform();
  t.SetPosition({1, 1, 1});
  // From swaps the ends: the given point becomes the start and the current position the goal.
  DOMove(t, {0, 5, 0}, 1.0f).SetEase(Ease::Linear).From();
  ExpectNear(t.position(), {0, 5, 0});  // jumps at once
  DOTween::ManualUpdate(1.0f, 1.0f);
  ExpectNear(t.position(), {1, 1, 1});

  // The given vector is an offset from the start: 1 + 2 = 3 in x, while y and z keep their 1.
  DOMove(t, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetRelative();
  DOTween::ManualUpdate(0.5f, 0.5f);
  ExpectNear(t.position(), {2, 1, 1});
  DOTween::ManualUpdate(0.5f, 0.5f);
  ExpectNear(t.position(), {3, 1, 1});
}

TEST_F(TweenTest, RotationModes) {
  Transform& shortest = MakeTransform("shortest");
  Transform& full = MakeTransform("full");
  DORotate(shortest, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
  DOLocalRotate(full, {0, 1440, 0}, 2.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  DOTween::ManualUpdate(0.5f, 0.5f);
  EXPECT_NEAR(shortest.eulerAngles().y, 315.0f, 0.05f);  // -45: the short way to 270 is backwards
  EXPECT_NEAR(full.localEulerAngles().y, 0.0f, 0.05f);   // 360 after a quarter of the time
  // At 720 degrees per second, 0.0625 s adds 45. This reading is needed because a full turn reads
  // as 0, the same as no turn at all.
  DOTween::ManualUpdate(0.0625f, 0.0625f);
  EXPECT_NEAR(full.localEulerAngles().y, 45.0f, 0.05f);
  DOTween::ManualUpdate(2.0f, 2.0f);
  EXPECT_NEAR(shortest.eulerAngles().y, 270.0f, 0.05f);
}

TEST_F(TweenTest, ShakesAndPunchesReturnToRest) {
  Transform& shaken = MakeTransform("shaken");
  Transform& punched = MakeTransform("punched");
  shaken.SetLocalPosition({1, 2, 3});
  DOShakePosition(shaken, 1.0f, Vector3{0.5f, 0.5f, 0.5f});
  DOPunchScale(punched, Vector3{0.25f, 0.25f, 0.25f}, 1.0f, 5);
  float maxShake = 0.0f, maxScale = 1.0f, minScale = 1.0f;
  // 59 frames stop just short of one second, so the samples are taken while both effects are
  // running.
  for (int i = 0; i < 59; ++i) {
    DOTween::ManualUpdate(Frame, Frame);
    maxShake = std::max(maxShake, (shaken.localPosition() - Vector3{1, 2, 3}).magnitude());
    maxScale = std::max(maxScale, punched.localScale().x);
    minScale = std::min(minScale, punched.localScale().x);
  }
  EXPECT_GT(maxShake, 0.1f);
  // Each axis may reach 0.5, so the offset is at most 0.5 * sqrt(3), about 0.866 long.
  EXPECT_LE(maxShake, 0.5f * std::sqrt(3.0f) + 1e-4f);
  EXPECT_GT(maxScale, 1.1f);
  EXPECT_LE(maxScale, 1.25f + 1e-4f);
  EXPECT_LT(minScale, 0.95f);  // springs past the rest value
  // Carries both tweens past one second, where the rest pose must be restored.
  DOTween::ManualUpdate(0.1f, 0.1f);
  ExpectNear(shaken.localPosition(), {1, 2, 3});
  ExpectNear(punched.localScale(), {1, 1, 1});
}

TEST_F(TweenTest, DelayedCallUsesRealTimeByDefault) {
  int calls = 0;
  DOVirtual::DelayedCall(0.5f, [&] { ++calls; });
  Time::timeScale = 0.0f;
  // 29 frames are about 0.483 s and 31 are about 0.517 s, which brackets the half-second delay
  // without relying on an exact hit.
  Step(29, Frame);
  EXPECT_EQ(calls, 0);
  Step(2, Frame);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  float a = 0.0f, b = 0.0f;
  // Declared before it is assigned so that the callback can capture the handle and kill its own
  // tween.
  Tween first;
  first = DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    if (a >= 0.5f) {
      // The callback goes on using its captures after this call, so killing must not destroy the
      // running function.
      first.Kill();
      DOTween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    }
  });
  DOTween::ManualUpdate(0.5f, 0.5f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FLOAT_EQ(b, 0.0f);  // made during the pass: stepped from the next one
  DOTween::ManualUpdate(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

namespace {
// Records the frame in which the awaiting coroutine resumes, which pins down the order of the
// phases within a frame.
class TweenWaiter : public Component {
 public:
  std::vector<int> frames;
  Routine Run(Tween t) {
    co_await t.WaitForCompletion();
    frames.push_back(Time::frameCount);
  }
};
}  // namespace

TEST_F(TweenTest, RoutineWaitsForCompletion) {
  Transform& t = MakeTransform();
  auto* waiter = t.gameObject().AddComponent<TweenWaiter>();
  waiter->StartCoroutine(waiter->Run(DOMoveX(t, 1.0f, 0.1f).SetAutoKill(false)));
  // 0.1 s is six frames, so after five the coroutine must still be waiting.
  Step(5, Frame);
  EXPECT_TRUE(waiter->frames.empty());
  Step(2, Frame);  // the tween completes in frame 6's tween phase; the routine sees it in frame 7
  EXPECT_EQ(waiter->frames, (std::vector<int>{7}));
}

// Creating a tween may allocate, but stepping one may not. The first check shows that the counter
// does notice allocations; without it, the zero at the end would prove nothing.
TEST_F(TweenTest, RunningTweensDoNotAllocate) {
  Transform& t = MakeTransform();
  float value = 0.0f;
  // The counter sees this binary's allocations.
  EXPECT_GT(testing_support::AllocationsDuring([&] { DOMove(t, {1, 2, 3}, 10.0f).SetLoops(-1, LoopType::Yoyo); }), 0);
  DOShakeRotation(t, 10.0f, Vector3{5, 5, 5});
  DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f).OnUpdate([&] { value += 0.0f; });
  Sequence seq = DOTween::Sequence();
  seq.Append(DOScale(t, 2.0f, 1.0f)).AppendCallback([] {}).Append(DOScale(t, 1.0f, 1.0f)).SetLoops(-1);
  Step(3, Frame);  // first steps capture start values and build the shake's waypoints
  // 300 frames are 5 s. The ten-second tweens keep running throughout, and the two-second sequence
  // starts over, so its loop restarts are measured as well.
  EXPECT_EQ(testing_support::AllocationsDuring([] {
              for (int i = 0; i < 300; ++i) DOTween::ManualUpdate(Frame, Frame);
            }),
            0);
}
