#pragma once
// One onboarding step: Execute lays out what it shows, and the step raises CompleteEvenet once the player
// did what it asks.
#include "platform/scene/event.h"

namespace spire {

class IOnBoardingStep {
 public:
  virtual ~IOnBoardingStep() = default;
  virtual void Execute() = 0;

  bool IsCompleted() const { return _isCompleted; }
  engine::Event<> CompleteEvenet;

 protected:
  // Marks the step done and raises CompleteEvenet (once).
  void Complete() {
    if (_isCompleted) return;
    _isCompleted = true;
    CompleteEvenet.Invoke();
  }

 private:
  bool _isCompleted = false;
};

}  // namespace spire
