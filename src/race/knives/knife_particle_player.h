#pragma once
// A knife's effects: the spark burst on sticking, the fire and the fever trail of a fever throw,
// scaled by the lane's fever progress.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class ParticleSystem;
}

namespace spire {

class KnifeParticlePlayer : public engine::Component {
 public:
  static constexpr const char* ThrowParticlePoolKey = "CartoonyFightAction2";
  static constexpr const char* FireParticlePoolKey = "RegenerateRed";
  static constexpr const char* FeverTrailPoolKey = "CartoonFireTrail";

  // One step of fever progress: how strong the sparks and the fire are.
  struct ProgressStep {
    int sparkBurstCount = 6;
    float fireEmissionCount = 10.0f;
  };
  struct Parts {
    engine::ParticleSystem* sparks = nullptr;
    engine::ParticleSystem* fire = nullptr;
    engine::ParticleSystem* feverTrail = nullptr;
    std::vector<ProgressStep> particleProgress;  // indexed by fever progress
  };
  void Configure(const Parts& parts);

  void ShowSparks();
  void HideSparks();
  void ShowFeverEffects();
  void HideFeverEffects();
  // Picks the step for `feverProgress` (0..1); on the player's lane also sets the fire's rate.
  void UpdateStrength(float feverProgress, bool isYours);
  int SparkBurstCount() const { return _sparkBurstCount; }
  bool FeverEffectsShown() const { return _feverEffectsShown; }

 private:
  engine::Ref<engine::ParticleSystem> _sparks;
  engine::Ref<engine::ParticleSystem> _fire;
  engine::Ref<engine::ParticleSystem> _feverTrail;
  std::vector<ProgressStep> _particleProgress;
  int _sparkBurstCount = 6;
  bool _feverEffectsShown = false;
};

}  // namespace spire
