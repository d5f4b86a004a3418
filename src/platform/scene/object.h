#pragma once
// Identity for scene objects and components: generational ids and weak references that read as none
// once the object has been freed.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
};

// Base of GameObject and Component: registers itself so weak references can test liveness.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return _id; }
  // Inline: weak references, routines and tweens ask it many times a frame. A slot's generation moves on
  // when its object is freed, so only the live object's id matches it (slot 0, never given out, matches
  // no id either: the empty id has generation 0).
  static bool IsAlive(ObjectId id) { return id.index < _slots.size() && _slots[id.index].generation == id.generation; }

 private:
  struct Slot {
    uint32_t generation = 1;
  };
  ObjectId _id;
  // Constant-initialised, so objects made or freed by other statics' constructors and destructors still
  // find it; slot 0 is never used.
  static inline std::vector<Slot> _slots;
  static inline std::vector<uint32_t> _freeSlots;
};

// Weak reference to an Object subclass; Get() is null once the object is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : _ptr(p), _id(p ? p->Id() : ObjectId{}) {}
  template <class U>
  Ref(const Ref<U>& o) : _ptr(o.Get()), _id(_ptr ? _ptr->Id() : ObjectId{}) {}

  T* Get() const { return _ptr && Object::IsAlive(_id) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { _ptr = nullptr; _id = {}; }

 private:
  T* _ptr = nullptr;
  ObjectId _id;
};

}  // namespace engine
