#pragma once
// One set of scenery looks: fog colour and distance and the sky of each theme, and the fever look laid
// over them (the fever fog and sky and the hot water). The race has the abstract and football themes so far; the other themes extend this set.
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace spire {

class Ball;

class EnvironmentSwitchVariant : public engine::Component {
 public:
  struct Looks {
    engine::Color abstractFogColor = engine::Color::white();
    engine::Color feverFogColor = engine::Color::white();
    engine::MaterialPtr normalSkybox;
    engine::MaterialPtr feverSkybox;
    float fogEnabledEndDistance = 260.0f;
    float fogDisabledEndDistance = 100000.0f;  // so far away the fog never shows
  };
  void Configure(const Looks& looks);
  void Start() override;

  // Each theme takes the fever look down, so the next SetFeverMode shows it again.
  // The level's beach-ball theme (abstract for now); with cohort Zoning its fog shows.
  void SetBeachBallMode();
  void EnableAbstractMode();
  // The football theme: no fog, the normal sky.
  void SetFootballBallMode();
  // Fever fog, sky and water over the current theme, once until re-armed.
  void SetFeverMode();
  // Ends the classic ball fever's look: the theme of the ball's type again.
  void UnsetFeverMode(const Ball* currentBall);
  bool HasEnteredFeverMode() const { return _hasEnteredFeverMode; }

 private:
  Looks _looks;
  bool _hasEnteredFeverMode = false;
};

}  // namespace spire
