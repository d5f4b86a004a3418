/*
 * Slides a platform along its local x and reports the knives that land on it to the dangerous
 * area. Orders to move come from the group through MoveRight, MoveLeft and MoveCenter, and each
 * accepted one replaces the tween still running. Two flags hold orders back: _inFeverMode refuses
 * the group's orders until fever ends, while _stopped blocks every later slide, the fever one
 * included.
 */
#include "race/hazards/dangerous_area_safe_part.h"

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "race/hazards/dangerous_area.h"
#include "race/hazards/dangerous_area_safe_parts.h"
#include "race/knives/knife.h"
#include "race/flow/level_environment.h"
#include "race/lane/zone.h"

namespace spire {

void DangerousAreaSafePart::Configure(DangerousAreaSafeParts* parts, DangerousArea* area, const Settings& settings) {
  _parts = parts;
  _dangerousArea = area;
  _settings = settings;
}

void DangerousAreaSafePart::Start() {
  // Slide targets are worked out from this fixed centre, not from the current x, so interrupted
  // slides add up to no drift. With centre x 1.0 and moveSize 0.6 the part goes to 1.6 and 0.4.
  _centerLocalPosition = transform().localPosition();
  StartCoroutine(SubscribeToFeverNextFrame());
}

engine::Routine DangerousAreaSafePart::SubscribeToFeverNextFrame() {
  co_await engine::NextFrame{};
  DangerousAreaSafeParts* parts = _parts.Get();
  // A part without a group counts as the player's.
  const bool yours = parts ? parts->IsYours() : true;
  LevelEnvironment* environment = GetComponentInParent<LevelEnvironment>();
  Zone* zone = environment ? (yours ? environment->YourZone() : environment->OpponentZone()) : GetComponentInParent<Zone>();
  if (!zone) co_return;
  zone->FeverModeEnterEvent.Subscribe(this, [this] { OnEnterFeverMode(); });
  zone->FeverModeExitEvent.Subscribe(this, [this] { OnExitFeverMode(); });
}

void DangerousAreaSafePart::Move(float x, float duration) {
  if (_stopped) return;
  if (_movementTween.IsActive()) _movementTween.Kill();
  _movementTween = engine::DOLocalMoveX(transform(), x, duration).SetEase(engine::Ease::InOutSine);
}

// True means only that fever did not refuse the order: on a stopped part Move does nothing, yet
// the result is still true.
bool DangerousAreaSafePart::MoveRight() {
  if (_inFeverMode) return false;
  Move(_centerLocalPosition.x + _settings.moveSize, _settings.moveDuration);
  return true;
}

bool DangerousAreaSafePart::MoveLeft() {
  if (_inFeverMode) return false;
  Move(_centerLocalPosition.x - _settings.moveSize, _settings.moveDuration);
  return true;
}

bool DangerousAreaSafePart::MoveCenter() {
  if (_inFeverMode) return false;
  Move(_centerLocalPosition.x, _settings.moveDuration);
  return true;
}

void DangerousAreaSafePart::Stop() {
  if (_movementTween.IsActive()) _movementTween.Kill();
  _movementTween = {};
  _stopped = true;
}

void DangerousAreaSafePart::OnEnterFeverMode() {
  _inFeverMode = true;
  // Calls Move directly, since MoveCenter would refuse now that the flag is set.
  Move(_centerLocalPosition.x, _settings.feverMoveDuration);
}

// Starts no slide; the part rests until the group's next order.
void DangerousAreaSafePart::OnExitFeverMode() { _inFeverMode = false; }

void DangerousAreaSafePart::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  Knife* knife = other->gameObject().GetComponentInParent<Knife>();
  if (!knife || knife->Crashed()) return;
  // Later knives come through here too: stopping again changes nothing, but each knife must be
  // registered for itself.
  Stop();
  if (DangerousArea* area = _dangerousArea.Get()) area->AddSafeKnife(knife);
}

}  // namespace spire
