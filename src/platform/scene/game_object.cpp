#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/player_loop.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"

namespace engine {

namespace {
int g_instantiateDepth = 0;
// The children an activation change walks, level by level: callbacks may reparent them, so each level
// works from its own copy, kept here rather than allocated per object.
std::vector<Transform*> g_walkedChildren;
std::vector<Ref<Component>>& PendingAwake() {
  static std::vector<Ref<Component>> pending;
  return pending;
}
}  // namespace

InstantiateScope::InstantiateScope() { ++g_instantiateDepth; }

InstantiateScope::~InstantiateScope() {
  if (--g_instantiateDepth > 0) return;
  // Awake may add components or instantiate more; those join the end of the queue.
  auto& pending = PendingAwake();
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i].Get();
    if (c && !c->_awoken) c->gameObject().ActivateComponent(c);
  }
  pending.clear();
}

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* obj = owned.get();
  obj->_scene = scene;
  scene->_objects.push_back(std::move(owned));
  if (parent) {
    obj->_transform._parent = parent;
    // Built hierarchies give a node several children at once; skip the first few regrowths.
    if (parent->_children.empty()) parent->_children.reserve(4);
    parent->_children.push_back(&obj->_transform);
    obj->_activeInHierarchy = parent->gameObject().activeInHierarchy();
  }
  return obj;
}

void GameObject::SetLayer(int layer) {
  layer = std::clamp(layer, 0, 31);
  if (layer == _layer) return;
  _layer = layer;
  ++_layerChanges;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->_gameObject = this;
  // Most objects carry a few components; growing one by one reallocated at each of the first few.
  if (_components.empty()) _components.reserve(4);
  _components.push_back(std::move(c));
  if (g_instantiateDepth > 0)
    PendingAwake().push_back(raw);
  else
    ActivateComponent(raw);
}

// Awake once when the object is first active, then OnEnable if the component is enabled.
void GameObject::ActivateComponent(Component* c) {
  if (!_activeInHierarchy || _destroyPending || c->_destroyed) return;
  if (!c->_awoken) {
    c->_awoken = true;
    PlayerLoop::AddBehaviour(c);
    c->Awake();
    if (!_activeInHierarchy || c->_destroyed) return;  // Awake may deactivate its own object
  }
  if (c->_enabled && !c->_enabledCalled) {
    c->_enabledCalled = true;
    c->OnEnable();
    if (!c->_started) PlayerLoop::RequestStart(c);
  }
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  Transform* parent = _transform.parent();
  RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && _activeSelf;
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  if (now) {
    // Index loop: a callback may add components.
    for (size_t i = 0; i < _components.size(); ++i) {
      if (g_instantiateDepth > 0 && !_components[i]->_awoken) continue;  // the scope wakes it
      ActivateComponent(_components[i].get());
    }
  } else {
    for (size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (c->_enabledCalled) {
        c->_enabledCalled = false;
        c->OnDisable();
      }
      c->StopAllCoroutines();
    }
  }
  const size_t first = g_walkedChildren.size();
  g_walkedChildren.insert(g_walkedChildren.end(), _transform.children().begin(), _transform.children().end());
  const size_t last = g_walkedChildren.size();
  for (size_t i = first; i < last; ++i) g_walkedChildren[i]->gameObject().RefreshActiveInHierarchy(_activeInHierarchy);
  g_walkedChildren.resize(first);
}

void GameObject::OnParentChanged() {
  Transform* parent = _transform.parent();
  if (parent && parent->gameObject().scene() != _scene) SceneManager::MoveToScene(this, parent->gameObject().scene());
  RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
  NotifyParentChanged();
}

void GameObject::NotifyParentChanged() {
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < _components.size(); ++i)
    if (_components[i]->_awoken && !_components[i]->_destroyed) _components[i]->OnTransformParentChanged();
  for (size_t i = 0; i < _transform.children().size(); ++i) _transform.children()[i]->gameObject().NotifyParentChanged();
}

void GameObject::Destroy(GameObject* obj, float delay) {
  if (obj) PlayerLoop::QueueDestroy(obj, Time::time + delay);
}

void GameObject::Destroy(Component* component) {
  if (component) PlayerLoop::QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject* root = &obj->transform().root()->gameObject();
  SceneManager::MoveToScene(root, SceneManager::PersistentScene());
}

}  // namespace engine
