#pragma once
// Tweens: values driven over game or real time by the tween engine, reached through weak handles.
//
//   DOMove(transform, {0, 5, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   auto seq = DOTween::Sequence();
//   seq.Append(DOScale(t, 1.2f, 0.2f)).AppendInterval(0.1f).Append(DOScale(t, 1.0f, 0.2f)).SetLoops(-1);
//
// A handle to a killed tween is stale: setters and controls do nothing, queries read as inactive.
#include <cstdint>
#include <functional>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace engine {

// How a tween with several loops goes on after each loop.
enum class LoopType {
  Restart,      // back to the start value
  Yoyo,         // back and forth
  Incremental,  // every loop adds the change again
};

struct TweenCore;

class Tween {
 public:
  Tween() = default;

  // Not killed (a completed tween without auto-kill stays active).
  bool IsActive() const;
  // Active, not paused and not complete.
  bool IsPlaying() const;
  bool IsComplete() const;
  // One loop, or all loops (infinite for endless ones); the delay is not included.
  float Duration(bool includeLoops = true) const;
  // Time played, without the delay.
  float Elapsed(bool includeLoops = true) const;
  int Loops() const;
  int CompletedLoops() const;

  // Settings; each returns the tween so calls chain. Set them before the tween starts.
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = EaseFunctions::DefaultPeriod);
  Tween& SetEase(const AnimationCurve& curve);
  // `loops` counts every pass (2 = there and back with Yoyo); -1 loops forever.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // true: driven by real (unscaled) time; false (default): by game time.
  Tween& SetUpdate(bool isIndependentUpdate);
  // false keeps the tween after completion so it can be restarted or given new values.
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool isRelative = true);
  // The tween dies silently with this object; DOTween::Kill(target) finds it.
  Tween& SetTarget(const Object* target);
  // Plays from the given value to the current one; the target jumps to the given value at once.
  Tween& From(bool isRelative = false);

  // Callbacks: OnStart once, after the delay; OnUpdate on every step; OnStepComplete after every loop;
  // OnComplete at the end; OnKill when the tween is killed (not when its target dies).
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Controls.
  void Kill(bool complete = false);
  // Jumps to the end and raises OnComplete; no effect on an endless tween.
  void Complete();
  // Back to the start and playing again (with the delay unless told otherwise).
  void Restart(bool includeDelay = true);
  // Back to the start, paused.
  void Rewind();
  void Pause();
  void Play();
  // Jumps to `position` seconds (over all loops, without the delay), raising the callbacks on the way;
  // the tween is paused there unless `andPlay`.
  void Goto(float position, bool andPlay = false);

  // New values for a tween made with a float, int, Vector3 or Color end value (Vector3 = Euler angles for
  // rotations). A negative duration keeps the current one.
  Tween& ChangeStartValue(float value, float newDuration = -1.0f);
  Tween& ChangeStartValue(Vector3 value, float newDuration = -1.0f);
  Tween& ChangeStartValue(Color value, float newDuration = -1.0f);
  Tween& ChangeEndValue(float value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(Vector3 value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(Color value, float newDuration = -1.0f, bool snapStartValue = false);
  Tween& ChangeEndValue(float value, bool snapStartValue) { return ChangeEndValue(value, -1.0f, snapStartValue); }
  Tween& ChangeEndValue(Vector3 value, bool snapStartValue) { return ChangeEndValue(value, -1.0f, snapStartValue); }
  Tween& ChangeEndValue(Color value, bool snapStartValue) { return ChangeEndValue(value, -1.0f, snapStartValue); }
  Tween& ChangeValues(float start, float end, float newDuration = -1.0f);
  Tween& ChangeValues(Vector3 start, Vector3 end, float newDuration = -1.0f);
  Tween& ChangeValues(Color start, Color end, float newDuration = -1.0f);

  // `co_await tween.WaitForCompletion()` in a routine: ends once the tween is complete or killed.
  WaitAwaiter WaitForCompletion() const;

  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween&) const = default;

 protected:
  friend class Sequence;
  friend struct TweenAccess;
  Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
  TweenCore* Core() const;
  Tween& ChangeStart(Vector4 value, float newDuration);
  Tween& ChangeEnd(Vector4 value, float newDuration, bool snapStartValue);

  uint32_t _index = 0;
  uint32_t _generation = 0;  // 0 = no tween
};

// A timeline of tweens, intervals and callbacks played as one tween. Tweens added to it stop playing on
// their own (their own update mode and auto-kill are ignored) and die with it.
class Sequence : public Tween {
 public:
  Sequence() = default;
  // Adds at the end.
  Sequence& Append(Tween tween);
  // Adds at the start, pushing everything else later.
  Sequence& Prepend(Tween tween);
  // Adds at the same time as the last tween added.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atPosition, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atPosition, std::function<void()> callback);

 private:
  friend struct TweenAccess;
  Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
  Sequence& Add(float atPosition, Tween tween, bool isJoin);
};

}  // namespace engine
