#pragma once
// Steps every registered KelvaraTimer once per frame, in registration order; kept across scene loads.
//
// Nothing creates it behind the caller's back: the boot scene calls EnsureExists() before any timer is
// started (tests and tools do the same). Registration is deferred the way the timers rely on: a removal
// takes effect at the start of the next frame, and registering a timer still in the list does nothing.
#include <memory>
#include <vector>

#include "foundation/singleton.h"

namespace spire {

class KelvaraTimer;

class TimerUpdater : public Singleton<TimerUpdater> {
 public:
  // The updater, created on its own persistent object when there is none.
  static TimerUpdater* EnsureExists();

  void RegisterTimer(const std::shared_ptr<KelvaraTimer>& timer);
  void UnregisterTimer(const std::shared_ptr<KelvaraTimer>& timer);
  // Switches the per-frame step on or off.
  void SetEnabled(bool enabled) { engine::Component::SetEnabled(enabled); }
  // Timers stepped every frame (tests look at it).
  const std::vector<std::shared_ptr<KelvaraTimer>>& Timers() const { return _timers; }

  void Awake() override;
  void Update() override;

 private:
  std::vector<std::shared_ptr<KelvaraTimer>> _timers;
  std::vector<std::shared_ptr<KelvaraTimer>> _removeTimerRequests;
};

}  // namespace spire
