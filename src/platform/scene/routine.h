#pragma once
// Multi-frame routines as C++20 coroutines, stepped by the player loop at the engine's resume points.
//
//   Routine Blink(Light* l) { while (true) { l->Toggle(); co_await WaitForSeconds{0.5f}; } }
//   StartCoroutine(Blink(light));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/object.h"

namespace engine {

class Component;

// A wait defined by a predicate polled once per frame after Update (`keepWaiting` false ends it).
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() = 0;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Custom, Routine };

struct RoutineState;

// Weak handle to a running routine; stale once it ends or is stopped.
struct RoutineHandle {
  std::weak_ptr<RoutineState> state;
  bool IsRunning() const;
};

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  // Hands the coroutine frame over to the scheduler.
  Handle Release() { auto h = _handle; _handle = {}; return h; }

 private:
  Handle _handle;
};

// Awaitables. Each records what the scheduler must wait for, then suspends; awaited once, as its wait
// moves into the routine.
struct WaitAwaiter {
  WaitKind kind = WaitKind::None;
  float seconds = 0.0f;
  std::function<bool()> predicate;                   // WaitUntil/WaitWhile
  bool predicateWaitsWhileTrue = true;               // WaitWhile; WaitUntil waits while it is false
  std::shared_ptr<CustomYieldInstruction> custom;
  std::weak_ptr<RoutineState> routine;
  static WaitAwaiter Of(WaitKind kind, float seconds = 0.0f) {
    WaitAwaiter w;
    w.kind = kind;
    w.seconds = seconds;
    return w;
  }
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// `co_await NextFrame{}` resumes after Update of the next frame.
struct NextFrame { WaitAwaiter operator co_await() const { return WaitAwaiter::Of(WaitKind::NextFrame); } };
struct WaitForSeconds { float seconds; WaitAwaiter operator co_await() const { return WaitAwaiter::Of(WaitKind::Seconds, seconds); } };
struct WaitForSecondsRealtime { float seconds; WaitAwaiter operator co_await() const { return WaitAwaiter::Of(WaitKind::SecondsRealtime, seconds); } };
struct WaitForEndOfFrame { WaitAwaiter operator co_await() const { return WaitAwaiter::Of(WaitKind::EndOfFrame); } };
struct WaitForFixedUpdate { WaitAwaiter operator co_await() const { return WaitAwaiter::Of(WaitKind::FixedUpdate); } };
WaitAwaiter WaitUntil(std::function<bool()> condition);
WaitAwaiter WaitWhile(std::function<bool()> condition);
WaitAwaiter Wait(std::shared_ptr<CustomYieldInstruction> instruction);
// Waits for another running routine to end.
WaitAwaiter operator co_await(RoutineHandle other);

// `co_await Child()` starts the child on the same owner and waits for it to end.
struct NestedRoutineAwaiter {
  Routine routine;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline NestedRoutineAwaiter operator co_await(Routine&& r) { return {std::move(r)}; }

// The routines of every component, stepped at the frame's resume points.
class RoutineScheduler {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(const RoutineHandle& handle);
  static void StopAll(const Component* owner);
  // Resumes routines waiting on `kind` whose wait is over (NextFrame, Seconds and Custom share the
  // after-Update point, which passes WaitKind::NextFrame).
  static void Resume(WaitKind point);
  static size_t RunningCount();
  static void Clear();
};

}  // namespace engine
