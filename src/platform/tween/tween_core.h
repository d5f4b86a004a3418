#pragma once
// Inside the tween engine: the pooled state behind a Tween handle and the playback steps.
// Not for game code; use tween.h, dotween.h and transform_tweens.h.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {

// How a value tween turns eased progress into a value.
enum class TweenInterpolation {
  Lerp,       // component-wise (floats, vectors, colours, Euler angles)
  Round,      // like Lerp, x rounded to an integer
  Slerp,      // start and end are quaternions (x, y, z, w)
  Waypoints,  // start plus an offset along precomputed waypoints (shakes and punches)
};

// Random or alternating waypoints around the start value.
struct WaypointSettings {
  Vector3 strength;
  int vibrato = 10;
  float randomness = 90.0f;
  bool fadeOut = true;
  bool isPunch = false;
  float elasticity = 1.0f;
};

struct SequenceItem {
  float start = 0.0f;
  Tween tween;                      // empty for a callback
  std::function<void()> callback;
  bool touched = false;             // the sequence has rendered this tween at least once
};

struct TweenCore {
  uint32_t generation = 1;
  bool inUse = false;
  bool killed = false;
  bool isSequence = false;

  // Settings.
  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = EaseFunctions::DefaultOvershoot;
  float period = EaseFunctions::DefaultPeriod;
  bool hasCurve = false;
  AnimationCurve curve;
  bool independentUpdate = false;
  bool autoKill = true;
  bool relative = false;
  ObjectId target;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Playback.
  bool playing = true;
  bool started = false;     // past the delay at least once; start value captured
  bool startFired = false;
  bool complete = false;
  bool nested = false;
  float elapsedDelay = 0.0f;
  float position = 0.0f;    // played time over all loops, without the delay
  int completedLoops = 0;
  float nestedTime = -1.0f; // last time a parent sequence rendered, delay included

  // Value tweens.
  TweenInterpolation interpolation = TweenInterpolation::Lerp;
  Vector4 start, end;
  bool startSet = false;
  bool relativeApplied = false;
  std::function<Vector4()> getter;
  std::function<void(const Vector4&)> setter;
  WaypointSettings waypointSettings;
  std::vector<Vector4> waypoints;

  // Sequences.
  std::vector<SequenceItem> items;
  float lastAddedAt = 0.0f;
  float prevSequenceTime = -1.0f;

  float FullDuration() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
  }
  // Length inside a parent sequence: delay plus every loop (an endless tween counts once).
  float NestedDuration() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
  bool TargetAlive() const { return target.generation == 0 || Object::IsAlive(target); }
  // Back to the state of a fresh tween, keeping buffers for reuse.
  void Reset();
};

namespace TweenPlayback {
// One step of a tween played on its own.
void Advance(TweenCore& core, float deltaTime);
// Captures the start value (once) and raises OnStart the first time.
void Startup(TweenCore& core);
// Moves a tween to `position` (without delay), raising its callbacks.
void GotoPosition(TweenCore& core, float position);
// Renders a tween at its start without callbacks (restart, rewind, sequence loops).
void RenderStart(TweenCore& core);
void Complete(TweenCore& core);
void Restart(TweenCore& core, bool includeDelay);
// Marks the tween (and a sequence's tweens) dead; `notify` raises OnKill.
void Kill(TweenCore& core, bool notify);
}  // namespace TweenPlayback

// The pool of tween states; handles resolve through it.
namespace TweenPool {
// The live state for a handle, or null when stale or killed.
TweenCore* Resolve(uint32_t index, uint32_t generation);
// A fresh state from the pool; also hooks the engine into the player loop the first time.
TweenCore& Spawn(uint32_t& index);
}  // namespace TweenPool

// Builds handles for code inside the engine.
struct TweenAccess {
  static Tween MakeTween(uint32_t index, uint32_t generation) { return Tween(index, generation); }
  static Sequence MakeSequence(uint32_t index, uint32_t generation) { return Sequence(index, generation); }
  static TweenCore* Core(const Tween& t) { return t.Core(); }
};

}  // namespace engine
