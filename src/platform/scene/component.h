#pragma once
// Base of every behaviour attached to a GameObject, with the engine's callbacks.
#include <cstdint>
#include <string>

#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;  // inline, in game_object.h

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Runs the routine at once up to its first wait; it stops when this object is destroyed or deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Engine callbacks, called in the player loop's order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base bodies of the three per-frame callbacks tell the loop the class leaves them out, so it stops calling
  // them; an override should not call them.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // The object or one of its ancestors was given a new parent.
  virtual void OnTransformParentChanged() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class PlayerLoop;
  friend class InstantiateScope;
  friend struct LoopAccess;
  friend struct ComponentCast;
  friend class RoutineScheduler;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable delivered and OnDisable not yet
  bool _destroyed = false;
  bool _hasStartedRoutines = false;  // routines are only ever scanned for owners that started one
  int _loopIndex = -1;          // slot in the player loop's behaviour list
  unsigned char _emptyCallbacks = 0;  // per-frame callbacks whose base body ran (bits from the loop)
  uint32_t _classId = UINT32_MAX;     // ComponentCast's id of the most-derived class, set by AddComponent
};

}  // namespace engine
