/*
 * Moves an obstacle between two points and settles how its meeting with a knife ends. Configure
 * must run before Awake and Start, which subscribe to the container, place the node, start the
 * motion and follow the lane's fever. A knife entering the container stops the motion and
 * schedules a fade; a knife touching the obstacle sets _hit, which cancels a fade still waiting,
 * and hands the body to ObstacleCrash. Colour changes share one tween, so the latest one wins.
 */
#include "race/hazards/obstacle.h"

#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer_component.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "race/feedback/sounds_manager.h"
#include "race/knives/knife.h"
#include "race/hazards/obstacle_container.h"
#include "race/hazards/obstacle_crash.h"
#include "race/hazards/obstacle_motion.h"
#include "race/lane/zone.h"

namespace spire {

void Obstacle::Configure(const Settings& settings, const Parts& parts) {
  _settings = settings;
  _container = parts.container;
  _animationNode = parts.animationTransform ? &parts.animationTransform->gameObject() : nullptr;
  _renderer = parts.renderer;
  _startPoint = parts.startPoint ? &parts.startPoint->gameObject() : nullptr;
  _endPoint = parts.endPoint ? &parts.endPoint->gameObject() : nullptr;
  _particle = parts.particle;
}

void Obstacle::Awake() {
  _zone = GetComponentInParent<Zone>();
  if (!_animationNode) _animationNode = &gameObject();
  if (ObstacleContainer* container = _container.Get())
    container->KnifeEnteredEvent.Subscribe(this, [this] { OnContainerEntered(); });
}

void Obstacle::Start() {
  engine::GameObject* node = _animationNode.Get();
  engine::GameObject* start = _startPoint.Get();
  engine::GameObject* end = _endPoint.Get();
  // Done even without animation, so a still obstacle stands at its start point too.
  if (node && start) {
    node->transform().SetLocalPosition(start->transform().localPosition());
    node->transform().SetLocalRotation(start->transform().localRotation());
  }
  if (_settings.hasAnimation && node && start && end)
    _animationSequence = ObstacleMotion::Start(node->transform(), start->transform(), end->transform(),
                                               _settings.animationDuration, _settings.pauseDuration);
  if (engine::RendererComponent* renderer = _renderer.Get())
    if (engine::Material* material = renderer->material()) _defaultColor = material->color();
  Zone* zone = _zone.Get();
  if (!zone || zone->IsBonus()) return;
  zone->FeverModeEnterEvent.Subscribe(this, [this] {
    // Checked when the event fires: a recolour here would replace the fade of an obstacle already
    // passed.
    if (!IsUsed()) ChangeColor(_settings.feverColor, FeverColorChangeDuration);
  });
  zone->FeverModeExitEvent.Subscribe(this, [this] {
    if (!IsUsed()) ChangeColor(_defaultColor, FeverColorChangeDuration);
  });
}

void Obstacle::OnDestroy() {
  if (_feverColorChangeTween.IsActive()) _feverColorChangeTween.Kill();
}

void Obstacle::ChangeColor(engine::Color color, float duration) {
  engine::RendererComponent* renderer = _renderer.Get();
  if (!renderer || !renderer->material()) return;
  if (_feverColorChangeTween.IsActive()) _feverColorChangeTween.Kill();
  // The tween can outlive the renderer, so its functions hold a Ref and test it on each call.
  engine::Ref<engine::RendererComponent> target = renderer;
  _feverColorChangeTween =
      engine::DOTween::To([target] { return target ? target->material()->color() : engine::Color::white(); },
                          [target](engine::Color c) {
                            if (target) target->material()->SetColor(c);
                          },
                          color, duration)
          .SetTarget(renderer);
}

void Obstacle::StopAnimation() {
  if (_animationSequence.IsActive()) _animationSequence.Kill();
  _animationSequence = {};
}

void Obstacle::OnContainerEntered() {
  _containerEntered = true;
  StopAnimation();
  HideIfNotHit();
}

void Obstacle::HideIfNotHit() {
  if (_hideIfNotHitCalled) return;
  // Set before the delay, so IsUsed() is true at once, not only when the fade begins.
  _hideIfNotHitCalled = true;
  StartCoroutine(HideLater());
}

engine::Routine Obstacle::HideLater() {
  // The knife enters the container before it may reach the obstacle; a hit within these 0.1
  // seconds sets _hit and no fade starts. Real time keeps the delay the same when game time is
  // slowed.
  co_await engine::WaitForSecondsRealtime{NotHitCheckingDelay};
  Zone* zone = _zone.Get();
  if (_hit || (zone && zone->IsBonus())) co_return;
  ChangeColor(_settings.hideColor, _settings.hideDuration);
}

void Obstacle::ReturnToStartPoint() {
  engine::GameObject* node = _animationNode.Get();
  engine::GameObject* start = _startPoint.Get();
  if (!node || !start) return;
  engine::DOMove(node->transform(), start->transform().position(), _settings.returnToStartDuration);
  engine::DORotate(node->transform(), start->transform().eulerAngles(), _settings.returnToStartDuration,
                   engine::RotateMode::FastBeyond360);
}

void Obstacle::OnTriggerEnter(engine::Collider* other) {
  // One hit uses the obstacle up, so further colliders or knives change nothing.
  if (_hit || !other) return;
  Knife* knife = other->gameObject().GetComponentInParent<Knife>();
  if (!knife || knife->Crashed()) return;
  _hit = true;
  // Must come before ReturnToStartPoint, or the looping sequence and the return tweens would both
  // drive the same node.
  StopAnimation();
  if (engine::ParticleSystem* particle = _particle.Get()) particle->Play();
  if (_settings.onHitReturnToStart) ReturnToStartPoint();
  Zone* zone = _zone.Get();
  // On a bonus lane the knife crashes even in fever; on a normal lane only outside it. Without a
  // zone the knife is spared and no event is raised. The obstacle breaks in every case.
  if (zone && (zone->IsBonus() || !zone->InFeverMode())) {
    knife->Crash();
    NoFeverKnifeHitEvent.Invoke();
  }
  engine::Vector3 at = knife->transform().position();
  engine::RendererComponent* renderer = _renderer.Get();
  // Takes x and y from the knife but depth from the drawn body: a knife at (0.2, 3, -1) and a body
  // at z 0.5 give (0.2, 3, 0.5).
  float z = (renderer ? renderer->transform() : transform()).position().z;
  Crash({at.x, at.y, z});
}

void Obstacle::Crash(engine::Vector3 position) {
  // An ObstacleCrash already present means the break is under way; a second call would shatter and
  // sound again.
  if (GetComponent<ObstacleCrash>()) return;
  auto* crash = gameObject().AddComponent<ObstacleCrash>();
  crash->SetCrashPosition(position);
  Zone* zone = _zone.Get();
  if (zone && zone->IsYours())
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlayObstacleCrash();
}

}  // namespace spire
