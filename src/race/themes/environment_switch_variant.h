#pragma once
// One set of scenery looks: for each theme its environment set, fog, sky, pole tint and ground tint, and
// the fever look laid over them (the fever fog and sky and the hot water).
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"

namespace spire {

class Ball;

// The theme a beach-ball level shows, by its level index.
enum class BeachBallEnvironmentType { Abstract = 0, Forest = 1, City = 2 };

class EnvironmentSwitchVariant : public engine::Component {
 public:
  static constexpr int WithoutZoningLevelsCount = 1;
  static constexpr int ZoningLevelsCount = 5;

  // The scenery one theme shows: exactly one set is active at a time.
  struct Scenery {
    engine::Ref<engine::GameObject> environment;
    engine::Color poleColor = engine::Color::white();
    engine::Color groundColor = engine::Color::white();
  };
  struct Looks {
    // The bonus set's pole tint marks a bonus level's poles whichever set it shows.
    Scenery beachBallEnvironment, footballBallEnvironment, forestEnvironment, cityEnvironment, bonusEnvironment;
    engine::Color abstractFogColor = engine::Color::white();
    engine::Color forestFogColor = engine::Color::white();
    engine::Color cityFogColor = engine::Color::white();
    engine::Color feverFogColor = engine::Color::white();
    engine::Color bonusFogColor = engine::Color::white();
    engine::MaterialPtr normalSkybox, forestSkybox, citySkybox, feverSkybox, bonusSkybox;
    float fogEnabledEndDistance = 260.0f;
    float fogDisabledEndDistance = 100000.0f;  // so far away the fog never shows
  };
  void Configure(const Looks& looks);
  void Start() override;

  static BeachBallEnvironmentType GetBeachBallEnvironmentType(int levelIndex);

  // Each theme takes the fever look down, so the next SetFeverMode shows it again.
  // The soft ball's theme: abstract, forest or city by the stored level index.
  void SetBeachBallMode();
  void EnableAbstractMode();
  void EnableForestMode();
  void EnableCityMode();
  void SetFootballBallMode();
  void EnableFootballMode();
  // The bonus set, or with zoning the level's own theme; the poles take the bonus tint either way.
  void SetBonusMode();
  // Fever fog, sky and water over the current theme, once until re-armed.
  void SetFeverMode();
  // Ends the classic ball fever's look: the theme of the ball's type again.
  void UnsetFeverMode(const Ball* currentBall);
  bool HasEnteredFeverMode() const { return _hasEnteredFeverMode; }
  // Tweens the poles of the player's lane and the first opponent lane, when a level is loaded.
  void SetEnvironmentPoleColor(engine::Color color);
  // The set shown by the theme applied last; none before the first.
  const engine::GameObject* ShownEnvironment() const { return _shownEnvironment.Get(); }

 private:
  struct Theme {
    engine::Color fogColor;
    float fogEndDistance = 0.0f;
    engine::MaterialPtr sky;
    const Scenery* scenery = nullptr;
  };
  Theme BeachBallTheme() const;
  Theme AbstractTheme() const;
  Theme ForestTheme() const;
  Theme CityTheme() const;
  Theme FootballTheme() const;
  Theme BonusTheme() const;
  void Apply(const Theme& theme, engine::Color poleColor);
  void SetGroundColor(engine::Color color);

  Looks _looks;
  engine::Ref<engine::GameObject> _shownEnvironment;
  bool _hasEnteredFeverMode = false;
};

}  // namespace spire
