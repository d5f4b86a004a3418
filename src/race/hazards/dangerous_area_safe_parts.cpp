/*
 * Runs an endless coroutine that sends the group's parts to the same side one after another, then
 * turns _direction to the next step. Fever in a part ends the pass, and the cycle retries from the
 * right.
 */
#include "race/hazards/dangerous_area_safe_parts.h"

#include "race/hazards/dangerous_area_safe_part.h"

namespace spire {

void DangerousAreaSafeParts::Configure(const std::vector<DangerousAreaSafePart*>& parts, const Settings& settings) {
  _parts.assign(parts.begin(), parts.end());
  _settings = settings;
}

void DangerousAreaSafeParts::Start() { StartCoroutine(Cycle()); }

bool DangerousAreaSafeParts::MovePart(DangerousAreaSafePart& part, int direction) {
  switch (direction) {
    case 0: return part.MoveRight();
    case 2: return part.MoveLeft();
    default: return part.MoveCenter();
  }
}

engine::Routine DangerousAreaSafeParts::Cycle() {
  co_await engine::WaitForSeconds{_settings.idleTime};
  _direction = 0;
  co_await engine::NextFrame{};
  while (true) {
    bool abandoned = false;
    for (engine::Ref<DangerousAreaSafePart>& ref : _parts) {
      DangerousAreaSafePart* part = ref.Get();
      // A part that no longer exists is skipped without costing an interval.
      if (!part) continue;
      if (part->InFeverMode()) {
        abandoned = true;
        break;
      }
      MovePart(*part, _direction);
      co_await engine::WaitForSeconds{_settings.partsMovementInterval};
    }
    if (abandoned) {
      _direction = 0;
      // Without this wait the loop would spin within one frame while fever lasts.
      co_await engine::NextFrame{};
      continue;
    }
    co_await engine::WaitForSeconds{_settings.idleTime};
    // Step 3 wraps to 0. By default a pass over three parts takes 3 * 0.3 + 1.0 = 1.9 seconds.
    _direction = (_direction + 1) % 4;
  }
}

}  // namespace spire
