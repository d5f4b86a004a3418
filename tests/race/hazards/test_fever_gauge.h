#pragma once
// A fever gauge the test switches by hand (the new fever rules look it up as the player's gauge).
#include "platform/scene/component.h"
#include "race/fever/i_fever_manager.h"

namespace testing_support {

class TestFeverGauge : public engine::Component, public spire::IFeverManager {
 public:
  bool playersGauge = true;
  void SetFever(bool on) {
    _inFever = on;
    FeverStateChangedEvent.Invoke(on);
  }
  bool IsPlayersGauge() const override { return playersGauge; }
  float CurrentPercent() const override { return _inFever ? 1.0f : 0.0f; }
  bool IsInFeverMode() const override { return _inFever; }
  void OnCorrectAction() override {}
  void OnWrongAction() override {}
  void OnBallDamaged() override {}
  void SetEnabled(bool) override {}

 private:
  bool _inFever = false;
};

}  // namespace testing_support
