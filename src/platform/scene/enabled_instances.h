#pragma once
// The enabled components of one class, in the order they were enabled: a class that wants to visit
// only its live instances adds itself in OnEnable and removes itself in OnDisable.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledInstances {
 public:
  static void Add(T* instance) { List().push_back(instance); }
  static void Remove(T* instance) { std::erase(List(), instance); }
  static const std::vector<T*>& All() { return List(); }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> instances;
    return instances;
  }
};

}  // namespace engine
