#pragma once
// The skin managers' rule: the first live copy is kept across scene loads; a copy a scene brings again
// destroys its own object.
#include "platform/scene/game_object.h"

namespace spire {

// True when `manager` is the instance and now kept; false when it destroyed itself.
template <class T>
bool KeepFirstAcrossLoads(T& manager) {
  if (T::Instance() != &manager) {
    engine::GameObject::Destroy(&manager.gameObject());
    return false;
  }
  manager.gameObject().transform().SetParent(nullptr);
  engine::GameObject::DontDestroyOnLoad(&manager.gameObject());
  return true;
}

}  // namespace spire
