#pragma once
// The confetti of a won race: three effects played together with their children.
#include <array>

#include "foundation/singleton.h"

namespace engine {
class ParticleSystem;
}

namespace spire {

class WinAnimPlayer : public Singleton<WinAnimPlayer> {
 public:
  static constexpr const char* ObjectName = "WinAnim";

  void Configure(const std::array<engine::ParticleSystem*, 3>& threeSources);
  void Play();
  void Stop();

 private:
  std::array<engine::Ref<engine::ParticleSystem>, 3> _threeSources;
};

}  // namespace spire
