/*
 * Keeps all tweens in one pool of reusable slots and steps them from the player loop. The factory
 * methods take a slot, fill its core and return a handle made of index and generation. Each pass
 * advances the tweens that stand alone and skips nested ones. Killing only marks a tween; its slot
 * returns to the free list in a later sweep, which must not run while a pass is walking the active
 * list.
 */
#include "platform/tween/dotween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/time.h"
#include "platform/tween/tween_core.h"

namespace engine {

namespace {
// Slots hold pointers so that a TweenCore reference stays valid when a callback spawns tweens and
// the vector grows. `updating` blocks nested passes and sweeps during a pass; `installed` records
// that the loop system has been added.
struct Pool {
  std::vector<std::unique_ptr<TweenCore>> slots;
  std::vector<uint32_t> free;
  std::vector<uint32_t> active;  // spawn order; killed ones are swept after each update
  bool updating = false;
  bool installed = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

// The caller must also take the index out of `active`; otherwise the reused slot would be listed,
// and stepped, twice.
void Despawn(uint32_t index) {
  Pool& p = ThePool();
  p.slots[index]->Reset();
  p.free.push_back(index);
}

// Erasing shifts positions in `active`, so callers wait until no pass is indexing it. The spawn
// order of the survivors is kept.
void Sweep() {
  Pool& p = ThePool();
  std::erase_if(p.active, [&](uint32_t index) {
    if (!p.slots[index]->killed) return false;
    Despawn(index);
    return true;
  });
}

// Shared by the value tweens here. Values of every type travel as a Vector4, and a negative
// duration becomes 0. The getter, or both functions, may be null, as DOVirtual uses it.
Tween MakeValueTween(std::function<Vector4()> getter, std::function<void(const Vector4&)> setter, Vector4 end,
                     float duration, TweenInterpolation interpolation) {
  uint32_t index;
  TweenCore& c = TweenPool::Spawn(index);
  c.getter = std::move(getter);
  c.setter = std::move(setter);
  c.end = end;
  c.duration = std::max(0.0f, duration);
  c.interpolation = interpolation;
  return TweenAccess::MakeTween(index, c.generation);
}

template <class F>
int ForTarget(const Object* target, F action) {
  if (!target) return 0;
  Pool& p = ThePool();
  int count = 0;
  // The count is taken first, so tweens spawned by the action's callbacks are not visited.
  // Indexing is used because such a spawn can reallocate `active`.
  size_t n = p.active.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore& c = *p.slots[p.active[i]];
    if (c.killed || c.nested || c.target != target->Id()) continue;
    action(c);
    ++count;
  }
  return count;
}
}  // namespace

TweenCore* TweenPool::Resolve(uint32_t index, uint32_t generation) {
  Pool& p = ThePool();
  // Generation 0 never resolves, so it can stand for an empty handle. A killed tween stops
  // resolving at once, even before its slot is swept.
  if (generation == 0 || index >= p.slots.size()) return nullptr;
  TweenCore* c = p.slots[index].get();
  return c->inUse && !c->killed && c->generation == generation ? c : nullptr;
}

TweenCore& TweenPool::Spawn(uint32_t& index) {
  Pool& p = ThePool();
  if (!p.installed) {
    p.installed = true;
    // The first tween ever spawned hooks the pool into the player loop; later spawns find the flag
    // set.
    PlayerLoop::AddSystem(LoopPhase::Tweens, [] { DOTween::ManualUpdate(Time::deltaTime, Time::unscaledDeltaTime); });
  }
  if (p.free.empty()) {
    p.slots.push_back(std::make_unique<TweenCore>());
    index = static_cast<uint32_t>(p.slots.size() - 1);
  } else {
    index = p.free.back();
    p.free.pop_back();
  }
  TweenCore& c = *p.slots[index];
  c.inUse = true;
  // The default is copied at spawn, so changing defaultEaseType affects only tweens made
  // afterwards.
  c.ease = DOTween::defaultEaseType;
  p.active.push_back(index);
  return c;
}

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return MakeValueTween([g = std::move(getter)] { return Vector4(g(), 0.0f, 0.0f, 0.0f); },
                        [s = std::move(setter)](const Vector4& v) { s(v.x); }, {endValue, 0.0f, 0.0f, 0.0f},
                        duration, TweenInterpolation::Lerp);
}

Tween DOTween::To(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration) {
  // The cast back to int drops any fraction, which is why this overload asks for Round and not
  // Lerp.
  return MakeValueTween([g = std::move(getter)] { return Vector4(static_cast<float>(g()), 0.0f, 0.0f, 0.0f); },
                        [s = std::move(setter)](const Vector4& v) { s(static_cast<int>(v.x)); },
                        {static_cast<float>(endValue), 0.0f, 0.0f, 0.0f}, duration, TweenInterpolation::Round);
}

Tween DOTween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration) {
  return MakeValueTween([g = std::move(getter)] { return Vector4(g(), 0.0f); },
                        [s = std::move(setter)](const Vector4& v) { s(v.xyz()); }, Vector4(endValue, 0.0f), duration,
                        TweenInterpolation::Lerp);
}

Tween DOTween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
  return MakeValueTween(
      [g = std::move(getter)] {
        Color c = g();
        return Vector4(c.r, c.g, c.b, c.a);
      },
      [s = std::move(setter)](const Vector4& v) { s(Color(v.x, v.y, v.z, v.w)); },
      {endValue.r, endValue.g, endValue.b, endValue.a}, duration, TweenInterpolation::Lerp);
}

Tween DOTween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                       float duration) {
  // Only the alpha moves; the other channels are read fresh so colour changes meanwhile survive.
  auto sharedGetter = std::make_shared<std::function<Color()>>(std::move(getter));
  // Getter and setter lambdas both need to read the colour, so they share one function object.
  return MakeValueTween([sharedGetter] { return Vector4((*sharedGetter)().a, 0.0f, 0.0f, 0.0f); },
                        [sharedGetter, s = std::move(setter)](const Vector4& v) {
                          Color c = (*sharedGetter)();
                          c.a = v.x;
                          s(c);
                        },
                        {endAlpha, 0.0f, 0.0f, 0.0f}, duration, TweenInterpolation::Lerp);
}

engine::Sequence DOTween::Sequence() {
  uint32_t index;
  TweenCore& c = TweenPool::Spawn(index);
  c.isSequence = true;
  // Replaces the default ease from Spawn, so the sequence's own timeline is not bent on top of its
  // children's eases.
  c.ease = Ease::Linear;
  return TweenAccess::MakeSequence(index, c.generation);
}

// Completion comes before the kill, while the tween is still live. Nothing is swept here: the next
// update meets the killed tweens and frees their slots.
int DOTween::Kill(const Object* target, bool complete) {
  return ForTarget(target, [complete](TweenCore& c) {
    if (complete) TweenPlayback::Complete(c);
    TweenPlayback::Kill(c, true);
  });
}

// Tweens on a transform carry the id of its game object as target, so the lookup uses that object.
int DOTween::Kill(const Transform& target, bool complete) { return Kill(&target.gameObject(), complete); }

int DOTween::KillAll(bool complete) {
  Pool& p = ThePool();
  int count = 0;
  size_t n = p.active.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore& c = *p.slots[p.active[i]];
    if (c.killed || c.nested) continue;
    if (complete) TweenPlayback::Complete(c);
    TweenPlayback::Kill(c, true);
    ++count;
  }
  // Called from a callback inside a pass, this leaves the sweep to that pass or the next one.
  if (!p.updating) Sweep();
  return count;
}

// Paused and completed tweens do not count as tweening, though TotalActiveTweens includes them
// until they are killed.
bool DOTween::IsTweening(const Object* target) {
  bool playing = false;
  ForTarget(target, [&](TweenCore& c) { playing = playing || (c.playing && !c.complete); });
  return playing;
}

int DOTween::TotalActiveTweens() {
  int n = 0;
  for (uint32_t index : ThePool().active) {
    const TweenCore& c = *ThePool().slots[index];
    if (!c.killed && !c.nested) ++n;
  }
  return n;
}

void DOTween::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
  Pool& p = ThePool();
  // A callback that calls ManualUpdate would step tweens twice in one pass, so the inner call is
  // ignored.
  if (p.updating) return;
  p.updating = true;
  // Tweens made by callbacks during this pass are first stepped next time.
  size_t n = p.active.size();
  // Most frames end no tween; the sweep, a second look at every one, waits for a frame that saw one ended
  // (one ended by a callback behind the pass's position is swept a frame later).
  bool anyKilled = false;
  for (size_t i = 0; i < n; ++i) {
    TweenCore& c = *p.slots[p.active[i]];
    if (c.killed) {
      anyKilled = true;
      continue;
    }
    if (c.nested) continue;
    // A tween whose target has gone is dropped before it is stepped, and without callbacks.
    if (!c.TargetAlive()) {
      TweenPlayback::Kill(c, false);
      anyKilled = true;
      continue;
    }
    TweenPlayback::Advance(c, c.independentUpdate ? unscaledDeltaTime : deltaTime);
    anyKilled = anyKilled || c.killed;
  }
  p.updating = false;
  if (anyKilled) Sweep();
}

void DOTween::Clear() {
  Pool& p = ThePool();
  // Unlike KillAll, this also kills nested tweens and passes false, so no callbacks run.
  for (uint32_t index : p.active) TweenPlayback::Kill(*p.slots[index], false);
  if (!p.updating) Sweep();
}

Tween DOVirtual::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  // The tween has no value and no duration; the whole wait is its delay, and the callback is its
  // completion.
  Tween t = MakeValueTween(nullptr, nullptr, {}, 0.0f, TweenInterpolation::Lerp);
  t.SetDelay(delay).SetUpdate(ignoreTimeScale).SetEase(Ease::Linear).OnComplete(std::move(callback));
  return t;
}

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate) {
  Tween t = MakeValueTween(nullptr, [cb = std::move(onVirtualUpdate)](const Vector4& v) { cb(v.x); },
                           {to, 0.0f, 0.0f, 0.0f}, duration, TweenInterpolation::Lerp);
  // There is no getter to read a start from, so it is supplied here, before the first step.
  t.ChangeStartValue(from);
  return t;
}

}  // namespace engine
