#pragma once
// The fever gauge of a lane under the new fever rules: the player's gauge or the bots' shared one.
#include "platform/scene/event.h"

namespace spire {

class IFeverManager {
 public:
  virtual ~IFeverManager() = default;

  engine::Event<bool> FeverStateChangedEvent;       // true on entering fever, false on leaving it
  engine::Event<bool> VisibilityStateChangedEvent;  // the gauge is shown or hidden
  engine::Event<float> FeverPercentUpdatedEvent;    // new fill, 0..1

  // The player's gauge (`FeverManager`) rather than the bots' shared one (`BotFeverManager`).
  virtual bool IsPlayersGauge() const = 0;
  virtual float CurrentPercent() const = 0;  // fill, 0..1
  virtual bool IsInFeverMode() const = 0;
  virtual void OnCorrectAction() = 0;  // a knife of the lane was thrown
  virtual void OnWrongAction() = 0;    // an obstacle was hit: the gauge empties
  virtual void OnBallDamaged() = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace spire

namespace spire {

// The live player's gauge (playersGauge) or the bots' shared gauge, or none.
IFeverManager* FindFeverManager(bool playersGauge);

}  // namespace spire
