#pragma once
// Casts from Component to the type a component lookup asks for. dynamic_cast walks the class tree and
// compares type names on every call; lookups run every frame, so the answer is worked out once per pair of
// component class and requested type and read from a table afterwards.
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

struct ComponentCast {
  // Class id of a component not attached through AddComponent: always asks dynamic_cast.
  static constexpr uint32_t NoClass = UINT32_MAX;

  // Dense id of a most-derived component class; the same for every caller naming the same type.
  static uint32_t ClassId(const std::type_info& type);
  template <class T>
  static uint32_t ClassIdOf() {
    static const uint32_t id = ClassId(typeid(T));
    return id;
  }

  // `c` as a T, or null: always the answer dynamic_cast<T*>(c) gives.
  template <class T>
  static T* To(Component* c);

 private:
  static constexpr uint8_t Unknown = 0, Yes = 1, No = 2;
  // The first lookup of a pair: asks dynamic_cast and writes the answer down. Out of line, so the table
  // read inlines into every lookup.
  template <class T>
  [[gnu::noinline]] static T* Learn(Component* c);
  // Per requested type, indexed by class id.
  template <class T>
  static inline std::vector<uint8_t> _answers;
};

template <class T>
T* ComponentCast::To(Component* c) {
  const std::vector<uint8_t>& answers = _answers<T>;
  const uint32_t id = c->_classId;
  const uint8_t answer = id < answers.size() ? answers[id] : Unknown;
  if (answer == No) return nullptr;
  if (answer == Unknown) return Learn<T>(c);
  // Known to be a T: a plain downcast when the language allows one (non-virtual bases).
  if constexpr (requires(Component* p) { static_cast<T*>(p); })
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

template <class T>
T* ComponentCast::Learn(Component* c) {
  T* t = dynamic_cast<T*>(c);
  const uint32_t id = c->_classId;
  if (id != NoClass) {
    std::vector<uint8_t>& answers = _answers<T>;
    if (id >= answers.size()) answers.resize(id + 1, Unknown);
    answers[id] = t ? Yes : No;
  }
  return t;
}

}  // namespace engine
