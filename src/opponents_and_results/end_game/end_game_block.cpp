/*
 * Runs one block from its placement to its crash. Init gives it a pose, mesh and colour, Update
 * eases its spin in and out with the knives' state, and MoveTo slides it to a new place. Crash
 * ends it: subscribers are told first, then the pieces, flier and coins are made under the zone,
 * and the object is destroyed. Configure has to come before Init, which uses the meshes, roof and
 * alpha set there, and Awake finds the zone and knives the rest depends on.
 */
#include "opponents_and_results/end_game/end_game_block.h"

#include <cmath>

#include "opponents_and_results/end_game/end_game_knives.h"
#include "opponents_and_results/end_game/end_game_text_flier.h"
#include "opponents_and_results/end_game/end_game_zone.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "race/feedback/vibration_manager.h"

namespace spire {

namespace {
constexpr float MoveDuration = 0.15f;
constexpr float RoofHeight = 0.25f;

}  // namespace

void EndGameBlock::Configure(const Parts& parts) {
  _renderer = parts.renderer;
  _transparentMesh = parts.transparentMesh;
  _opaqueMesh = parts.opaqueMesh;
  _transparentAlpha = parts.transparentAlpha;
  _roof = parts.roof;
  _collider = parts.collider;
  _crashedTemplate = parts.crashedTemplate;
  _coinTemplate = parts.coinTemplate;
  _rotationSpeed = parts.rotationSpeed;
  _coinsCount = parts.coinsCount;
  _coinValue = parts.coinValue;
}

void EndGameBlock::Awake() {
  _zone = GetComponentInParent<EndGameZone>();
  if (EndGameZone* zone = _zone.Get()) _knives = zone->Knives();
}

// Rounds to the nearest whole number, halves to the even one in the default rounding mode: 5 coins
// of 0.5 give 2.5 and show 2, 7 give 3.5 and show 4.
int EndGameBlock::AllCoinsValue() const { return static_cast<int>(std::nearbyint(_coinValue * _coinsCount)); }

bool EndGameBlock::HasRoof() const {
  engine::GameObject* roof = _roof.Get();
  return roof && roof->activeSelf();
}

void EndGameBlock::Init(bool isTransparent, bool isLast, engine::Vector3 position, engine::Quaternion rotation,
                        engine::Color color) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  _isTransparent = isTransparent;
  _color = isTransparent ? engine::Color(color.r, color.g, color.b, _transparentAlpha) : engine::Color(color.r, color.g, color.b, 1.0f);
  if (engine::MeshRenderer* renderer = _renderer.Get()) {
    renderer->SetMesh(isTransparent ? _transparentMesh : _opaqueMesh);
    if (engine::Material* material = renderer->material()) material->SetColor(_color);
  }
  engine::GameObject* roof = _roof.Get();
  if (!roof) return;
  // Only the top block of a see-through tower wears the roof, which takes the block's colour with
  // the same alpha.
  const bool hasRoof = isTransparent && isLast;
  roof->SetActive(hasRoof);
  if (!hasRoof) return;
  roof->transform().SetLocalPosition({0.0f, RoofHeight, 0.0f});
  if (auto* roofRenderer = roof->GetComponent<engine::MeshRenderer>())
    if (engine::Material* material = roofRenderer->material()) material->SetColor(_color);
}

void EndGameBlock::MoveTo(engine::Vector3 position) {
  // A second crash can come before the last slide has ended; the old tween must go, or two would
  // pull the block to different heights.
  engine::DOTween::Kill(transform());
  engine::DOMove(transform(), position, MoveDuration);
}

// Turns up to speed while a knife waits and settles while none does.
void EndGameBlock::Update() {
  EndGameKnives* knives = _knives.Get();
  const float target = knives && knives->HasKnife() ? 1.0f : 0.0f;
  // At 2 per second the multiplier needs half a second between rest and full speed, so a knife
  // appearing or leaving never makes the spin jump.
  _rotationMultiplier = engine::Mathf::MoveTowards(_rotationMultiplier, target, RotationMultiplierSpeed * engine::Time::deltaTime);
  transform().Rotate({0.0f, _rotationSpeed * _rotationMultiplier * engine::Time::deltaTime, 0.0f});
}

void EndGameBlock::Crash() {
  if (_crashed) return;
  _crashed = true;
  EndGameZone* zone = _zone.Get();
  const engine::Vector3 position = transform().position();
  const engine::Quaternion rotation = transform().rotation();
  // Leaves the tower while keeping its world pose, before the event makes the tower move its other
  // blocks.
  transform().SetParent(zone ? &zone->transform() : nullptr, true);
  if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  // The tower drops this block from its list inside this call, and begins its ending if it was the
  // last one.
  CrashEvent.Invoke(this);
  VibrationManager::OnRigidImpact();
  if (_crashedTemplate && zone) _crashedTemplate(&zone->transform(), position, rotation, _color);
  if (zone) CreateCoins(*zone);
  engine::GameObject::Destroy(&gameObject());
}

void EndGameBlock::CreateCoins(EndGameZone& zone) {
  const engine::Vector3 position = transform().position();
  EndGameTextFlier::ShowOrUpdate(EndGameTextFlier::Kind::BlockCoins, &zone.transform(), position + engine::Vector3(0.0f, 1.0f, -FlierOffset), AllCoinsValue());
  // The wallet flies them and owes them from here on, so a level left early still pays them all.
  GaugePanel::AddBaseCoins(_coinValue * static_cast<float>(_coinsCount));
  ScoreGroupUIController* wallet = ScoreGroupUIController::Instance();
  // The level's coins are already counted above, so a missing wallet only skips the wallet's
  // share.
  if (!wallet || _coinsCount <= 0) return;
  if (_coinTemplate)
    wallet->FlyCoins(_coinTemplate, position, engine::Quaternion::identity(), _coinsCount, _coinValue, CoinsInterval);
  else
    wallet->AddCoins(_coinValue * static_cast<float>(_coinsCount));
}

}  // namespace spire
