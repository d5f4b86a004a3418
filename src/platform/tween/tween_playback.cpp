/*
 * Moves pooled tween states through time and writes the resulting values. Advance uses up the
 * delay, lets Startup settle the start and end values, then calls GotoPosition, which splits the
 * total time into a loop and a time within it, renders that point and raises the callbacks. Value
 * tweens write through their setter; sequences place each child with the same Startup and
 * GotoPosition. Setters and callbacks may kill the tween midway, so `killed` is checked again
 * between steps.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/tween/tween_core.h"

namespace engine {

void TweenCore::Reset() {
  // Handles to the previous tween carry the old generation and stop matching. A field added to
  // TweenCore needs a line here too, or a reused state carries over the old value. The curve can
  // stay, as it is read only while hasCurve is set.
  ++generation;
  inUse = killed = isSequence = false;
  duration = delay = 0.0f;
  loops = 1;
  loopType = LoopType::Restart;
  ease = Ease::OutQuad;
  overshoot = EaseFunctions::DefaultOvershoot;
  period = EaseFunctions::DefaultPeriod;
  hasCurve = false;
  independentUpdate = relative = false;
  autoKill = true;
  target = {};
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  playing = true;
  started = startFired = complete = nested = false;
  elapsedDelay = position = 0.0f;
  completedLoops = 0;
  nestedTime = -1.0f;
  interpolation = TweenInterpolation::Lerp;
  start = end = {};
  startSet = relativeApplied = false;
  getter = nullptr;
  setter = nullptr;
  waypointSettings = {};
  waypoints.clear();
  items.clear();
  lastAddedAt = 0.0f;
  prevSequenceTime = -1.0f;
}

namespace TweenPlayback {

namespace {
Quaternion AsQuaternion(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
Vector4 AsVector(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

float Eased(const TweenCore& c, float t) {
  // Stretches progress over the curve's own time span: on a curve from 1 to 3, progress 0.25 is
  // read at 1.5.
  if (c.hasCurve) return c.curve.Evaluate(c.curve.StartTime() + t * (c.curve.EndTime() - c.curve.StartTime()));
  return EaseFunctions::Evaluate(c.ease, t, c.overshoot, c.period);
}

// Loops count from 0, so under Yoyo loop 0 runs forward and loop 1 back.
bool IsBackwardLoop(const TweenCore& c, int loopIndex) { return c.loopType == LoopType::Yoyo && loopIndex % 2 == 1; }

Vector3 RandomDirection() {
  for (int tries = 0; tries < 8; ++tries) {
    Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    // Vectors shorter than 0.01 are drawn again, as they are too small to give a reliable
    // direction; after eight tries up is used.
    if (v.sqrMagnitude() > 1e-4f) return v.normalized();
  }
  return Vector3::up();
}

// Offsets at evenly spaced times from 0 to 1, starting and ending at rest.
void BuildWaypoints(TweenCore& c) {
  const WaypointSettings& s = c.waypointSettings;
  // At least two segments, so there is always one waypoint between the resting ends. A vibrato of
  // 10 over 0.5 s gives 5 segments and 6 points.
  int segments = std::max(2, static_cast<int>(static_cast<float>(s.vibrato) * c.duration));
  c.waypoints.assign(static_cast<size_t>(segments) + 1, Vector4{});
  Vector3 previous = RandomDirection();
  float turn = Mathf::Clamp(s.randomness, 0.0f, 180.0f) / 180.0f;
  for (int k = 1; k < segments; ++k) {
    float decay = 1.0f - static_cast<float>(k) / static_cast<float>(segments);
    Vector3 offset;
    if (s.isPunch) {
      // Odd points go along the punch, even ones against it, scaled by elasticity. With 5
      // segments, strength 1 and elasticity 0.5 the offsets are 0.8, -0.3, 0.4 and -0.1.
      offset = s.strength * (k % 2 == 1 ? decay : -decay * s.elasticity);
    } else {
      // Each shake swings roughly opposite to the last one, deviating by up to `randomness` degrees.
      Vector3 dir = (previous * -(1.0f - turn) + RandomDirection() * turn).normalized();
      // The two parts can cancel out, which would leave this swing without a direction.
      if (dir.sqrMagnitude() == 0.0f) dir = RandomDirection();
      previous = dir;
      offset = Vector3::Scale(s.strength, dir) * (s.fadeOut ? decay : 1.0f);
    }
    c.waypoints[static_cast<size_t>(k)] = Vector4(offset, 0.0f);
  }
}

Vector4 WaypointOffset(const TweenCore& c, float progress) {
  int segments = static_cast<int>(c.waypoints.size()) - 1;
  if (segments < 1) return {};
  // Eases that go past 0 or 1 are held at the ends of the path.
  float x = Mathf::Clamp01(progress) * static_cast<float>(segments);
  // Capped so that point k + 1 exists at full progress: with 5 segments, x = 5 gives k = 4 and f =
  // 1, the last point.
  int k = std::min(static_cast<int>(x), segments - 1);
  float f = x - static_cast<float>(k);
  const Vector4& a = c.waypoints[static_cast<size_t>(k)];
  const Vector4& b = c.waypoints[static_cast<size_t>(k) + 1];
  return a + (b - a) * f;
}

void RenderValue(TweenCore& c, int loopIndex, float localPosition) {
  if (!c.setter || !c.TargetAlive()) return;
  // A tween without duration counts as fully played, which also avoids dividing by zero.
  float t = c.duration > 0.0f ? localPosition / c.duration : 1.0f;
  // Flipped before easing, so the way back retraces the same values in reverse.
  if (IsBackwardLoop(c, loopIndex)) t = 1.0f - t;
  float e = Eased(c, t);
  Vector4 change = c.end - c.start;
  Vector4 base = c.start;
  // From 0 to 10, loop 2 starts at 20 and is at 25 when the eased progress is 0.5.
  if (c.loopType == LoopType::Incremental) base = c.start + change * static_cast<float>(loopIndex);
  Vector4 value;
  switch (c.interpolation) {
    case TweenInterpolation::Lerp: value = base + change * e; break;
    case TweenInterpolation::Round:
      value = base + change * e;
      value.x = Mathf::Round(value.x);
      break;
    case TweenInterpolation::Slerp:
      // Unclamped, so eases that overshoot can turn past the end rotation.
      value = AsVector(Quaternion::SlerpUnclamped(AsQuaternion(c.start), AsQuaternion(c.end), e));
      break;
    case TweenInterpolation::Waypoints: value = c.start + WaypointOffset(c, e); break;
  }
  c.setter(value);
}

TweenCore* Child(const SequenceItem& item) { return TweenAccess::Core(item.tween); }

// Renders a tween inside its sequence at `local` seconds from its insertion point.
void SetNestedTime(TweenCore& child, float local) {
  // A child held at its end gets the same time on every step; returning here keeps its callbacks
  // from being raised again.
  if (local == child.nestedTime) return;
  child.nestedTime = local;
  if (local < child.delay) {
    // Only a sequence going back gets here with a started child, which returns to its start value.
    // A child not yet started stays untouched, so its start value is not captured early.
    if (child.started) GotoPosition(child, 0.0f);
    return;
  }
  Startup(child);
  if (child.killed) return;
  GotoPosition(child, local - child.delay);
}

void RenderSequenceAt(TweenCore& c, int loopIndex, float localPosition) {
  float time = IsBackwardLoop(c, loopIndex) ? c.duration - localPosition : localPosition;
  // The sequence's ease bends its whole timeline, on top of each child's own ease.
  if (c.duration > 0.0f && (c.hasCurve || c.ease != Ease::Linear)) time = Eased(c, time / c.duration) * c.duration;
  float previous = c.prevSequenceTime;
  c.prevSequenceTime = time;
  // Index loops: callbacks may add to the sequence; items may not be removed.
  if (time >= previous) {
    for (size_t i = 0; i < c.items.size() && !c.killed; ++i) {
      SequenceItem& item = c.items[i];
      if (item.callback) {
        // The range leaves out `previous` and includes `time`: a step from 0.4 to 0.6 raises a
        // callback at 0.6, and the next step from 0.6 does not raise it again.
        if ((item.start > previous && item.start <= time) || (item.start == 0.0f && previous < 0.0f)) item.callback();
      } else if (TweenCore* child = Child(item); child && (time >= item.start || item.touched)) {
        // Marks the child as one that backward steps and rewinds have to put back.
        item.touched = true;
        // The clamp lands a large step exactly on the child's end: a 0.5 s child at 1 gets 0.5
        // when the time is 2.
        SetNestedTime(*child, std::clamp(time - item.start, 0.0f, child->NestedDuration()));
      }
    }
  } else {
    // Backwards: later tweens first, so the earliest one's values win on shared targets.
    for (size_t i = c.items.size(); i-- > 0 && !c.killed;) {
      SequenceItem& item = c.items[i];
      // Callbacks are raised on forward steps only.
      if (item.callback || !item.touched) continue;
      if (TweenCore* child = Child(item))
        SetNestedTime(*child, std::clamp(time - item.start, 0.0f, child->NestedDuration()));
    }
  }
}

void RewindSequence(TweenCore& c) {
  for (size_t i = c.items.size(); i-- > 0;) {
    SequenceItem& item = c.items[i];
    if (item.callback || !item.touched) continue;
    if (TweenCore* child = Child(item)) SetNestedTime(*child, 0.0f);
  }
  // A time below 0 makes callbacks at 0 due again on the next pass.
  c.prevSequenceTime = -1.0f;
}

void Render(TweenCore& c, int loopIndex, float localPosition, int previousLoopIndex) {
  if (!c.isSequence) {
    RenderValue(c, loopIndex, localPosition);
    return;
  }
  // Finish every loop crossed in this step before rendering the new position.
  for (int l = previousLoopIndex; l < loopIndex && !c.killed; ++l) {
    RenderSequenceAt(c, l, c.duration);
    // A Yoyo loop starts where the last one ended, so it must not be rewound.
    if (c.loopType != LoopType::Yoyo) RewindSequence(c);
  }
  if (!c.killed) RenderSequenceAt(c, loopIndex, localPosition);
}
}  // namespace

void Startup(TweenCore& c) {
  if (c.started) return;
  c.started = true;
  if (!c.isSequence) {
    // Read only now, after the delay, so changes made to the target while waiting count.
    if (!c.startSet && c.getter) c.start = c.getter();
    c.startSet = true;
    if (c.relative && !c.relativeApplied) {
      c.end = c.interpolation == TweenInterpolation::Slerp
                  ? AsVector(AsQuaternion(c.start) * AsQuaternion(c.end))
                  : c.start + c.end;
    }
    c.relativeApplied = true;
    // A quaternion and its negative are the same rotation; a negative dot product means the stored
    // pair would take the long arc.
    if (c.interpolation == TweenInterpolation::Slerp && Quaternion::Dot(AsQuaternion(c.start), AsQuaternion(c.end)) < 0.0f)
      c.end = c.end * -1.0f;  // the shorter way round
    // Built once per tween, so a restart replays the same shake.
    if (c.interpolation == TweenInterpolation::Waypoints) BuildWaypoints(c);
  }
  if (!c.startFired) {
    c.startFired = true;
    if (c.onStart) c.onStart();
  }
}

void GotoPosition(TweenCore& c, float position) {
  int previousLoops = c.completedLoops;
  bool completing = c.loops >= 0 && position >= c.FullDuration();
  int loopIndex;
  float local;
  // Loops of no length cannot be divided into: a finite tween completes at once, an endless one
  // stays in loop 0 without completing.
  if (c.duration <= 0.0f) {
    position = 0.0f;
    loopIndex = c.loops >= 0 ? std::max(0, c.loops - 1) : 0;
    local = 0.0f;
    completing = c.loops >= 0;
    if (completing) c.completedLoops = c.loops;
  } else if (completing) {
    position = c.FullDuration();
    c.completedLoops = c.loops;
    // The end belongs to the last loop, not to the start of the next. Three 2 s loops sent to 7
    // stop at position 6, in loop 2 at local time 2; at position 5 they are in loop 2 at 1.
    loopIndex = std::max(0, c.loops - 1);
    local = c.duration;
  } else {
    position = std::max(0.0f, position);
    c.completedLoops = static_cast<int>(std::floor(position / c.duration));
    loopIndex = c.completedLoops;
    local = position - static_cast<float>(loopIndex) * c.duration;
  }
  c.position = position;
  // Leaving the end lets the tween complete again later.
  if (!completing) c.complete = false;
  // When moving back there are no crossed loops to finish.
  int previousLoopIndex = std::min(previousLoops, loopIndex);
  Render(c, loopIndex, local, previousLoopIndex);
  if (c.killed) return;
  if (c.onUpdate) c.onUpdate();
  for (int i = previousLoops; i < c.completedLoops && !c.killed; ++i)
    if (c.onStepComplete) c.onStepComplete();
  if (completing && !c.complete && !c.killed) {
    // Set before the callback, so that a restart made there clears it and the auto-kill below is
    // skipped. Nested tweens are not auto-killed, since their sequence may play them again.
    c.complete = true;
    if (c.onComplete) c.onComplete();
    // OnComplete may have restarted or killed the tween.
    if (c.autoKill && c.complete && !c.nested && !c.killed) Kill(c, true);
  }
}

void Advance(TweenCore& c, float dt) {
  if (!c.playing || c.complete) return;
  if (c.elapsedDelay < c.delay) {
    c.elapsedDelay += dt;
    if (c.elapsedDelay < c.delay) return;
    // Time beyond the delay is played in the same step: with a delay of 0.5, going from 0.45 by
    // 0.1 leaves 0.05 to play.
    dt = c.elapsedDelay - c.delay;
    c.elapsedDelay = c.delay;
  }
  Startup(c);
  if (!c.killed) GotoPosition(c, c.position + dt);
}

void RenderStart(TweenCore& c) {
  c.position = 0.0f;
  c.completedLoops = 0;
  c.complete = false;
  // Before Startup there is no captured start value to write back.
  if (!c.started) return;
  if (c.isSequence)
    RewindSequence(c);
  else
    RenderValue(c, 0, 0.0f);
}

void Complete(TweenCore& c) {
  // An endless tween has no end to jump to, and a nested one follows its sequence.
  if (c.loops < 0 || c.complete || c.nested) return;
  c.elapsedDelay = c.delay;
  Startup(c);
  if (!c.killed) GotoPosition(c, c.FullDuration());
}

void Restart(TweenCore& c, bool includeDelay) {
  if (c.nested) return;
  // The tween stays started, so it keeps its captured start value and OnStart is not raised again.
  RenderStart(c);
  c.elapsedDelay = includeDelay ? 0.0f : c.delay;
  c.playing = true;
}

void Kill(TweenCore& c, bool notify) {
  if (c.killed) return;
  // Set before anything else, so a Kill made from OnKill returns at once. The state is not reset
  // here, which lets callers further up still read the flag.
  c.killed = true;
  for (SequenceItem& item : c.items)
    if (TweenCore* child = Child(item)) Kill(*child, false);
  if (notify && c.onKill) c.onKill();
}

}  // namespace TweenPlayback
}  // namespace engine
