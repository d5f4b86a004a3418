#pragma once
// Owns one place's boost timers and writes their current multipliers into the mapper on its object. One
// manager of each kind lives for the whole run: the first is kept across scene loads, later ones remove
// themselves. Outside the new rewarded-video cohorts it does nothing and the multipliers stay 1.
#include <memory>
#include <string>
#include <vector>

#include "meta/boosts/meta_multiplier_timer.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace spire {

class IMultiplierMapper;

class MultiplierManager : public engine::Component {
 public:
  struct TimerSettings {
    std::string key;  // stored key of the boost's running flag
    int multiplier = 2;
    float timerInterval = 120.0f;
  };
  // The timers, index = mapper index; set before the manager awakes.
  void Configure(const std::vector<TimerSettings>& timers);

  MetaMultiplierTimer* GetTimer(int index) const;
  int TimersCount() const { return static_cast<int>(multiplierTimers.size()); }
  void StartTimer(int index);
  void UpdateMultiplier(int index, const MetaMultiplierTimer& timer);

  void Awake() override;
  // A boost without its manager no longer runs: the recorded manager puts its multipliers back to 1.
  void OnDestroy() override;

 protected:
  // The manager recorded for this kind.
  virtual engine::Ref<MultiplierManager>& Recorded() = 0;

 private:
  std::vector<std::unique_ptr<MetaMultiplierTimer>> multiplierTimers;
  IMultiplierMapper* iMultiplierMapper = nullptr;
  std::vector<engine::Subscription> _completions;
};

}  // namespace spire
