#pragma once
// The gauge rules the player's and the bots' fever managers share: fill per thrown knife, fever on a full
// gauge, drain in fever and while the pointer is released, and the resets of wrong actions and damage.
#include "race/fever/i_fever_manager.h"

namespace spire {

class FeverGauge : public IFeverManager {
 public:
  static constexpr float PercentEpsilon = 0.00001f;

  float CurrentPercent() const override { return _currentPercent; }
  bool IsInFeverMode() const override { return _isInFeverMode; }
  bool IsEnabled() const { return _isEnabled; }
  void OnCorrectAction() override;
  void OnWrongAction() override;
  void OnBallDamaged() override;
  void SetEnabled(bool enabled) override;

  void AddPercent() { ChangePercent(_addPerAction); }
  void RemovePercent(float percent) { ChangePercent(-percent); }
  void EnterFeverMode();
  void ExitFromFeverMode();
  void DispatchFeverStateChange() { FeverStateChangedEvent.Invoke(_isInFeverMode); }
  // Clamps the fill to 0..1 and reports a change bigger than PercentEpsilon.
  void ChangePercent(float delta);

 protected:
  // One frame of `deltaTime` seconds: the fever drain, or the slow drain while the pointer is released.
  void Tick(float deltaTime, bool pointerHeld);

  float _addPerAction = 0.1f;
  float _removePerSecond = 0.05f;
  float _feverModeDuration = 4.0f;
  float _currentPercent = 0.0f;
  bool _isInFeverMode = false;
  bool _isEnabled = true;
};

}  // namespace spire
