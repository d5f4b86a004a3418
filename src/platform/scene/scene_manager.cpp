#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/debug.h"
#include "platform/core/memory.h"
#include "platform/core/trace.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"

namespace engine {

namespace {

// Freed together, this many objects are a level or a scene.
constexpr size_t LargeFreeBatch = 100;

struct Registration {
  std::string name;
  SceneManager::Builder builder;
};
struct PendingLoad {
  int buildIndex;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;
};

std::map<int, Registration>& Registry() {
  static std::map<int, Registration> registry;
  return registry;
}
std::vector<std::unique_ptr<Scene>>& Scenes() {
  // Never destroyed: a library that calls exit() (Xlib when the display goes away) must not run scene
  // objects' destructors after the statics they use are gone. Shutdown() frees the scenes on a normal end.
  static auto* scenes = new std::vector<std::unique_ptr<Scene>>();
  return *scenes;
}
Scene* g_active = nullptr;
Scene* g_persistent = nullptr;
std::vector<PendingLoad> g_pendingLoads;
std::vector<int> g_pendingUnloads;

// A list kept between calls, so destroying objects at the end of a frame allocates nothing once warm. A
// nested call (a callback unloading a scene) finds it taken and makes its own. The spare is never
// destroyed, like Scenes().
template <class T>
class ScratchList {
 public:
  ScratchList() : _list(std::move(Spare())) { _list.clear(); }
  ~ScratchList() {
    _list.clear();
    Spare() = std::move(_list);
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  std::vector<T>& operator*() { return _list; }

 private:
  static std::vector<T>& Spare() {
    static auto* spare = new std::vector<T>();
    return *spare;
  }
  std::vector<T> _list;
};

void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
  out.push_back(obj);
  for (Transform* child : obj->transform().children()) CollectSubtree(&child->gameObject(), out);
}

Scene* LastLoadedScene() {
  auto& scenes = Scenes();
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
    if (it->get() != g_persistent) return it->get();
  return nullptr;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  Registry()[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return Registry().contains(buildIndex); }

void SceneManager::Unregister(int buildIndex) { Registry().erase(buildIndex); }

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!PlayerLoop::InFrame()) {
    LoadNow(buildIndex, mode);
    return;
  }
  g_pendingLoads.push_back({buildIndex, mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->_buildIndex = buildIndex;
  op->_mode = mode;
  op->_requestFrame = Time::frameCount;
  g_pendingLoads.push_back({buildIndex, mode, op});
  return op;
}

void SceneManager::UnloadScene(int buildIndex) {
  if (!PlayerLoop::InFrame()) {
    if (Scene* s = GetSceneByBuildIndex(buildIndex)) UnloadNow(s);
    return;
  }
  g_pendingUnloads.push_back(buildIndex);
}

Scene* SceneManager::GetActiveScene() {
  if (!g_active) {
    // Objects made before any scene load (tests, boot) live in an untitled scene.
    Scenes().push_back(std::make_unique<Scene>(-1, "Untitled"));
    g_active = Scenes().back().get();
  }
  return g_active;
}

void SceneManager::SetActiveScene(Scene* scene) {
  if (scene) g_active = scene;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : Scenes())
    if (s.get() != g_persistent && s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::LoadedScenes() { return Scenes(); }

Scene* SceneManager::PersistentScene() {
  if (!g_persistent) {
    auto& scenes = Scenes();
    scenes.insert(scenes.begin(), std::make_unique<Scene>(-1, "DontDestroyOnLoad"));
    g_persistent = scenes.front().get();
  }
  return g_persistent;
}

void SceneManager::LoadNow(int buildIndex, LoadSceneMode mode) {
  auto it = Registry().find(buildIndex);
  if (it == Registry().end()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  if (mode == LoadSceneMode::Single) {
    std::vector<Scene*> old;
    for (auto& s : Scenes())
      if (s.get() != g_persistent) old.push_back(s.get());
    for (Scene* s : old) UnloadNow(s);
  }
  Scenes().push_back(std::make_unique<Scene>(buildIndex, it->second.name));
  Scene* scene = Scenes().back().get();
  Trace::Emit("scene.load", {{"index", buildIndex}});
  Scene* previousActive = g_active;
  g_active = scene;  // objects the builder creates belong to the new scene
  {
    InstantiateScope scope;
    it->second.builder(*scene);
  }
  if (mode == LoadSceneMode::Additive && previousActive) g_active = previousActive;
  sceneLoaded.Invoke(*scene, mode);
}

void SceneManager::UnloadNow(Scene* scene) {
  std::vector<GameObject*> objects;
  for (auto& obj : scene->_objects) objects.push_back(obj.get());
  DestroyObjects(objects);
  scene->_loaded = false;
  sceneUnloaded.Invoke(*scene);
  auto& scenes = Scenes();
  auto owned = std::find_if(scenes.begin(), scenes.end(), [&](auto& s) { return s.get() == scene; });
  std::unique_ptr<Scene> keep = std::move(*owned);  // objects created by OnDestroy die with it
  scenes.erase(owned);
  if (g_active == scene) g_active = LastLoadedScene();
  if (g_persistent == scene) g_persistent = nullptr;
  std::vector<GameObject*> late;
  for (auto& obj : keep->_objects) late.push_back(obj.get());
  if (!late.empty()) DestroyObjects(late);
}

void SceneManager::MoveToScene(GameObject* obj, Scene* scene) {
  std::vector<GameObject*> subtree;
  CollectSubtree(obj, subtree);
  for (GameObject* o : subtree) {
    Scene* from = o->_scene;
    if (from == scene) continue;
    auto& list = from->_objects;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
    if (it == list.end()) continue;
    scene->_objects.push_back(std::move(*it));
    list.erase(it);
    o->_scene = scene;
  }
}

void SceneManager::DestroyObjects(std::vector<GameObject*>& roots) {
  ScratchList<GameObject*> collected;
  std::vector<GameObject*>& objects = *collected;
  for (GameObject* r : roots)
    if (!r->_destroyPending) CollectSubtree(r, objects);
  std::erase_if(objects, [](GameObject* o) {
    if (o->_destroyPending) return true;
    o->_destroyPending = true;
    return false;
  });
  for (GameObject* o : objects)
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      if (c->_enabledCalled) {
        c->_enabledCalled = false;
        c->OnDisable();
      }
      c->StopAllCoroutines();
    }
  for (GameObject* o : objects)
    for (size_t i = 0; i < o->_components.size(); ++i) {
      Component* c = o->_components[i].get();
      if (c->_awoken) c->OnDestroy();
      c->StopAllCoroutines();
      c->_destroyed = true;
      PlayerLoop::RemoveBehaviour(c);
    }
  for (GameObject* o : objects) {
    Transform* parent = o->_transform._parent;
    if (parent && !parent->gameObject()._destroyPending) std::erase(parent->_children, &o->_transform);
  }
  FreeObjects(objects);
}

void SceneManager::FreeObjects(const std::vector<GameObject*>& objects) {
  // One pass over each scene's list (finding and erasing them one by one was quadratic), then freed in the
  // order collected. An object its scene does not list is not ours to free. The pass runs from the end and
  // stops once it has found them all: what goes during a level (targets, pieces, effects) was made lately.
  ScratchList<Scene*> touched;
  std::vector<Scene*>& scenes = *touched;
  ScratchList<size_t> counts;
  std::vector<size_t>& inScene = *counts;
  for (GameObject* o : objects) {
    o->_inFreeBatch = true;
    auto at = std::find(scenes.begin(), scenes.end(), o->_scene);
    if (at == scenes.end()) {
      scenes.push_back(o->_scene);
      inScene.push_back(1);
    } else {
      ++inScene[static_cast<size_t>(at - scenes.begin())];
    }
  }
  for (size_t k = 0; k < scenes.size(); ++k) {
    auto& list = scenes[k]->_objects;
    size_t firstFreed = list.size();
    for (size_t i = list.size(); i-- > 0 && inScene[k] > 0;)
      if (list[i]->_inFreeBatch) {
        list[i]->_inFreeBatch = false;  // found: ours to free below
        list[i].release();
        firstFreed = i;
        --inScene[k];
      }
    list.erase(std::remove(list.begin() + static_cast<std::ptrdiff_t>(firstFreed), list.end(), nullptr), list.end());
  }
  for (GameObject* o : objects) {
    if (o->_inFreeBatch)
      o->_inFreeBatch = false;
    else
      delete o;
  }
  // A level or scene going away: give its pages back rather than let long runs creep.
  if (objects.size() >= LargeFreeBatch) Memory::ReturnFreePages();
}

void SceneManager::ApplyPending() {
  for (int index : g_pendingUnloads)
    if (Scene* s = GetSceneByBuildIndex(index)) UnloadNow(s);
  g_pendingUnloads.clear();
  while (!g_pendingLoads.empty()) {
    PendingLoad load = g_pendingLoads.front();
    if (load.op) {
      if (Time::frameCount <= load.op->_requestFrame) break;  // an async load takes at least a frame
      load.op->_progress = 0.9f;
      if (!load.op->allowSceneActivation) break;  // held back: later loads wait behind it
    }
    g_pendingLoads.erase(g_pendingLoads.begin());
    LoadNow(load.buildIndex, load.mode);
    if (load.op) {
      load.op->_progress = 1.0f;
      load.op->_done = true;
      load.op->completed.Invoke();
    }
  }
}

void SceneManager::Shutdown() {
  g_pendingLoads.clear();
  g_pendingUnloads.clear();
  while (!Scenes().empty()) UnloadNow(Scenes().back().get());
  g_active = nullptr;
  g_persistent = nullptr;
  RoutineScheduler::Clear();
}

}  // namespace engine
