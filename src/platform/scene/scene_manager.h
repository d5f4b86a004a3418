#pragma once
// Scenes by build index: single, additive and asynchronous loads, and objects kept across loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/event.h"
#include "platform/scene/scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load; with activation held back it stops at 0.9.
class AsyncOperation {
 public:
  float progress() const { return _progress; }
  bool isDone() const { return _done; }
  bool allowSceneActivation = true;
  Event<> completed;

 private:
  friend class SceneManager;
  int _buildIndex = -1;
  LoadSceneMode _mode = LoadSceneMode::Single;
  float _progress = 0.0f;
  bool _done = false;
  int _requestFrame = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  // Registers the code that fills a scene with objects.
  static void Register(int buildIndex, std::string name, Builder builder);
  static bool IsRegistered(int buildIndex);
  // Forgets a scene's code (tests that stand in for a scene the build does not have).
  static void Unregister(int buildIndex);

  // Loads at the end of the current frame (immediately when no frame is running).
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void UnloadScene(int buildIndex);

  static Scene* GetActiveScene();
  static void SetActiveScene(Scene* scene);
  static Scene* GetSceneByBuildIndex(int buildIndex);
  // Loaded scenes in load order; the persistent scene of kept objects comes first when it has any.
  static const std::vector<std::unique_ptr<Scene>>& LoadedScenes();
  static Scene* PersistentScene();

  // Applies pending loads and unloads (called by the player loop at the end of a frame).
  static void ApplyPending();
  // Destroys every scene and kept object (end of a run, tests).
  static void Shutdown();

  static inline Event<Scene&, LoadSceneMode> sceneLoaded;
  static inline Event<Scene&> sceneUnloaded;

 private:
  friend class GameObject;
  friend class PlayerLoop;
  static void LoadNow(int buildIndex, LoadSceneMode mode);
  static void UnloadNow(Scene* scene);
  // Moves an object and its descendants into another scene's ownership.
  static void MoveToScene(GameObject* obj, Scene* scene);
  // Runs OnDisable/OnDestroy for a set of objects and frees them.
  static void DestroyObjects(std::vector<GameObject*>& objects);
  // Takes objects already destroyed out of their scenes and frees them.
  static void FreeObjects(const std::vector<GameObject*>& objects);
};

// Finds active objects' components over the loaded scenes.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

}  // namespace engine

#include "platform/scene/game_object.h"

namespace engine {

template <class T>
T* FindObjectOfType() {
  for (auto& scene : SceneManager::LoadedScenes())
    for (auto& obj : scene->objects())
      if (obj->activeInHierarchy() && !obj->isDestroyed())
        if (T* c = obj->template GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (auto& scene : SceneManager::LoadedScenes())
    for (auto& obj : scene->objects())
      if (obj->activeInHierarchy() && !obj->isDestroyed())
        for (T* c : obj->template GetComponents<T>()) out.push_back(c);
  return out;
}

}  // namespace engine
