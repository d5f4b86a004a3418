#pragma once
// Reusable effect objects by key: Take activates a free instance (or builds one), Free parks it again.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

class EffectsPool : public Component {
 public:
  // Builds one inactive-ready instance of an effect (a template function of the game's content).
  using Factory = std::function<GameObject*()>;

  // The live pool object, or null.
  static EffectsPool* Instance();

  // Registers an effect; `prewarm` instances are built at once and parked.
  void Register(std::string key, Factory factory, int prewarm = 0);
  bool IsRegistered(std::string_view key) const;
  // An active instance placed at `position`/`rotation` under `parent` (scene root when null).
  // Null, with an error in the log, for an unknown key.
  GameObject* Take(std::string_view key, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // Parks an instance taken from this pool; an object that is not one is destroyed instead.
  void Free(GameObject* instance);
  int FreeCount(std::string_view key) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Entry {
    Factory factory;
    std::vector<Ref<GameObject>> free;
  };
  GameObject* Build(const std::string& key, Entry& entry);
  void Park(GameObject* instance);
  // Looks keys up by string_view, so taking an effect allocates nothing.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> _entries;
};

// Marks an instance with the key it was built for.
class PooledEffect : public Component {
 public:
  std::string Key;
  bool InPool = false;
};

}  // namespace engine
