#include "platform/scene/routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/debug.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace engine {

struct RoutineState {
  Routine::Handle handle;
  ObjectId owner;
  Component* ownerPtr = nullptr;
  WaitKind kind = WaitKind::None;
  float until = 0.0f;
  bool predicateWaitsWhileTrue = true;
  std::function<bool()> predicate;
  std::shared_ptr<CustomYieldInstruction> custom;
  std::weak_ptr<RoutineState> waitingOn;
  int waitFrame = 0;
  uint64_t waitPass = 0;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
};

namespace {
std::vector<std::shared_ptr<RoutineState>>& Routines() {
  static std::vector<std::shared_ptr<RoutineState>> list;
  return list;
}
uint64_t g_pass = 1;
int g_resumePoints = 0;  // nesting of Resume() passes, to defer compaction
// Routines waiting on the fixed-step and end-of-frame points: most frames none do, and those passes are
// then skipped (a routine whose owner has gone is finished at the next pass that looks instead).
int g_waitingFixedUpdate = 0;
int g_waitingEndOfFrame = 0;

int* WaitingCount(WaitKind kind) {
  return kind == WaitKind::FixedUpdate ? &g_waitingFixedUpdate : kind == WaitKind::EndOfFrame ? &g_waitingEndOfFrame : nullptr;
}

void SetKind(RoutineState& s, WaitKind kind) {
  if (int* count = WaitingCount(s.kind)) --*count;
  s.kind = kind;
  if (int* count = WaitingCount(kind)) ++*count;
}

void Finish(RoutineState& s);

void Kill(RoutineState& s) {
  if (s.done) return;
  if (s.running) {  // stopped from inside itself: end it once it suspends
    s.stopRequested = true;
    return;
  }
  Finish(s);
}

void ResumeWaiters(const RoutineState* child);

// A state stays where it is until a pass is over, whatever the list does meanwhile (see Resume), so
// it is handed around by reference, without touching its count.
void Step(RoutineState& s) {
  SetKind(s, WaitKind::None);
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.handle.done() || s.stopRequested) Finish(s);
}

void Finish(RoutineState& s) {
  if (s.done) return;
  s.done = true;
  SetKind(s, WaitKind::None);
  s.predicate = nullptr;
  s.custom.reset();
  if (s.handle) {
    s.handle.destroy();
    s.handle = {};
  }
  ResumeWaiters(&s);
}

// A routine waiting on another one goes on in the frame the other ends.
void ResumeWaiters(const RoutineState* child) {
  auto& list = Routines();
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    RoutineState& s = *list[i];
    if (s.done || s.running || s.kind != WaitKind::Routine || s.waitingOn.lock().get() != child) continue;
    Step(s);
  }
}

bool OwnerCanRun(const RoutineState& s) {
  if (!Object::IsAlive(s.owner)) return false;
  return s.ownerPtr->gameObject().activeInHierarchy() && !s.ownerPtr->gameObject().isDestroyed();
}

bool WaitsOnTheClock(WaitKind kind) {
  return kind == WaitKind::NextFrame || kind == WaitKind::Seconds || kind == WaitKind::SecondsRealtime ||
         kind == WaitKind::EndOfFrame || kind == WaitKind::FixedUpdate;
}

// Inlined: every routine is asked at every pass.
[[gnu::always_inline]] inline bool WaitIsOver(RoutineState& s, WaitKind point) {
  switch (s.kind) {
    case WaitKind::NextFrame:
      return point == WaitKind::NextFrame && Time::frameCount > s.waitFrame;
    case WaitKind::Seconds:
      return point == WaitKind::NextFrame && Time::frameCount > s.waitFrame && Time::time >= s.until;
    case WaitKind::SecondsRealtime:
      return point == WaitKind::NextFrame && Time::frameCount > s.waitFrame && Time::unscaledTime >= s.until;
    case WaitKind::Custom:
      if (point != WaitKind::NextFrame || Time::frameCount <= s.waitFrame) return false;
      if (s.custom) return !s.custom->keepWaiting();
      return s.predicate() != s.predicateWaitsWhileTrue;
    case WaitKind::EndOfFrame:
      return point == WaitKind::EndOfFrame && s.waitPass < g_pass;
    case WaitKind::FixedUpdate:
      return point == WaitKind::FixedUpdate && s.waitPass < g_pass;
    case WaitKind::Routine: {
      auto target = s.waitingOn.lock();
      return !target || target->done;
    }
    case WaitKind::None:
      return false;
  }
  return false;
}
}  // namespace

Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine failed with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) _handle.destroy();
    _handle = o._handle;
    o._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto s = state.lock();
  return s && !s->done;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState& s = *h.promise().state;
  SetKind(s, kind);
  s.waitFrame = Time::frameCount;
  s.waitPass = g_pass;
  switch (kind) {
    case WaitKind::Seconds: s.until = Time::time + seconds; break;
    case WaitKind::SecondsRealtime: s.until = Time::unscaledTime + seconds; break;
    case WaitKind::Custom:
      // The awaiter is a temporary of the co_await: its wait moves over without copying.
      s.custom = std::move(custom);
      s.predicate = std::move(predicate);
      s.predicateWaitsWhileTrue = predicateWaitsWhileTrue;
      break;
    case WaitKind::Routine: s.waitingOn = routine; break;
    default: break;
  }
  // A routine waited on that has already ended lets the waiter go on in the next frame.
  if (kind == WaitKind::Routine) {
    auto target = routine.lock();
    if (!target || target->done) SetKind(s, WaitKind::NextFrame);
  }
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
  WaitAwaiter w = WaitAwaiter::Of(WaitKind::Custom);
  w.predicate = std::move(condition);
  w.predicateWaitsWhileTrue = false;
  return w;
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
  WaitAwaiter w = WaitAwaiter::Of(WaitKind::Custom);
  w.predicate = std::move(condition);
  return w;
}

WaitAwaiter Wait(std::shared_ptr<CustomYieldInstruction> instruction) {
  WaitAwaiter w = WaitAwaiter::Of(WaitKind::Custom);
  w.custom = std::move(instruction);
  return w;
}

WaitAwaiter operator co_await(RoutineHandle other) {
  WaitAwaiter w = WaitAwaiter::Of(WaitKind::Routine);
  w.routine = other.state;
  return w;
}

bool NestedRoutineAwaiter::await_suspend(Routine::Handle h) {
  auto parent = h.promise().state;
  RoutineHandle child = RoutineScheduler::Start(parent->ownerPtr, std::move(routine));
  if (!child.IsRunning()) return false;
  SetKind(*parent, WaitKind::Routine);
  parent->waitingOn = child.state;
  parent->waitFrame = Time::frameCount;
  parent->waitPass = g_pass;
  return true;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto sp = std::make_shared<RoutineState>();
  sp->handle = routine.Release();
  if (!sp->handle) return {};
  sp->handle.promise().state = sp;
  sp->owner = owner->Id();
  sp->ownerPtr = owner;
  owner->_hasStartedRoutines = true;
  Routines().push_back(sp);
  Step(*sp);
  return {sp};
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto s = handle.state.lock()) Kill(*s);
}

void RoutineScheduler::StopAll(const Component* owner) {
  auto& list = Routines();
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    RoutineState& s = *list[i];
    if (!s.done && s.ownerPtr == owner && s.owner == owner->Id()) Kill(s);
  }
}

void RoutineScheduler::Resume(WaitKind point) {
  ++g_pass;
  if (int* waiting = WaitingCount(point); waiting && *waiting == 0) return;
  ++g_resumePoints;
  auto& list = Routines();
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    RoutineState& s = *list[i];
    if (s.done || s.running) continue;
    // A wait for a frame, a time or a pass is read off the routine alone, and the owner is looked at once
    // it is over; a condition or another routine may need the owner first. (Deactivating or destroying
    // an owner stops its routines; the look at the owner is a safety net.)
    const bool onTheClock = WaitsOnTheClock(s.kind);
    if (onTheClock && !WaitIsOver(s, point)) continue;
    if (!OwnerCanRun(s)) {
      Finish(s);
      continue;
    }
    if (onTheClock || WaitIsOver(s, point)) Step(s);
  }
  --g_resumePoints;
  // Only here, with no pass under way, do ended states leave the list (and may be freed).
  if (g_resumePoints == 0) std::erase_if(list, [](const auto& s) { return s->done; });
}

size_t RoutineScheduler::RunningCount() {
  size_t n = 0;
  for (auto& s : Routines())
    if (!s->done) ++n;
  return n;
}

void RoutineScheduler::Clear() {
  auto& list = Routines();
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]->done && !list[i]->running) Finish(*list[i]);
  if (g_resumePoints == 0) list.clear();  // a pass under way clears the ended states itself
}

}  // namespace engine
