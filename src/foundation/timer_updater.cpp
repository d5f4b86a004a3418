#include "foundation/timer_updater.h"

#include <algorithm>

#include "foundation/kelvara_timer.h"
#include "platform/scene/time.h"

namespace spire {

TimerUpdater* TimerUpdater::EnsureExists() {
  if (TimerUpdater* existing = Instance()) return existing;
  auto* obj = engine::GameObject::Create("TimerUpdater");
  return obj->AddComponent<TimerUpdater>();
}

void TimerUpdater::Awake() {
  Singleton::Awake();
  _timers.reserve(5);
  _removeTimerRequests.reserve(5);
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void TimerUpdater::RegisterTimer(const std::shared_ptr<KelvaraTimer>& timer) {
  if (std::find(_timers.begin(), _timers.end(), timer) == _timers.end()) _timers.push_back(timer);
}

void TimerUpdater::UnregisterTimer(const std::shared_ptr<KelvaraTimer>& timer) {
  if (std::find(_removeTimerRequests.begin(), _removeTimerRequests.end(), timer) == _removeTimerRequests.end())
    _removeTimerRequests.push_back(timer);
}

void TimerUpdater::Update() {
  if (!_removeTimerRequests.empty()) {
    for (const auto& timer : _removeTimerRequests)
      if (auto it = std::find(_timers.begin(), _timers.end(), timer); it != _timers.end()) _timers.erase(it);
    _removeTimerRequests.clear();
  }
  // Count read once: timers registered during the pass are first stepped next frame. Index access: the
  // list may grow while callbacks run. A local reference keeps each timer alive through its own step.
  size_t count = _timers.size();
  for (size_t i = 0; i < count && i < _timers.size(); ++i) {
    std::shared_ptr<KelvaraTimer> timer = _timers[i];
    timer->Update(timer->IsTimeScaleIndependent() ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime);
  }
}

}  // namespace spire
