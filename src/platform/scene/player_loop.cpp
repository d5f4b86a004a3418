#include "platform/scene/player_loop.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/scene/game_object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"

namespace engine {

// The loop's view of component bookkeeping.
struct LoopAccess {
  static bool& Started(Component* c) { return c->_started; }
  static int& LoopIndex(Component* c) { return c->_loopIndex; }
  static unsigned char EmptyCallbacks(const Component* c) { return c->_emptyCallbacks; }
  static bool RunsCallbacks(const Component* c) { return c->_started && c->isActiveAndEnabled(); }
};

namespace {
struct System {
  int id;
  std::function<void()> run;
};
struct DelayedDestroy {
  Ref<GameObject> obj;
  float atGameTime;
};

// Per phase, in the order added. Held by pointer: a system may add or remove systems while it runs, and
// must stay where it is meanwhile.
constexpr int PhaseCount = static_cast<int>(LoopPhase::EndOfFrame) + 1;
std::vector<std::unique_ptr<System>> g_systems[PhaseCount];
int g_nextSystemId = 1;
int g_runningSystems = 0;     // depth of RunSystems; removals wait until it is back to zero
bool g_systemsRemoved = false;  // entries marked with id 0 wait to be erased
bool g_inFrame = false;
// A component, the per-frame callbacks its class was seen to leave out and those it is idle in, kept here
// so skipping them needs no look at the component itself.
struct Behaviour {
  Component* component;
  unsigned char skip;
  unsigned char idle;
  unsigned char parked;  // idle callbacks whose caller list it has been taken out of
};
// Null entries are compacted at the end of a frame once they are a good part of the list (knives lose
// components a few at a time, and moving the whole list each time cost more than visiting the holes).
std::vector<Behaviour> g_behaviours;
size_t g_behaviourHoles = 0;
// Per per-frame callback, the slots in g_behaviours not known to leave it out and not idle in it, in list
// order: most components leave most callbacks out or sit idle, and a pass then visits only the others.
// Cleaned up at the end of a frame in which the list, a skip or an idleness changed; until then a pass
// skips the entries it finds stale. A component woken goes back in its place at once.
constexpr int CallbackCount = 3;
std::vector<uint32_t> g_callers[CallbackCount];
unsigned char g_staleCallers = 0;  // callback bits whose caller lists hold stale entries
// The pass under way: its caller list, the position being called and where the pass ends. A woken
// component put back before the position moves both on, so nothing is called twice or skipped.
struct Pass {
  int slot = -1;
  size_t position = 0;
  size_t end = 0;
} g_pass;
std::vector<uint32_t> g_newSlots;  // compaction's old slot -> new slot, kept to avoid allocating

int CallbackSlot(unsigned char callback) {
  return callback == PlayerLoop::kFixedUpdateBit ? 0 : callback == PlayerLoop::kUpdateBit ? 1 : 2;
}
std::vector<Ref<Component>> g_pendingStart;
std::vector<DelayedDestroy> g_destroyObjects;
std::vector<Ref<Component>> g_destroyComponents;
std::vector<GameObject*> g_dueObjects;

void EraseRemovedSystems() {
  for (auto& systems : g_systems) std::erase_if(systems, [](const std::unique_ptr<System>& s) { return s->id == 0; });
  g_systemsRemoved = false;
}

void RunSystems(LoopPhase phase) {
  ++g_runningSystems;
  const auto& systems = g_systems[static_cast<int>(phase)];
  for (size_t i = 0; i < systems.size(); ++i) {
    System& system = *systems[i];
    if (system.id) system.run();
  }
  if (--g_runningSystems == 0 && g_systemsRemoved) EraseRemovedSystems();
}

void RunStarts() {
  // Index loop: a Start may create components whose Start comes in this same pass.
  for (size_t i = 0; i < g_pendingStart.size(); ++i) {
    Component* c = g_pendingStart[i].Get();
    if (!c || LoopAccess::Started(c) || !c->isActiveAndEnabled()) continue;
    LoopAccess::Started(c) = true;
    c->Start();
  }
  g_pendingStart.clear();
}

template <class F>
void ForEachBehaviour(unsigned char callback, F call) {
  const int slot = CallbackSlot(callback);
  const std::vector<uint32_t>& callers = g_callers[slot];
  // Components added during the pass wait for the next frame.
  g_pass = {slot, 0, callers.size()};
  for (; g_pass.position < g_pass.end; ++g_pass.position) {
    uint32_t i = callers[g_pass.position];
    Component* c = g_behaviours[i].component;
    if (!c || ((g_behaviours[i].skip | g_behaviours[i].idle) & callback) || !LoopAccess::RunsCallbacks(c)) continue;
    call(c);
    // The call may grow the list or take this component out of it.
    if (g_behaviours[i].component == c && (LoopAccess::EmptyCallbacks(c) & callback)) {
      g_behaviours[i].skip |= callback;
      g_staleCallers |= callback;
    }
  }
  g_pass.slot = -1;
}

// Puts a woken component's slot back into a caller list it was parked out of.
void Unpark(int slot, uint32_t index) {
  std::vector<uint32_t>& callers = g_callers[slot];
  auto at = std::lower_bound(callers.begin(), callers.end(), index);
  const auto position = static_cast<size_t>(at - callers.begin());
  callers.insert(at, index);
  if (g_pass.slot != slot) return;
  if (position <= g_pass.position) ++g_pass.position;
  ++g_pass.end;
}

void CompactBehaviours() {
  // The caller lists lose their stale entries first, while the slots they name still hold what they held.
  const bool compact = g_behaviourHoles > 64 && g_behaviourHoles * 4 > g_behaviours.size();
  if (g_staleCallers || compact) {
    for (int slot = 0; slot < CallbackCount; ++slot) {
      auto callback = static_cast<unsigned char>(1 << slot);
      if (!compact && !(g_staleCallers & callback)) continue;
      std::erase_if(g_callers[slot], [callback](uint32_t i) {
        Behaviour& b = g_behaviours[i];
        if (b.component && (b.idle & callback) && !(b.skip & callback)) b.parked |= callback;
        return !b.component || ((b.skip | b.idle) & callback);
      });
    }
    g_staleCallers = 0;
  }
  if (!compact) return;
  g_newSlots.resize(g_behaviours.size());
  uint32_t w = 0;
  for (size_t r = 0; r < g_behaviours.size(); ++r)
    if (Component* c = g_behaviours[r].component) {
      LoopAccess::LoopIndex(c) = static_cast<int>(w);
      g_newSlots[r] = w;
      g_behaviours[w++] = g_behaviours[r];
    }
  g_behaviours.resize(w);
  for (auto& callers : g_callers)
    for (uint32_t& i : callers) i = g_newSlots[i];
  g_behaviourHoles = 0;
}
}  // namespace

int PlayerLoop::AddSystem(LoopPhase phase, std::function<void()> system) {
  int id = g_nextSystemId++;
  g_systems[static_cast<int>(phase)].push_back(std::make_unique<System>(System{id, std::move(system)}));
  return id;
}

void PlayerLoop::RemoveSystem(int id) {
  if (id == 0) return;
  for (auto& systems : g_systems)
    for (auto& s : systems)
      if (s->id == id) {
        s->id = 0;
        g_systemsRemoved = true;
      }
  if (g_runningSystems == 0 && g_systemsRemoved) EraseRemovedSystems();
}

bool PlayerLoop::InFrame() { return g_inFrame; }

void PlayerLoop::AddBehaviour(Component* c) {
  auto index = static_cast<uint32_t>(g_behaviours.size());
  c->_loopIndex = static_cast<int>(index);
  g_behaviours.push_back({c, 0, 0, 0});
  for (auto& callers : g_callers) callers.push_back(index);
}

void PlayerLoop::SetIdle(Component* c, unsigned char callbacks, bool idle) {
  int index = c->_loopIndex;
  if (index < 0 || index >= static_cast<int>(g_behaviours.size()) || g_behaviours[index].component != c) return;
  Behaviour& b = g_behaviours[index];
  if (idle) {
    g_staleCallers |= callbacks & ~b.idle;
    b.idle |= callbacks;
    return;
  }
  b.idle &= ~callbacks;
  for (int slot = 0; slot < CallbackCount; ++slot) {
    auto callback = static_cast<unsigned char>(1 << slot);
    if (!(callbacks & b.parked & callback)) continue;
    b.parked &= ~callback;
    Unpark(slot, static_cast<uint32_t>(index));
  }
}

void PlayerLoop::RemoveBehaviour(Component* c) {
  if (c->_loopIndex >= 0 && c->_loopIndex < static_cast<int>(g_behaviours.size()) &&
      g_behaviours[c->_loopIndex].component == c) {
    g_behaviours[c->_loopIndex].component = nullptr;
    ++g_behaviourHoles;
    g_staleCallers = PlayerLoop::kFixedUpdateBit | PlayerLoop::kUpdateBit | PlayerLoop::kLateUpdateBit;
  }
  c->_loopIndex = -1;
}

void PlayerLoop::RequestStart(Component* c) { g_pendingStart.push_back(c); }

void PlayerLoop::QueueDestroy(GameObject* obj, float atGameTime) { g_destroyObjects.push_back({obj, atGameTime}); }

void PlayerLoop::QueueDestroy(Component* component) { g_destroyComponents.push_back(component); }

void PlayerLoop::FlushDestroyed() {
  // Components first, then objects whose time has come; destruction callbacks may queue more.
  for (size_t i = 0; i < g_destroyComponents.size(); ++i) {
    Component* c = g_destroyComponents[i].Get();
    if (!c || c->_destroyed) continue;
    GameObject& owner = c->gameObject();
    if (c->_enabledCalled) {
      c->_enabledCalled = false;
      c->OnDisable();
    }
    if (c->_awoken) c->OnDestroy();
    c->StopAllCoroutines();
    c->_destroyed = true;
    RemoveBehaviour(c);
    std::erase_if(owner._components, [c](auto& p) { return p.get() == c; });
  }
  g_destroyComponents.clear();

  g_dueObjects.clear();
  std::erase_if(g_destroyObjects, [](const DelayedDestroy& d) {
    GameObject* obj = d.obj.Get();
    if (!obj) return true;
    if (d.atGameTime > Time::time) return false;
    g_dueObjects.push_back(obj);
    return true;
  });
  if (!g_dueObjects.empty()) SceneManager::DestroyObjects(g_dueObjects);
}

void PlayerLoop::Step(float unscaledDeltaTime) {
  g_inFrame = true;
  ++Time::frameCount;
  Time::unscaledDeltaTime = unscaledDeltaTime;
  Time::unscaledTime += unscaledDeltaTime;
  Time::realtimeSinceStartup = Time::unscaledTime;
  float scaled = std::min(unscaledDeltaTime, Time::maximumDeltaTime) * Time::timeScale;
  float frameTime = Time::time + scaled;

  RunSystems(LoopPhase::Input);

  // Fixed steps catch the fixed clock up with the frame's game time.
  int steps = 0;
  while (Time::fixedDeltaTime > 0.0f && Time::fixedTime + Time::fixedDeltaTime <= frameTime + 1e-6f) {
    if (steps++ == maxFixedStepsPerFrame) {
      Time::fixedTime = frameTime;
      break;
    }
    Time::fixedTime += Time::fixedDeltaTime;
    Time::time = Time::fixedTime;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    RunStarts();
    ForEachBehaviour(kFixedUpdateBit, [](Component* c) { c->FixedUpdate(); });
    RoutineScheduler::Resume(WaitKind::FixedUpdate);
    RunSystems(LoopPhase::PhysicsStep);
    Time::inFixedTimeStep = false;
  }
  Time::time = frameTime;
  Time::deltaTime = scaled;

  RunSystems(LoopPhase::PreUpdate);
  RunStarts();
  ForEachBehaviour(kUpdateBit, [](Component* c) { c->Update(); });
  RoutineScheduler::Resume(WaitKind::NextFrame);
  RunSystems(LoopPhase::Tweens);
  ForEachBehaviour(kLateUpdateBit, [](Component* c) { c->LateUpdate(); });
  RunSystems(LoopPhase::Render);
  RoutineScheduler::Resume(WaitKind::EndOfFrame);
  RunSystems(LoopPhase::EndOfFrame);
  FlushDestroyed();
  g_inFrame = false;
  SceneManager::ApplyPending();
  CompactBehaviours();
}

}  // namespace engine
