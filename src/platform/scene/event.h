#pragma once
// Typed multicast events raised in subscription order; safe to (un)subscribe while raising.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/object.h"

namespace engine {

// Unsubscribes on destruction; movable, not copyable. Outliving the event is safe.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> state, void (*remove)(void*, uint64_t), uint64_t id)
      : _state(std::move(state)), _remove(remove), _id(id) {}
  Subscription(Subscription&& o) noexcept { *this = std::move(o); }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Unsubscribe();
      _state = std::move(o._state);
      _remove = o._remove;
      _id = o._id;
      o._id = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Unsubscribe(); }

  void Unsubscribe() {
    if (_id == 0) return;
    if (auto s = _state.lock()) _remove(s.get(), _id);
    _id = 0;
  }

 private:
  std::weak_ptr<void> _state;
  void (*_remove)(void*, uint64_t) = nullptr;
  uint64_t _id = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // Handler lives until the token is dropped.
  [[nodiscard]] Subscription Subscribe(Handler fn) {
    uint64_t id = Add(std::move(fn), ObjectId{});
    return Subscription(_state, &State::RemoveById, id);
  }
  // Handler lives until `owner` (a scene object or component) is freed, or until Remove(id).
  uint64_t Subscribe(const Object* owner, Handler fn) { return Add(std::move(fn), owner ? owner->Id() : ObjectId{}); }
  void Remove(uint64_t id) { State::RemoveById(_state.get(), id); }
  void Clear() {
    for (auto& h : _state->handlers) h.removed = true;
    _state->anyRemoved = true;
    _state->Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& h : _state->handlers)
      if (!h.removed) ++n;
    return n;
  }

  // Handlers added while raising are first called by the next raise.
  void Invoke(Args... args) {
    auto state = _state;  // keeps the list alive if the owner of the event dies in a handler
    ++state->raising;
    size_t n = state->handlers.size();
    for (size_t i = 0; i < n; ++i) {
      auto& h = state->handlers[i];
      if (h.removed) continue;
      if (h.owner.generation != 0 && !Object::IsAlive(h.owner)) {
        h.removed = true;
        state->anyRemoved = true;
        continue;
      }
      // Adding a handler while raising may move the entry, never the handler it owns; entries are only
      // erased once no raise is running.
      Handler* fn = h.fn.get();
      (*fn)(args...);
    }
    --state->raising;
    state->Compact();
  }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Handler> fn;
    ObjectId owner;
    bool removed;
  };
  struct State {
    std::vector<Entry> handlers;
    uint64_t nextId = 1;
    int raising = 0;
    bool anyRemoved = false;
    void Compact() {
      if (raising > 0 || !anyRemoved) return;
      std::erase_if(handlers, [](const Entry& e) { return e.removed; });
      anyRemoved = false;
    }
    static void RemoveById(void* p, uint64_t id) {
      auto* s = static_cast<State*>(p);
      for (auto& h : s->handlers) {
        if (h.id != id) continue;
        h.removed = true;
        s->anyRemoved = true;
      }
      s->Compact();
    }
  };

  uint64_t Add(Handler fn, ObjectId owner) {
    uint64_t id = _state->nextId++;
    _state->handlers.push_back({id, std::make_shared<Handler>(std::move(fn)), owner, false});
    return id;
  }

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
