#pragma once
// Base of every scene manager: one well-known live instance of T, reached through T::Instance().
//
//   class GameManager : public Singleton<GameManager> { void Awake() override { Singleton::Awake(); ... } };
//
// Subclasses that override Awake call Singleton::Awake() first; clean-up goes in OnDestroySpecific.
#include <typeinfo>
#include <vector>

#include "foundation/type_name.h"
#include "platform/core/debug.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace spire {

template <class T>
class Singleton : public engine::Component {
 public:
  // The live manager of type T, or null. Searches the loaded scenes when nothing live is cached.
  static T* Instance() {
    if (T* cached = _instance.Get(); cached && !cached->gameObject().isDestroyed()) return cached;
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1)
      engine::Debug::LogWarning("There is more than one manager of this type in this scene : " + TypeName<T>());
    return _instance.Get();
  }
  // Activates or deactivates the instance's object.
  static void SetActive(bool active) {
    if (T* instance = Instance()) instance->gameObject().SetActive(active);
  }
  static bool IsQuitting() { return _isQuitting; }

  // Registers this object as the instance when none is cached; a second one is left alone.
  void Awake() override {
    if (!_instance) _instance = static_cast<T*>(this);
  }
  void OnDestroy() final {
    if (_instance.Get() == this) _instance = nullptr;
    OnDestroySpecific();
  }
  void OnApplicationQuit() override { _isQuitting = true; }

 protected:
  // The manager's clean-up when its object is destroyed.
  virtual void OnDestroySpecific() {}

 private:
  static inline engine::Ref<T> _instance;
  static inline bool _isQuitting = false;
};

}  // namespace spire
