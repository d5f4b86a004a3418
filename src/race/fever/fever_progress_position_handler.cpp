/*
 * Fixes a point once per SetTarget call and eases this object toward it each frame. A null target
 * leaves the last point in place, so the bar does not jump when no knife is in hand.
 */
#include "race/fever/fever_progress_position_handler.h"

#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

void FeverProgressPositionHandler::SetTarget(engine::Transform* target) {
  _target = target ? &target->gameObject() : nullptr;
  if (target) _targetPosition = target->position() + _offset;
}

void FeverProgressPositionHandler::Update() {
  transform().SetPosition(engine::Vector3::SmoothDamp(transform().position(), _targetPosition,
                                                      _smoothPositionVelocity, _smoothTime,
                                                      engine::Time::deltaTime, _maxSpeed));
}

}  // namespace spire
