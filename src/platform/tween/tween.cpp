/*
 * Resolves a handle to its pooled state on each call and acts on that state: settings write fields
 * that playback reads later, while controls go through TweenPlayback or flip the playing flag. A
 * sequence is built the same way, as a list of timed items in its own state. Each tween added to
 * it is marked nested, after which Kill, Complete, Restart, Rewind and Goto leave it to its
 * parent.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/math/quaternion.h"
#include "platform/tween/tween_core.h"

namespace engine {

namespace {
Vector4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

TweenCore* Tween::Core() const { return TweenPool::Resolve(_index, _generation); }

bool Tween::IsActive() const { return Core() != nullptr; }

bool Tween::IsPlaying() const {
  TweenCore* c = Core();
  return c && c->playing && !c->complete;
}

bool Tween::IsComplete() const {
  TweenCore* c = Core();
  return c && c->complete;
}

float Tween::Duration(bool includeLoops) const {
  TweenCore* c = Core();
  if (!c) return 0.0f;
  return includeLoops ? c->FullDuration() : c->duration;
}

float Tween::Elapsed(bool includeLoops) const {
  TweenCore* c = Core();
  if (!c) return 0.0f;
  if (includeLoops || c->duration <= 0.0f) return c->position;
  // A finished tween has counted its last loop too, so the subtraction would give 0 instead of a
  // full loop. While running, 2 s loops at position 5 with 2 loops done give 1.
  return c->complete ? c->duration : c->position - static_cast<float>(c->completedLoops) * c->duration;
}

int Tween::Loops() const {
  TweenCore* c = Core();
  return c ? c->loops : 0;
}

int Tween::CompletedLoops() const {
  TweenCore* c = Core();
  return c ? c->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* c = Core()) {
    c->ease = ease;
    // Eased looks at the curve first, so a curve left switched on would hide the new ease.
    c->hasCurve = false;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (TweenCore* c = Core()) {
    c->ease = ease;
    c->hasCurve = false;
    c->overshoot = overshootOrAmplitude;
    c->period = period;
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (TweenCore* c = Core()) {
    c->ease = Ease::Custom;
    c->hasCurve = true;
    c->curve = curve;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (TweenCore* c = Core()) {
    // Any negative count becomes -1 and 0 becomes 1, so the count stored here is either endless or
    // at least one pass.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = loopType;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenCore* c = Core()) c->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool isIndependentUpdate) {
  if (TweenCore* c = Core()) c->independentUpdate = isIndependentUpdate;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenCore* c = Core()) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool isRelative) {
  // Startup folds the offset into the end value once, so the flag is of no use after that and is
  // ignored.
  if (TweenCore* c = Core(); c && !c->started) c->relative = isRelative;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // Null stores the default id, the same one Reset gives a fresh tween.
  if (TweenCore* c = Core()) c->target = target ? target->Id() : ObjectId{};
  return *this;
}

// Swaps the roles of the values: the stored end becomes the start, and the value read now becomes
// the end. With a current x of 2 and an end of 5 it plays 5 to 2, or 7 to 2 when relative.
// Sequences, started tweens and tweens without a getter are left alone.
Tween& Tween::From(bool isRelative) {
  TweenCore* c = Core();
  if (!c || c->isSequence || c->started || !c->getter) return *this;
  Vector4 current = c->getter();
  Vector4 from = c->end;
  if (isRelative && c->interpolation == TweenInterpolation::Slerp) {
    // Rotations combine by multiplication, in the same order as in Startup; adding components
    // would not give a rotation.
    Quaternion q = Quaternion(current.x, current.y, current.z, current.w) * Quaternion(from.x, from.y, from.z, from.w);
    from = {q.x, q.y, q.z, q.w};
  } else if (isRelative) {
    from = current + from;
  }
  c->start = from;
  c->end = current;
  // Both flags stop Startup from undoing the swap: it would otherwise read the start again and,
  // for a relative tween, add the start to the end.
  c->startSet = true;
  c->relativeApplied = true;
  if (c->setter && c->TargetAlive()) c->setter(from);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // There is one slot per event, so a second call replaces the first callback.
  if (TweenCore* c = Core()) c->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenCore* c = Core()) c->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenCore* c = Core()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenCore* c = Core()) c->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  TweenCore* c = Core();
  // A nested tween is killed through its sequence.
  if (!c || c->nested) return;
  if (complete) TweenPlayback::Complete(*c);
  // Completing may already have killed the tween through auto-kill; the second Kill then returns
  // at once, so OnKill is raised only once.
  TweenPlayback::Kill(*c, true);
}

void Tween::Complete() {
  if (TweenCore* c = Core()) TweenPlayback::Complete(*c);
}

void Tween::Restart(bool includeDelay) {
  if (TweenCore* c = Core()) TweenPlayback::Restart(*c, includeDelay);
}

void Tween::Rewind() {
  if (TweenCore* c = Core(); c && !c->nested) {
    TweenPlayback::Restart(*c, true);
    // Restart sets the tween playing, so the pause has to come after it.
    c->playing = false;
  }
}

void Tween::Pause() {
  // Playback checks this flag in Advance only, so a tween rendered by its sequence moves on
  // regardless.
  if (TweenCore* c = Core()) c->playing = false;
}

void Tween::Play() {
  // Does not revive a completed tween, which Advance skips until Restart or Goto clears its
  // complete flag.
  if (TweenCore* c = Core()) c->playing = true;
}

void Tween::Goto(float position, bool andPlay) {
  TweenCore* c = Core();
  if (!c || c->nested) return;
  // Counts the delay as spent, or the next Advance would still wait for it after the jump.
  c->elapsedDelay = c->delay;
  TweenPlayback::Startup(*c);
  if (!c->killed) TweenPlayback::GotoPosition(*c, position);
  // Set last, so `andPlay` wins over a Pause or Play made by a callback during the jump.
  c->playing = andPlay;
}

Tween& Tween::ChangeStart(Vector4 value, float newDuration) {
  if (TweenCore* c = Core(); c && !c->isSequence) {
    c->start = value;
    // Keeps Startup from replacing this value with the one the getter returns.
    c->startSet = true;
    if (newDuration >= 0.0f) c->duration = newDuration;
  }
  return *this;
}

Tween& Tween::ChangeEnd(Vector4 value, float newDuration, bool snapStartValue) {
  if (TweenCore* c = Core(); c && !c->isSequence) {
    c->end = value;
    c->relativeApplied = true;  // a changed end value is absolute
    // With a start of 0, a current value of 4 and a new end of 20, snapping plays 4 to 20 and not
    // snapping 0 to 20. The played time is not reset either way.
    if (snapStartValue && c->getter) {
      c->start = c->getter();
      c->startSet = true;
    }
    if (newDuration >= 0.0f) c->duration = newDuration;
  }
  return *this;
}

// The typed overloads widen their value to the four stored components, filling the spare ones with
// 0.
Tween& Tween::ChangeStartValue(float value, float newDuration) { return ChangeStart({value, 0, 0, 0}, newDuration); }
Tween& Tween::ChangeStartValue(Vector3 value, float newDuration) { return ChangeStart(Vector4(value, 0), newDuration); }
Tween& Tween::ChangeStartValue(Color value, float newDuration) { return ChangeStart(FromColor(value), newDuration); }

Tween& Tween::ChangeEndValue(float value, float newDuration, bool snapStartValue) {
  return ChangeEnd({value, 0, 0, 0}, newDuration, snapStartValue);
}
Tween& Tween::ChangeEndValue(Vector3 value, float newDuration, bool snapStartValue) {
  return ChangeEnd(Vector4(value, 0), newDuration, snapStartValue);
}
Tween& Tween::ChangeEndValue(Color value, float newDuration, bool snapStartValue) {
  return ChangeEnd(FromColor(value), newDuration, snapStartValue);
}

Tween& Tween::ChangeValues(float start, float end, float newDuration) {
  ChangeStartValue(start, newDuration);
  // The duration was stored by the call above; the default of -1 here leaves it as it is.
  return ChangeEndValue(end);
}
Tween& Tween::ChangeValues(Vector3 start, Vector3 end, float newDuration) {
  ChangeStartValue(start, newDuration);
  return ChangeEndValue(end);
}
Tween& Tween::ChangeValues(Color start, Color end, float newDuration) {
  ChangeStartValue(start, newDuration);
  return ChangeEndValue(end);
}

WaitAwaiter Tween::WaitForCompletion() const {
  // The lambda holds its own copy of the handle, since the original may be gone while the routine
  // still waits. An auto-killed tween ends the wait by going stale, a kept one by being complete.
  Tween self = *this;
  return WaitUntil([self] { return !self.IsActive() || self.IsComplete(); });
}

Sequence& Sequence::Add(float atPosition, Tween tween, bool isJoin) {
  TweenCore* c = Core();
  TweenCore* child = tween.Core();
  // Refuses stale handles, the sequence itself, and tweens that already belong to a sequence or
  // have begun playing.
  if (!c || !child || child == c || child->nested || child->started) return *this;
  child->nested = true;
  if (isJoin) atPosition = c->lastAddedAt;
  atPosition = std::max(0.0f, atPosition);
  c->lastAddedAt = atPosition;
  c->items.push_back({atPosition, tween, nullptr, false});
  // The length is taken now, so set the child's delay and loops before adding it. In a 1 s
  // sequence, a child at 0.5 with a delay of 0.2 and two 0.4 s loops ends at 1.5, which becomes
  // the new duration.
  c->duration = std::max(c->duration, atPosition + child->NestedDuration());
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  TweenCore* c = Core();
  return c ? Add(c->duration, tween, false) : *this;
}

// The 0 is not used: Add takes the last tween's position instead, which is 0 in an empty sequence.
Sequence& Sequence::Join(Tween tween) { return Add(0.0f, tween, true); }

Sequence& Sequence::Insert(float atPosition, Tween tween) { return Add(atPosition, tween, false); }

Sequence& Sequence::Prepend(Tween tween) {
  TweenCore* c = Core();
  TweenCore* child = tween.Core();
  // Stale, nested or started tweens are turned away before the shift; otherwise everything would
  // move for a tween that Add then refuses.
  if (!c || !child || child->nested || child->started) return *this;
  float shift = child->NestedDuration();
  PrependInterval(shift);
  Add(0.0f, tween, false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves, so a Join after an interval still lines up with the last tween added, not
  // with the end of the gap.
  if (TweenCore* c = Core()) c->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenCore* c = Core();
  if (!c) return *this;
  seconds = std::max(0.0f, seconds);
  for (SequenceItem& item : c->items) item.start += seconds;
  // Moves along with the items so that a later Join still finds the last added tween.
  c->lastAddedAt += seconds;
  c->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenCore* c = Core();
  return c ? InsertCallback(c->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
  // An empty callback is dropped, because playback tells callback items from tweens by whether the
  // function is set. The last added position stays as it is, so Join ignores callbacks.
  if (TweenCore* c = Core(); c && callback) {
    atPosition = std::max(0.0f, atPosition);
    c->items.push_back({atPosition, Tween(), std::move(callback), false});
    c->duration = std::max(c->duration, atPosition);
  }
  return *this;
}

}  // namespace engine
