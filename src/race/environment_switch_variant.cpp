/*
 * Switches fog and sky between the normal, abstract and fever looks by writing the global render
 * settings. SetFeverMode and UnsetFeverMode form a pair guarded by one flag, so repeated calls of
 * either change nothing. Leaving fever picks the look again from the current ball.
 */
#include "race/environment_switch_variant.h"

#include "foundation/ab_testing.h"
#include "platform/render/render_settings.h"
#include "race/ball.h"
#include "race/ball_settings.h"
#include "race/level_complete_detector.h"

namespace spire {

namespace {
void SetFog(engine::Color color, float endDistance, const engine::MaterialPtr& sky) {
  engine::RenderSettings::fogColor = color;
  engine::RenderSettings::fogEndDistance = endDistance;
  // A look without a sky keeps the one already shown.
  if (sky) engine::RenderSettings::skybox = sky;
}
}  // namespace

void EnvironmentSwitchVariant::Configure(const Looks& looks) { _looks = looks; }

void EnvironmentSwitchVariant::SetBeachBallMode() { EnableAbstractMode(); }

void EnvironmentSwitchVariant::EnableAbstractMode() {
  if (ABTesting::HasCohorts(ABCohort::Zoning))
    SetFog(_looks.abstractFogColor, _looks.fogEnabledEndDistance, _looks.normalSkybox);
  else
    SetFog(engine::Color::black(), _looks.fogDisabledEndDistance, _looks.normalSkybox);
}

void EnvironmentSwitchVariant::SetFeverMode() {
  if (_hasEnteredFeverMode) return;
  _hasEnteredFeverMode = true;
  SetFog(_looks.feverFogColor, _looks.fogEnabledEndDistance, _looks.feverSkybox);
}

void EnvironmentSwitchVariant::UnsetFeverMode(const Ball* currentBall) {
  if (!_hasEnteredFeverMode) return;
  // Cleared before the game-over check, so fever can be entered again even when the fever look is
  // left standing.
  _hasEnteredFeverMode = false;
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  if (detector && detector->IsGameOver()) return;
  // A missing ball or missing settings counts as not soft and gets the black fog.
  const bool soft = currentBall && currentBall->GetSettings() && currentBall->GetSettings()->IsSoft;
  if (soft)
    SetBeachBallMode();
  else
    SetFootballBallMode();
}

void EnvironmentSwitchVariant::SetFootballBallMode() {
  SetFog(engine::Color::black(), _looks.fogDisabledEndDistance, _looks.normalSkybox);
}

}  // namespace spire
