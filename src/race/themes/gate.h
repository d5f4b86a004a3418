#pragma once
// A trigger across a lane's climb: the first ball through it becomes the gate's ball type, the player's
// scenery follows the new type, and the gate fades away.
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"

namespace engine {
class Collider;
class ParticleSystem;
class RendererComponent;
}  // namespace engine

namespace spire {

class BallSettings;

class Gate : public engine::Component {
 public:
  struct Parts {
    std::shared_ptr<const BallSettings> ballSettings;  // the type the gate gives
    engine::ParticleSystem* particle = nullptr;
    float fadeOutDuration = 0.4f;
    std::vector<engine::RendererComponent*> renderers;  // faded out when the gate is passed
  };
  void Configure(const Parts& parts);

  engine::Event<> EnterEvent;

  bool IsHidden() const { return _hidden; }
  const std::shared_ptr<const BallSettings>& BallType() const { return _ballSettings; }

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Hide();

  std::shared_ptr<const BallSettings> _ballSettings;
  engine::Ref<engine::ParticleSystem> _particle;
  float _fadeOutDuration = 0.4f;
  std::vector<engine::Ref<engine::RendererComponent>> _renderers;
  bool _hidden = false;
};

}  // namespace spire
