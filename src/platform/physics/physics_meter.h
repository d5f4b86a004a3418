#pragma once
// Wall time spent in the physics engine, wherever it is asked for: steps (with the contact callbacks
// they deliver), queries, bodies and colliders joining, changing and leaving, interpolation. Benchmarks
// switch it on to set the game's own cost apart from the engine's; off, a scope costs one test.
#include <chrono>

namespace engine {

class PhysicsMeter {
 public:
  static inline bool on = false;
  static double Seconds() { return _seconds; }
  static void Reset() { _seconds = 0.0; }

  // Times the engine call it sits in; a call made inside another one counts once.
  class Scope {
   public:
    Scope() : _timing(on) {
      if (_timing && _depth++ == 0) _start = Clock::now();
    }
    ~Scope() {
      if (_timing && --_depth == 0) _seconds += std::chrono::duration<double>(Clock::now() - _start).count();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool _timing;
  };

 private:
  using Clock = std::chrono::steady_clock;
  static inline double _seconds = 0.0;
  static inline int _depth = 0;
  static inline Clock::time_point _start;
};

}  // namespace engine
