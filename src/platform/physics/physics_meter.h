#pragma once
// Wall time spent in the physics engine, wherever it is asked for: steps (with the contact callbacks
// they deliver), queries, bodies and colliders joining, changing and leaving, interpolation. Benchmarks
// switch it on to set the game's own cost apart from the engine's; off, a scope costs one test. The steps
// are also kept apart, for the physics phase of a frame.
#include <chrono>

namespace engine {

class PhysicsMeter {
 public:
  static inline bool on = false;
  static double Seconds() { return _seconds; }
  static double StepSeconds() { return _stepSeconds; }
  static void Reset() { _seconds = _stepSeconds = 0.0; }

  enum class Kind { Call, Step };

  // Times the engine call it sits in; a call made inside another one counts once.
  class Scope {
   public:
    explicit Scope(Kind kind = Kind::Call) : _timing(on), _kind(kind) {
      if (_timing && _depth++ == 0) _start = Clock::now();
    }
    ~Scope() {
      if (!_timing || --_depth != 0) return;
      const double seconds = std::chrono::duration<double>(Clock::now() - _start).count();
      _seconds += seconds;
      if (_kind == Kind::Step) _stepSeconds += seconds;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool _timing;
    Kind _kind;
  };

 private:
  using Clock = std::chrono::steady_clock;
  static inline double _seconds = 0.0;
  static inline double _stepSeconds = 0.0;
  static inline int _depth = 0;
  static inline Clock::time_point _start;
};

}  // namespace engine
