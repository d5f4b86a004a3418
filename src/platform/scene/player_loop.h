#pragma once
// The frame, in the one fixed order every callback, routine, tween and destruction hangs off:
// input -> fixed steps (FixedUpdate, WaitForFixedUpdate routines, physics, contact callbacks) -> Update
// -> routines waiting on frames/seconds -> tweens -> LateUpdate -> render -> end-of-frame routines
// -> deferred destruction -> pending scene loads.
#include <functional>
#include <vector>

namespace engine {

class Component;

// Where a facility plugs its per-frame work into the loop.
enum class LoopPhase {
  Input,        // before anything else in the frame
  PhysicsStep,  // once per fixed step, after FixedUpdate and WaitForFixedUpdate routines
  PreUpdate,    // after the fixed steps, before Update (network polling, UI input)
  Tweens,       // after the routines that wait on frames or seconds
  Render,       // after LateUpdate
  EndOfFrame,   // after end-of-frame routines, before destruction
};

class PlayerLoop {
 public:
  // Runs one frame that took `unscaledDeltaTime` seconds of real time.
  static void Step(float unscaledDeltaTime);
  // Returns an id for RemoveSystem. Systems run in the order they were added within a phase.
  static int AddSystem(LoopPhase phase, std::function<void()> system);
  static void RemoveSystem(int id);
  static bool InFrame();
  // Most fixed steps one frame may run; the rest of the time is dropped like the engine does.
  static inline int maxFixedStepsPerFrame = 8;

  // Deferred destruction queue.
  static void QueueDestroy(class GameObject* obj, float atGameTime);
  static void QueueDestroy(Component* component);
  static void FlushDestroyed();

  // Bits for the per-frame callbacks a component class leaves out (see Component::Update).
  static constexpr unsigned char kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4;

  // A component with nothing to do in some per-frame callbacks leaves them until it wakes them again; it
  // keeps its place in the call order. Costs the passes nothing while idle (no look at the component).
  static void SetIdle(Component* c, unsigned char callbacks, bool idle);

  // Behaviour list maintenance (used by GameObject).
  static void AddBehaviour(Component* c);
  static void RemoveBehaviour(Component* c);
  static void RequestStart(Component* c);
};

}  // namespace engine
