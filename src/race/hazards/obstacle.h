#pragma once
// A moving hazard on a lane's pole: it slides and turns between two points inside its container. A knife
// that hits it outside fever crashes; a knife that flies through the container while it is away passes,
// and the obstacle stops and fades. Hit obstacles shatter; in fever they shatter and the knife stays.
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/tween/tween.h"

namespace engine {
class ParticleSystem;
class RendererComponent;
class Transform;
}  // namespace engine

namespace spire {

class ObstacleContainer;
class Zone;

class Obstacle : public engine::Component {
 public:
  static constexpr float FeverColorChangeDuration = 0.75f;
  // Real-time delay before a passed obstacle fades.
  static constexpr float NotHitCheckingDelay = 0.1f;

  // Tuning of one obstacle (level data).
  struct Settings {
    bool hasAnimation = true;
    float animationDuration = 1.0f;  // one leg of the motion
    float pauseDuration = 0.25f;     // rest at each end
    engine::Color hideColor = engine::Color(1.0f, 1.0f, 1.0f, 0.25f);
    float hideDuration = 0.3f;
    engine::Color feverColor = engine::Color::Hex(0xff5fa2);
    bool onHitReturnToStart = false;
    float returnToStartDuration = 0.3f;
  };
  // Scene parts the template wires before the obstacle awakes.
  struct Parts {
    ObstacleContainer* container = nullptr;
    engine::Transform* animationTransform = nullptr;  // the node that moves (defaults to this one)
    engine::RendererComponent* renderer = nullptr;   // recoloured, and what shatters on a hit
    engine::Transform* startPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    engine::ParticleSystem* particle = nullptr;      // played on a hit
  };
  void Configure(const Settings& settings, const Parts& parts);

  // A knife hit it outside fever (or on a bonus lane); relayed by the lane's Obstacles.
  engine::Event<> NoFeverKnifeHitEvent;

  // Breaks the obstacle apart at `position` on the next frame.
  void Crash(engine::Vector3 position);
  // Moves the node back to the start point's world pose, turning the full angle.
  void ReturnToStartPoint();
  void StopAnimation();
  // Marks the obstacle passed and fades it shortly after, unless it is hit meanwhile.
  void HideIfNotHit();

  // Passed or hit: the bots' look-ahead skips it.
  bool IsUsed() const { return _hideIfNotHitCalled || _hit; }
  bool Hit() const { return _hit; }
  bool ContainerEntered() const { return _containerEntered; }
  ObstacleContainer* Container() const { return _container.Get(); }
  engine::RendererComponent* Renderer() const { return _renderer.Get(); }
  Zone* GetZone() const { return _zone.Get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void OnContainerEntered();
  void ChangeColor(engine::Color color, float duration);
  engine::Routine HideLater();

  Settings _settings;
  engine::Ref<ObstacleContainer> _container;
  engine::Ref<engine::GameObject> _animationNode;
  engine::Ref<engine::RendererComponent> _renderer;
  engine::Ref<engine::GameObject> _startPoint;
  engine::Ref<engine::GameObject> _endPoint;
  engine::Ref<engine::ParticleSystem> _particle;
  engine::Ref<Zone> _zone;
  engine::Color _defaultColor = engine::Color::white();
  engine::Tween _animationSequence;
  engine::Tween _feverColorChangeTween;
  bool _hit = false;
  bool _containerEntered = false;
  bool _hideIfNotHitCalled = false;
};

}  // namespace spire
