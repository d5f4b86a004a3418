#include "race/themes/environment_switch_variant.h"

#include "foundation/ab_testing.h"
#include "platform/render/render_settings.h"
#include "race/ball/ball.h"
#include "race/ball/ball_settings.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_manager.h"
#include "race/fever/water.h"

namespace spire {

namespace {
// Every look sets fog, sky and water together, so no part of the fever look outlasts the others.
void SetLook(engine::Color fogColor, float fogEndDistance, const engine::MaterialPtr& sky, bool feverWater) {
  engine::RenderSettings::fogColor = fogColor;
  engine::RenderSettings::fogEndDistance = fogEndDistance;
  if (sky) engine::RenderSettings::skybox = sky;
  GameManager* game = GameManager::Instance();
  if (Water* water = game ? game->GetWater() : nullptr) water->SetColor(feverWater);
}
}  // namespace

void EnvironmentSwitchVariant::Configure(const Looks& looks) { _looks = looks; }

void EnvironmentSwitchVariant::Start() {
  // A level that ends in fever (the race was decided mid-fever) takes its fever look with it.
  if (LevelManager* levels = LevelManager::Instance())
    levels->LevelLoadedEvent.Subscribe(this, [this] {
      if (_hasEnteredFeverMode) SetBeachBallMode();
    });
}

void EnvironmentSwitchVariant::SetBeachBallMode() { EnableAbstractMode(); }

void EnvironmentSwitchVariant::EnableAbstractMode() {
  _hasEnteredFeverMode = false;
  if (ABTesting::HasCohorts(ABCohort::Zoning))
    SetLook(_looks.abstractFogColor, _looks.fogEnabledEndDistance, _looks.normalSkybox, false);
  else
    SetLook(engine::Color::black(), _looks.fogDisabledEndDistance, _looks.normalSkybox, false);
}

void EnvironmentSwitchVariant::SetFeverMode() {
  if (_hasEnteredFeverMode) return;
  _hasEnteredFeverMode = true;
  SetLook(_looks.feverFogColor, _looks.fogEnabledEndDistance, _looks.feverSkybox, true);
}

void EnvironmentSwitchVariant::UnsetFeverMode(const Ball* currentBall) {
  if (!_hasEnteredFeverMode) return;
  // Also once the race is over: the look would otherwise stay behind the result panel.
  const bool soft = currentBall && currentBall->GetSettings() && currentBall->GetSettings()->IsSoft;
  if (soft)
    SetBeachBallMode();
  else
    SetFootballBallMode();
}

void EnvironmentSwitchVariant::SetFootballBallMode() {
  _hasEnteredFeverMode = false;
  SetLook(engine::Color::black(), _looks.fogDisabledEndDistance, _looks.normalSkybox, false);
}

}  // namespace spire
