#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_awoken || !_gameObject->activeInHierarchy()) return;
  if (enabled && !_enabledCalled) {
    _enabledCalled = true;
    OnEnable();
    if (!_started) PlayerLoop::RequestStart(this);
  } else if (!enabled && _enabledCalled) {
    _enabledCalled = false;
    OnDisable();
  }
}

void Component::FixedUpdate() { _emptyCallbacks |= PlayerLoop::kFixedUpdateBit; }
void Component::Update() { _emptyCallbacks |= PlayerLoop::kUpdateBit; }
void Component::LateUpdate() { _emptyCallbacks |= PlayerLoop::kLateUpdateBit; }

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!_gameObject->activeInHierarchy()) return {};  // like the engine: inactive objects run no routines
  return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }

void Component::StopAllCoroutines() {
  // Most components never run a routine; they need not scan every routine on deactivation and destruction.
  if (_hasStartedRoutines) RoutineScheduler::StopAll(this);
}

}  // namespace engine
