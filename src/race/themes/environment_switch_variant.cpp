/*
 * Turns the choice of a theme into scene state. Each theme mode builds a Theme from the configured
 * looks and hands it to Apply, which sets fog, sky and water, leaves one scenery set active and
 * tints the poles and ground of the loaded level. Fever goes through SetLook alone and leaves
 * scenery and tints as they are, so ending it means applying a theme again. _hasEnteredFeverMode
 * ties the two paths together: SetFeverMode raises it and Apply clears it.
 */
#include "race/themes/environment_switch_variant.h"

#include "foundation/ab_testing.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "race/ball/ball.h"
#include "race/ball/ball_settings.h"
#include "race/fever/water.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"
#include "race/pole/pole.h"

namespace spire {

namespace {

// Every look sets fog, sky and water together, so no part of the fever look outlasts the others.
void SetLook(engine::Color fogColor, float fogEndDistance, const engine::MaterialPtr& sky, bool feverWater) {
  engine::RenderSettings::fogColor = fogColor;
  engine::RenderSettings::fogEndDistance = fogEndDistance;
  // An empty material leaves the current skybox in place.
  if (sky) engine::RenderSettings::skybox = sky;
  GameManager* game = GameManager::Instance();
  if (Water* water = game ? game->GetWater() : nullptr) water->SetColor(feverWater);
}

// Gives null both without a level manager and without a level, so callers need a single check.
LevelEnvironment* LoadedLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->CurrentLevelEnvironment() : nullptr;
}

}  // namespace

void EnvironmentSwitchVariant::Configure(const Looks& looks) { _looks = looks; }

void EnvironmentSwitchVariant::Start() {
  // A level that ends in fever (the race was decided mid-fever) takes its fever look with it.
  if (LevelManager* levels = LevelManager::Instance())
    levels->LevelLoadedEvent.Subscribe(this, [this] {
      // With the flag down the handler leaves the scenery alone, so an ordinary level load does
      // not reset a theme chosen elsewhere.
      if (_hasEnteredFeverMode) SetBeachBallMode();
    });
}

BeachBallEnvironmentType EnvironmentSwitchVariant::GetBeachBallEnvironmentType(int levelIndex) {
  // Truncated division puts indices 0 to 5 in the first block; a negative stored index wraps like the rest.
  const int block = (levelIndex - WithoutZoningLevelsCount) / ZoningLevelsCount;
  // Index 0 gives block 0, Abstract; 6 gives 5 / 5 = 1, Forest; 11 gives 2, City; 16 gives 3,
  // which wraps to Abstract. Index -4 gives block -1, whose remainder -1 becomes 2, City; without
  // the added 3 the cast would yield a value outside the enum.
  return static_cast<BeachBallEnvironmentType>(((block % 3) + 3) % 3);
}

EnvironmentSwitchVariant::Theme EnvironmentSwitchVariant::BeachBallTheme() const {
  // The index is read from the store on each call, so the theme follows the stored level and not
  // the level object in the scene.
  switch (GetBeachBallEnvironmentType(LevelManager::CurrentLevelIndexFromStore())) {
    case BeachBallEnvironmentType::Forest: return ForestTheme();
    case BeachBallEnvironmentType::City: return CityTheme();
    case BeachBallEnvironmentType::Abstract: break;
  }
  return AbstractTheme();
}

// Both cases show the same scenery and sky; without zoning the fog turns black and moves out to
// the disabled distance. The scenery pointer refers into _looks, so a Theme is meant to be applied
// at once, not kept.
EnvironmentSwitchVariant::Theme EnvironmentSwitchVariant::AbstractTheme() const {
  if (ABTesting::HasCohorts(ABCohort::Zoning))
    return {_looks.abstractFogColor, _looks.fogEnabledEndDistance, _looks.normalSkybox, &_looks.beachBallEnvironment};
  return {engine::Color::black(), _looks.fogDisabledEndDistance, _looks.normalSkybox, &_looks.beachBallEnvironment};
}

EnvironmentSwitchVariant::Theme EnvironmentSwitchVariant::ForestTheme() const {
  return {_looks.forestFogColor, _looks.fogEnabledEndDistance, _looks.forestSkybox, &_looks.forestEnvironment};
}

EnvironmentSwitchVariant::Theme EnvironmentSwitchVariant::CityTheme() const {
  return {_looks.cityFogColor, _looks.fogEnabledEndDistance, _looks.citySkybox, &_looks.cityEnvironment};
}

EnvironmentSwitchVariant::Theme EnvironmentSwitchVariant::FootballTheme() const {
  return {engine::Color::black(), _looks.fogDisabledEndDistance, _looks.normalSkybox, &_looks.footballBallEnvironment};
}

EnvironmentSwitchVariant::Theme EnvironmentSwitchVariant::BonusTheme() const {
  return {_looks.bonusFogColor, _looks.fogEnabledEndDistance, _looks.bonusSkybox, &_looks.bonusEnvironment};
}

// The pole tint is passed apart from the theme because a bonus level may pair another theme's
// scenery with the bonus tint. The theme must carry a scenery pointer, which is read unchecked.
void EnvironmentSwitchVariant::Apply(const Theme& theme, engine::Color poleColor) {
  _hasEnteredFeverMode = false;
  SetLook(theme.fogColor, theme.fogEndDistance, theme.sky, false);
  engine::GameObject* shown = theme.scenery->environment.Get();
  // Comparing objects, not entries, keeps a set active even if two themes share it. If the chosen
  // theme has no set, shown is null and the others are all switched off.
  for (const Scenery* scenery : {&_looks.beachBallEnvironment, &_looks.footballBallEnvironment, &_looks.forestEnvironment,
                                 &_looks.cityEnvironment, &_looks.bonusEnvironment})
    if (engine::GameObject* set = scenery->environment.Get()) set->SetActive(set == shown);
  _shownEnvironment = shown;
  SetEnvironmentPoleColor(poleColor);
  SetGroundColor(theme.scenery->groundColor);
}

void EnvironmentSwitchVariant::SetBeachBallMode() {
  Theme theme = BeachBallTheme();
  Apply(theme, theme.scenery->poleColor);
}

void EnvironmentSwitchVariant::EnableAbstractMode() { Apply(AbstractTheme(), _looks.beachBallEnvironment.poleColor); }

void EnvironmentSwitchVariant::EnableForestMode() { Apply(ForestTheme(), _looks.forestEnvironment.poleColor); }

void EnvironmentSwitchVariant::EnableCityMode() { Apply(CityTheme(), _looks.cityEnvironment.poleColor); }

void EnvironmentSwitchVariant::SetFootballBallMode() { EnableFootballMode(); }

void EnvironmentSwitchVariant::EnableFootballMode() {
  Apply(FootballTheme(), _looks.footballBallEnvironment.poleColor);
}

void EnvironmentSwitchVariant::SetBonusMode() {
  // With zoning a bonus level keeps the level's own theme; only the poles say it is a bonus.
  Apply(ABTesting::HasCohorts(ABCohort::Zoning) ? BeachBallTheme() : BonusTheme(), _looks.bonusEnvironment.poleColor);
}

void EnvironmentSwitchVariant::SetFeverMode() {
  // A second call during fever changes nothing until Apply has cleared the flag.
  if (_hasEnteredFeverMode) return;
  _hasEnteredFeverMode = true;
  SetLook(_looks.feverFogColor, _looks.fogEnabledEndDistance, _looks.feverSkybox, true);
}

void EnvironmentSwitchVariant::UnsetFeverMode(const Ball* currentBall) {
  // Outside fever the current theme must stay: going on would replace bonus scenery, for example,
  // with the theme of the ball's type.
  if (!_hasEnteredFeverMode) return;
  // Also once the race is over: the look would otherwise stay behind the result panel.
  const bool soft = currentBall && currentBall->GetSettings() && currentBall->GetSettings()->IsSoft;
  // A missing ball, or one without settings, counts as not soft and gets the football theme.
  if (soft)
    SetBeachBallMode();
  else
    SetFootballBallMode();
}

void EnvironmentSwitchVariant::SetEnvironmentPoleColor(engine::Color color) {
  LevelEnvironment* level = LoadedLevel();
  // With no level loaded the tint is dropped, not saved for the next level.
  if (!level) return;
  for (Zone* zone : {level->YourZone(), level->OpponentZone()})
    if (Pole* pole = zone ? zone->GetPole() : nullptr) pole->SetColor(color);
}

// Every lane's ground takes the set's floor at once: it is part of the scenery, not a signal.
void EnvironmentSwitchVariant::SetGroundColor(engine::Color color) {
  LevelEnvironment* level = LoadedLevel();
  if (!level) return;
  // Searching under the level object can reach lanes beyond the two whose poles are tinted.
  for (Zone* zone : level->gameObject().GetComponentsInChildren<Zone>())
    if (engine::GameObject* ground = zone->GetGround())
      if (auto* renderer = ground->GetComponent<engine::MeshRenderer>()) renderer->material()->SetColor(color);
}

}  // namespace spire
