#pragma once
// A named node of a scene: transform, tag, layer, activation and an ordered list of components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_cast.h"
#include "platform/scene/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Creates an object in the active scene (or under `parent`, in the parent's scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);
  // Moves on whenever any object's layer changes, so layer readers can skip rereading them.
  static uint64_t layerChanges() { return _layerChanges; }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool isDestroyed() const { return _destroyPending; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    raw->_classId = ComponentCast::ClassIdOf<T>();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast::To<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast::To<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = ComponentCast::To<T>(c.get())) out.push_back(t);
    for (Transform* child : _transform.children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // Deferred to the end of the frame (or after `delay` seconds of game time).
  static void Destroy(GameObject* obj, float delay = 0.0f);
  static void Destroy(Component* component);
  // Keeps the object's root alive across single scene loads.
  static void DontDestroyOnLoad(GameObject* obj);

 private:
  friend class Transform;
  friend class Component;
  friend class Scene;
  friend class SceneManager;
  friend class PlayerLoop;
  friend class InstantiateScope;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActiveInHierarchy(bool parentActive);
  void OnParentChanged();
  void NotifyParentChanged();
  void ActivateComponent(Component* c);
  void SetScene(Scene* scene);

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  static inline uint64_t _layerChanges = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  bool _inFreeBatch = false;  // being taken out of its scene by SceneManager::DestroyObjects
  Scene* _scene = nullptr;
  Transform _transform{this};
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return _gameObject->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
// Here rather than in the .cpp: the frame loop asks it of every component it calls.
inline bool Component::isActiveAndEnabled() const {
  return _enabled && _awoken && !_destroyed && _gameObject->activeInHierarchy();
}

// Builds a hierarchy as one instantiation: Awake and OnEnable run for all its components, in the order
// they were added, when the outermost scope closes.
class InstantiateScope {
 public:
  InstantiateScope();
  ~InstantiateScope();
  InstantiateScope(const InstantiateScope&) = delete;
  InstantiateScope& operator=(const InstantiateScope&) = delete;
};

}  // namespace engine
