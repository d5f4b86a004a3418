#pragma once
// The global listener switch: pausing holds every sound in place until it is lifted.
namespace engine {

class AudioListener {
 public:
  static bool pause() { return _pause; }
  static void SetPause(bool paused);

 private:
  static inline bool _pause = false;
};

}  // namespace engine
