/*
 * Gives the first ball through the gate its new settings, refreshes the ball's view, updates the
 * scenery if the ball is in the player's zone, then fades the gate and reports through EnterEvent.
 * The _hidden flag closes the trigger from that ball on, so the whole sequence runs once.
 */
#include "race/themes/gate.h"

#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer_component.h"
#include "platform/tween/dotween.h"
#include "race/ball/ball.h"
#include "race/ball/ball_settings.h"
#include "race/lane/zone.h"
#include "race/themes/environment_switch.h"
#include "race/themes/environment_switch_variant.h"

namespace spire {

void Gate::Configure(const Parts& parts) {
  _ballSettings = parts.ballSettings;
  _particle = parts.particle;
  _fadeOutDuration = parts.fadeOutDuration;
  _renderers.assign(parts.renderers.begin(), parts.renderers.end());
}

void Gate::OnTriggerEnter(engine::Collider* other) {
  if (_hidden || !other) return;
  Ball* ball = other->gameObject().GetComponent<Ball>();
  if (!ball) return;
  // Set only after a Ball is found, so other colliders passing through do not use up the gate.
  _hidden = true;
  ball->SetSettings(_ballSettings);
  ball->ChangeViewAndRespawnParticlePlay();
  // Only the player's ball sets the scenery; an opponent's new ball leaves it alone.
  Zone* zone = ball->GetZone();
  EnvironmentSwitch* environmentSwitch = EnvironmentSwitch::Instance();
  EnvironmentSwitchVariant* environment = environmentSwitch ? environmentSwitch->Current() : nullptr;
  if (zone && zone->IsYours() && environment) {
    // A gate without settings takes the football branch, like a ball type that is not soft.
    if (_ballSettings && _ballSettings->IsSoft)
      environment->SetBeachBallMode();
    else
      environment->SetFootballBallMode();
  }
  Hide();
  EnterEvent.Invoke();
}

void Gate::Hide() {
  if (engine::ParticleSystem* particle = _particle.Get()) particle->Stop();
  for (const engine::Ref<engine::RendererComponent>& ref : _renderers) {
    engine::RendererComponent* renderer = ref.Get();
    if (!renderer || !renderer->material()) continue;
    // The callbacks hold their own copy of the Ref and test it on each call, so a renderer
    // destroyed during the fade is not touched.
    engine::DOTween::ToAlpha([ref] { return ref ? ref->material()->color() : engine::Color::clear(); },
                             [ref](engine::Color c) { if (ref) ref->material()->SetColor(c); }, 0.0f, _fadeOutDuration)
        .SetTarget(renderer);
  }
}

}  // namespace spire
