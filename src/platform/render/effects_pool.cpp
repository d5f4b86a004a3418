/*
 * Keeps effect objects alive between uses, with one list of parked instances per key. Register
 * stores a factory and may fill the list, Take pops an instance or builds one and activates it,
 * and Free sends it back through Park. The tag component on each instance carries its key and a
 * parked flag, by which Free finds the right list and ignores a second call.
 */
#include "platform/render/effects_pool.h"

#include "platform/core/debug.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
Ref<EffectsPool> g_instance;
}

EffectsPool* EffectsPool::Instance() { return g_instance.Get(); }

void EffectsPool::Awake() {
  // While the first pool lives, a later one does not replace it.
  if (!g_instance) g_instance = this;
}

void EffectsPool::OnDestroy() {
  if (g_instance.Get() == this) g_instance.Reset();
}

void EffectsPool::Register(std::string key, Factory factory, int prewarm) {
  // Registering a key again replaces its factory and keeps the instances already parked.
  Entry& entry = _entries[key];
  entry.factory = std::move(factory);
  for (int i = 0; i < prewarm; ++i)
    if (GameObject* obj = Build(key, entry)) Park(obj);
}

bool EffectsPool::IsRegistered(std::string_view key) const { return _entries.contains(key); }

GameObject* EffectsPool::Build(const std::string& key, Entry& entry) {
  GameObject* obj = entry.factory ? entry.factory() : nullptr;
  if (!obj) {
    Debug::LogError("Effect \"" + key + "\" could not be built");
    return nullptr;
  }
  auto* tag = obj->GetComponent<PooledEffect>();
  if (!tag) tag = obj->AddComponent<PooledEffect>();
  tag->Key = key;
  return obj;
}

void EffectsPool::Park(GameObject* instance) {
  instance->SetActive(false);
  instance->transform().SetParent(&transform(), false);
  auto* tag = instance->GetComponent<PooledEffect>();
  tag->InPool = true;
  _entries[tag->Key].free.emplace_back(instance);
}

GameObject* EffectsPool::Take(std::string_view key, Vector3 position, Quaternion rotation, Transform* parent) {
  auto it = _entries.find(key);
  if (it == _entries.end()) {
    Debug::LogError("Unknown effect \"" + std::string(key) + "\"");
    return nullptr;
  }
  Entry& entry = it->second;
  GameObject* obj = nullptr;
  // Instances destroyed while parked (a scene unload) read as none and are skipped.
  while (!obj && !entry.free.empty()) {
    // The instance parked last is reused first.
    obj = entry.free.back().Get();
    entry.free.pop_back();
  }
  if (!obj) obj = Build(it->first, entry);
  if (!obj) return nullptr;
  obj->GetComponent<PooledEffect>()->InPool = false;
  obj->transform().SetParent(parent, false);
  // Placed before it is activated, so the effect is never active at its previous position.
  obj->transform().SetPositionAndRotation(position, rotation);
  obj->SetActive(true);
  return obj;
}

void EffectsPool::Free(GameObject* instance) {
  if (!instance || instance->isDestroyed()) return;
  auto* tag = instance->GetComponent<PooledEffect>();
  // Objects without a tag, or with a key this pool does not know, have no list to return to.
  if (!tag || !_entries.contains(tag->Key)) {
    GameObject::Destroy(instance);
    return;
  }
  if (tag->InPool) return;  // freed twice
  Park(instance);
}

int EffectsPool::FreeCount(std::string_view key) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return 0;
  int n = 0;
  // References to destroyed instances stay in the list until Take pops them, so only live ones are
  // counted.
  for (auto& r : it->second.free) n += r ? 1 : 0;
  return n;
}

}  // namespace engine
