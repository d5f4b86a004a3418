#include "race/knives/knife.h"

#include "foundation/ab_testing.h"
#include "meta/upgrades/knives_count.h"
#include "platform/core/trace.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"
#include "race/ball/ball.h"
#include "race/feedback/sounds_manager.h"
#include "race/feedback/vibration_manager.h"
#include "race/finish/finish.h"
#include "race/flow/game_manager.h"
#include "race/knives/knife_bender.h"
#include "race/knives/knife_collider_raycaster.h"
#include "race/knives/knife_color_changer.h"
#include "race/knives/knife_crasher.h"
#include "race/knives/knife_material_handler.h"
#include "race/knives/knife_particle_player.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/flow/level_manager.h"
#include "race/hazards/obstacle.h"
#include "race/hazards/obstacle_container.h"
#include "race/hazards/obstacles.h"
#include "race/pole/pole.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
constexpr float EffectsShowDuration = 0.5f;
constexpr float CrashedKnifeLifetime = 5.0f;
constexpr float CrashedPartLifetime = 3.0f;

// Only the player's lane is heard.
SoundsManager* PlayersSounds(const Zone* zone) { return zone && zone->IsYours() ? SoundsManager::Instance() : nullptr; }
}  // namespace

void Knife::Configure(const Settings& settings, const Parts& parts) {
  _settings = settings;
  _rigidBody = parts.rigidBody;
  _collides.clear();
  for (engine::Collider* collider : parts.collides) _collides.emplace_back(collider);
  _trail = parts.trail;
  _hole = parts.hole;
  _loadingAreaPoint = parts.loadingAreaPoint ? &parts.loadingAreaPoint->gameObject() : nullptr;
  _loadingAreaTemplate = parts.loadingAreaTemplate;
  _knifeBender = parts.knifeBender;
  _knifeParticlePlayer = parts.knifeParticlePlayer;
  _obstacleContainerRaycaster = parts.obstacleContainerRaycaster;
  _ballRaycaster = parts.ballRaycaster;
  _dangerousAreaObstacleRaycaster = parts.dangerousAreaObstacleRaycaster;
}

void Knife::Init(Knives* knives) { _knives = knives; }

bool Knife::IsYours() const {
  Zone* zone = _zone.Get();
  return zone && zone->IsYours();
}

bool Knife::IsThrowing() const { return _throwTween.IsActive(); }

void Knife::Awake() {
  if (!_zone) _zone = GetComponentInParent<Zone>();
  _initalPosition = transform().position();
  if (engine::GameObject* hole = _hole.Get()) hole->SetActive(false);
}

void Knife::Start() {
  if (_settings.crashed) {
    if (engine::Rigidbody* body = _rigidBody.Get()) body->SetIsKinematic(false);
    LevelManager* levelManager = LevelManager::Instance();
    engine::GameObject* root = levelManager ? levelManager->CurrentLevelTransform() : nullptr;
    transform().SetParent(root ? &root->transform() : nullptr, true);
    _behaviourStopped = true;
    RefreshLoopIdleness();
    engine::GameObject::Destroy(&gameObject(), CrashedKnifeLifetime);
    return;
  }
  _knifeMaterialHandler = gameObject().GetComponentInChildren<KnifeMaterialHandler>(true);
  _knifeColorChanger = gameObject().GetComponentInChildren<KnifeColorChanger>(true);
  _knifeCrasher = gameObject().GetComponentInChildren<KnifeCrasher>(true);
  if (KnifeMaterialHandler* materials = _knifeMaterialHandler.Get()) materials->SetMaterials(IsYours());

  Zone* zone = _zone.Get();
  Ball* ball = zone ? zone->GetBall() : nullptr;
  bool discardedByUndo = zone && zone->IsYours() && !zone->IsBonus() && ball && ball->IsDamaged();
  if (!discardedByUndo && !_used) _initalPosition = transform().position();
  if (zone && zone->IsBonus()) DisableTrail();
  RefreshLoopIdleness();
}

// Spinning in hand and rising on a bonus lane are all a knife does per frame; outside them it sits out
// the frame's passes (most knives are stuck in a pole).
void Knife::RefreshLoopIdleness() {
  const bool spins = !(_settings.crashed || _isLoading || _used || _behaviourStopped);
  Zone* zone = _zone.Get();
  const bool rises = !(_used || _behaviourStopped || !zone || !zone->IsBonus());
  engine::PlayerLoop::SetIdle(this, engine::PlayerLoop::kFixedUpdateBit, !spins);
  engine::PlayerLoop::SetIdle(this, engine::PlayerLoop::kUpdateBit, !rises);
}

void Knife::FixedUpdate() {
  if (_settings.crashed || _isLoading || _used || _behaviourStopped) return;
  transform().Rotate(engine::Vector3(0.0f, 0.0f, _settings.idleRotationSpeed * engine::Time::deltaTime), true);
}

void Knife::Update() {
  Zone* zone = _zone.Get();
  if (_used || _behaviourStopped || !zone || !zone->IsBonus()) return;
  GameManager* game = GameManager::Instance();
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  if (!game || !game->IsGameStarted() || (detector && detector->IsGameOver())) return;
  Finish* finish = zone->GetFinish();
  engine::Vector3 position = transform().position();
  if (finish && position.y >= finish->transform().position().y) return;
  position.y += BonusRiseSpeed * engine::Time::deltaTime;
  SetPosition(position);
}

void Knife::OnDestroy() { KillThrowTween(); }

void Knife::SetPosition(engine::Vector3 position) { transform().SetPosition(position); }

void Knife::KillThrowTween() {
  if (_throwTween.IsActive()) _throwTween.Kill();
  _throwTween = {};
}

void Knife::Throw(bool initial, bool withHapticFeedback, std::function<void(Knife*)> callback) {
  Zone* zone = _zone.Get();
  Knives* knives = _knives.Get();
  if (!zone || !knives) return;
  _used = true;
  RefreshLoopIdleness();
  Pole* pole = zone->GetPole();
  engine::Vector3 target = transform().position();
  float poleZ = pole ? pole->transform().position().z : target.z;
  target.z = poleZ + transform().forward().z * -StickDistance;
  _isInitial = initial;
  // Its fields are built only for an open trace: knives are thrown many times a second.
  if (engine::Trace::IsOpen())
    engine::Trace::Emit("knife.throw", {{"yours", zone->IsYours()}, {"initial", initial}, {"height", target.y}});
  knives->AddToThrownKnives(this);

  if (initial) {
    if (callback) callback(this);
    OnStopThrowing(target, true, withHapticFeedback);
  } else {
    KillThrowTween();
    if (!zone->IsBonus()) SetPosition(_initalPosition);
    engine::Ref<Knife> self(this);
    _throwTween = engine::DOTween::To([self] { return self ? self->transform().position() : engine::Vector3(); },
                                      [self](engine::Vector3 p) { if (self) self->SetPosition(p); }, target,
                                      ThrowDuration)
                      .SetEase(engine::Ease::OutSine)
                      .SetTarget(this)
                      .OnComplete([self, target, callback, withHapticFeedback] {
                        if (!self) return;
                        if (callback) callback(self.Get());
                        if (self) self->OnStopThrowing(target, false, withHapticFeedback);
                      });
    zone->OnKnifeThrow();
    if (engine::TrailRenderer* trail = _trail.Get()) trail->Emitting = true;
    if (SoundsManager* sounds = PlayersSounds(zone)) sounds->PlayKnifeThrow();
    if (zone->InFeverMode()) {
      if (KnifeParticlePlayer* particles = _knifeParticlePlayer.Get()) particles->ShowFeverEffects();
      StartCoroutine(HideFeverEffectsLater());
    }
  }

  transform().SetLocalEulerAngles(_settings.throwRotation);
  knives->ResetCurrent();
  if (zone->IsYours() && ABTesting::HasCohorts(ABCohort::ManyBombsEndGame))
    if (KnivesCount* budget = KnivesCount::Instance()) budget->OnKnifeThrow();
}

engine::Routine Knife::HideFeverEffectsLater() {
  co_await engine::WaitForSeconds{EffectsShowDuration};
  if (KnifeParticlePlayer* particles = _knifeParticlePlayer.Get()) particles->HideFeverEffects();
}

engine::Routine Knife::HideSparksLater() {
  co_await engine::WaitForSeconds{EffectsShowDuration};
  if (KnifeParticlePlayer* particles = _knifeParticlePlayer.Get()) particles->HideSparks();
}

void Knife::OnStopThrowing(engine::Vector3 target, bool withoutfeedbacks, bool withHapticFeedback) {
  KillThrowTween();
  SetPosition(target);
  if (engine::GameObject* hole = _hole.Get()) hole->SetActive(true);
  Zone* zone = _zone.Get();
  if (withoutfeedbacks) {
    transform().SetLocalEulerAngles(_settings.throwRotation);
  } else {
    if (KnifeBender* bender = _knifeBender.Get()) bender->Bend(_settings.throwBendAngle);
    if (KnifeParticlePlayer* particles = _knifeParticlePlayer.Get()) {
      Pole* pole = zone ? zone->GetPole() : nullptr;
      float progress = (zone && !zone->IsBonus() && pole) ? pole->FeverProgress() : 0.0f;
      particles->UpdateStrength(progress, IsYours());
      particles->ShowSparks();
      StartCoroutine(HideSparksLater());
    }
    if (SoundsManager* sounds = PlayersSounds(zone)) sounds->PlayKnifeHit();
  }
  if (withHapticFeedback) PlayHitHaptic();
  if (engine::Rigidbody* body = _rigidBody.Get()) {
    body->SetIsKinematic(true);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
  }
}

Knife::HitHaptic Knife::HitHapticFor(const Zone* zone) {
  if (!zone || !zone->IsYours()) return HitHaptic::None;
  if (zone->IsBonus()) return HitHaptic::Medium;
  Ball* ball = zone->GetBall();
  if (ball && ball->IsDamaged()) return HitHaptic::None;
  return zone->InFeverMode() ? HitHaptic::Medium : HitHaptic::Light;
}

void Knife::PlayHitHaptic() {
  switch (HitHapticFor(_zone.Get())) {
    case HitHaptic::Light: VibrationManager::OnLightImpact(); break;
    case HitHaptic::Medium: VibrationManager::OnMediumImpact(); break;
    case HitHaptic::None: break;
  }
}

void Knife::ChangeForward(engine::Vector3 position) {
  if (!IsYours() || _used || IsThrowing()) return;
  engine::DOTween::Kill(this);
  engine::Ref<Knife> self(this);
  engine::DOTween::To([self] { return self ? self->transform().position() : engine::Vector3(); },
                      [self](engine::Vector3 p) { if (self) self->SetPosition(p); }, position,
                      MoveLittleForwardForwardDuration)
      .SetTarget(this);
}

void Knife::AddPhysicsBodyIfNeeded() {
  if (_rigidBody) return;
  auto* body = gameObject().AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  _rigidBody = body;
}

void Knife::EnableAllColliders() {
  for (engine::Ref<engine::Collider>& collider : _collides)
    if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
}

void Knife::DisableAllColliders() {
  for (engine::Ref<engine::Collider>& collider : _collides)
    if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
}

void Knife::DisableTrail() {
  if (engine::TrailRenderer* trail = _trail.Get()) {
    trail->Emitting = false;
    trail->Clear();
  }
}

void Knife::Undo(std::function<void()> callback) {
  if (!_used || _settings.crashed) {
    if (callback) callback();
    return;
  }
  AddPhysicsBodyIfNeeded();
  DisableAllColliders();
  KillThrowTween();
  if (engine::GameObject* hole = _hole.Get()) hole->SetActive(false);
  if (engine::Rigidbody* body = _rigidBody.Get()) {
    body->SetIsKinematic(false);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  }
  _behaviourStopped = true;
  RefreshLoopIdleness();

  engine::Ref<Knife> self(this);
  _throwTween = engine::DOTween::To([self] { return self ? self->transform().position() : engine::Vector3(); },
                                    [self](engine::Vector3 p) { if (self) self->SetPosition(p); }, _initalPosition,
                                    UndoDuration)
                    .SetTarget(this)
                    .OnComplete([self, callback] {
                      if (!self) return;
                      Knife* knife = self.Get();
                      knife->SetPosition(knife->_initalPosition);
                      knife->_used = false;
                      if (Knives* knives = knife->_knives.Get()) knives->SetCurrentKnifeAndRemoveFromThrowns(knife);
                      knife->EnableAllColliders();
                      knife->_behaviourStopped = false;
                      knife->RefreshLoopIdleness();
                      if (callback) callback();
                    });

  Zone* zone = _zone.Get();
  if (Pole* pole = zone ? zone->GetPole() : nullptr) pole->RemoveKnife(this);
  if (KnifeParticlePlayer* particles = _knifeParticlePlayer.Get()) particles->HideFeverEffects();
  if (SoundsManager* sounds = PlayersSounds(zone)) sounds->PlayKnifeRollback();
}

void Knife::Optimize() {
  if (engine::Rigidbody* body = _rigidBody.Get()) engine::GameObject::Destroy(body);
  _rigidBody.Reset();
  if (KnifeBender* bender = _knifeBender.Get()) bender->ResetBend();
  DisableAllColliders();
  _behaviourStopped = true;
  RefreshLoopIdleness();
}

void Knife::Crash() {
  if (_settings.crashed || _crashing) return;
  _crashing = true;
  KillThrowTween();
  StartCoroutine(CrashRoutine());
}

engine::Routine Knife::CrashRoutine() {
  if (KnifeBender* bender = _knifeBender.Get()) bender->ResetBend();
  Zone* zone = _zone.Get();
  KnifeCrasher* crasher = _knifeCrasher ? _knifeCrasher.Get() : gameObject().GetComponentInChildren<KnifeCrasher>(true);
  std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* child : children) {
    engine::GameObject& part = child->gameObject();
    if (auto* collider = part.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    else if (auto* particles = part.GetComponent<engine::ParticleSystem>()) particles->Stop();
    child->SetParent(zone ? &zone->transform() : nullptr, true);
    if (!crasher || &crasher->gameObject() != &part) engine::GameObject::Destroy(&part, CrashedPartLifetime);
  }
  co_await engine::NextFrame{};
  if (engine::GameObject* hole = _hole.Get()) hole->SetActive(false);
  transform().SetParent(nullptr, true);
  if (Pole* pole = zone ? zone->GetPole() : nullptr) pole->RemoveKnife(this);
  if (crasher) crasher->StartCrash();
  engine::GameObject::Destroy(&gameObject());
}

void Knife::StartLoadingAnimation(float duration, std::function<void()> callback) {
  _isLoading = true;
  RefreshLoopIdleness();
  if (KnifeMaterialHandler* materials = _knifeMaterialHandler.Get()) materials->SetLoadingMaterials();
  engine::GameObject* point = _loadingAreaPoint.Get();
  engine::GameObject* bar = nullptr;
  if (_loadingAreaTemplate) {
    bar = _loadingAreaTemplate(&transform());
    if (bar) {
      bar->transform().SetPosition(point ? point->transform().position() : transform().position());
      engine::Vector3 scale = bar->transform().localScale();
      bar->transform().SetLocalScale({scale.x, scale.y, 0.0f});
    }
  }
  engine::Ref<Knife> self(this);
  engine::Ref<engine::GameObject> barRef(bar);
  engine::DOVirtual::Float(0.0f, -1.0f, duration, [barRef](float z) {
    if (engine::GameObject* b = barRef.Get()) {
      engine::Vector3 scale = b->transform().localScale();
      b->transform().SetLocalScale({scale.x, scale.y, z});
    }
  })
      .SetEase(engine::Ease::Linear)
      .SetUpdate(false)
      .SetTarget(this)
      .OnComplete([self, barRef, callback] {
        if (!self) return;
        if (KnifeMaterialHandler* materials = self->_knifeMaterialHandler.Get()) materials->SetNormalMaterials();
        if (engine::GameObject* b = barRef.Get()) engine::GameObject::Destroy(b);
        if (callback) callback();
        self->OnFinishLoading();
      });
}

void Knife::OnFinishLoading() {
  _isLoading = false;
  RefreshLoopIdleness();
}

void Knife::ChangeColor(int score) {
  if (KnifeColorChanger* colors = _knifeColorChanger ? _knifeColorChanger.Get()
                                                     : gameObject().GetComponentInChildren<KnifeColorChanger>(true))
    colors->ChangeColor(score, IsYours());
}

bool Knife::IsInFrontOfObstacle(Obstacles* obstacles) const {
  Obstacle* next = obstacles ? obstacles->NextObstacle() : nullptr;
  ObstacleContainer* container = next ? next->Container() : nullptr;
  KnifeColliderRaycaster* detector = _obstacleContainerRaycaster.Get();
  return container && container->IsDangerous() && detector && detector->IsRayCast();
}

bool Knife::IsInFrontOfBall() const {
  KnifeColliderRaycaster* detector = _ballRaycaster.Get();
  return detector && detector->IsRayCast();
}

bool Knife::IsInFrontOfDangerousAreaObstacle() const {
  KnifeColliderRaycaster* detector = _dangerousAreaObstacleRaycaster.Get();
  return detector && detector->IsRayCast();
}

}  // namespace spire
