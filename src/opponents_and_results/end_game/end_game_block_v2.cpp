/*
 * Shows a multiplier on a block, spins it at the speed shared by its tower and settles the payout
 * when it is hit. Configure supplies the renderer and texts, so it has to run before Init colours
 * and labels them. Hit works once: it stops the turning, spawns the fading copy and calls AddCoin,
 * which passes one amount to both the level's gauge and the wallet.
 */
#include "opponents_and_results/end_game/end_game_block_v2.h"

#include <charconv>
#include <cmath>

#include "opponents_and_results/end_game/end_game_blocks_v2.h"
#include "opponents_and_results/gauge/gauge_panel.h"
#include "opponents_and_results/wallet/score_group_ui_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

namespace {
constexpr float HitEffectScale = 1.3f;
constexpr float HitEffectDuration = 0.5f;
}  // namespace

void EndGameBlockV2::Configure(const Parts& parts) {
  _renderer = parts.renderer;
  _multiplierTexts.assign(parts.multiplierTexts.begin(), parts.multiplierTexts.end());
}

void EndGameBlockV2::Awake() { _blocks = GetComponentInParent<EndGameBlocksV2>(); }

std::string EndGameBlockV2::MultiplierText(float multiplier) {
  // Steps of 0.2 summed in floats leave 2.8000002: the label reads the nearest ten-thousandth.
  const float shown = static_cast<float>(std::round(static_cast<double>(multiplier) * 1e4) / 1e4);
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, shown);
  // If the conversion fails, the label is a bare "x".
  return "x" + std::string(buffer, error == std::errc() ? end : buffer);
}

void EndGameBlockV2::Init(engine::Color color, float multiplier) {
  _color = color;
  _multiplier = multiplier;
  if (engine::MeshRenderer* renderer = _renderer.Get())
    if (engine::Material* material = renderer->material()) material->SetColor(color);
  const std::string text = MultiplierText(multiplier);
  for (engine::Ref<engine::TextMesh>& ref : _multiplierTexts)
    if (engine::TextMesh* mesh = ref.Get()) mesh->SetText(text);
}

void EndGameBlockV2::Update() {
  EndGameBlocksV2* blocks = _blocks.Get();
  // A hit block stands still, as does one with no tower above it to give a speed.
  if (_hit || !blocks) return;
  transform().Rotate({0.0f, blocks->RotationSpeed() * engine::Time::deltaTime, 0.0f});
}

void EndGameBlockV2::Hit() {
  if (_hit) return;
  _hit = true;
  // The copy keeps only the look: it grows and fades where the block was.
  if (engine::MeshRenderer* renderer = _renderer.Get()) {
    engine::GameObject* copy = engine::GameObject::Create("EndGameBlockV2Hit", transform().parent());
    copy->transform().SetPosition(transform().position());
    copy->transform().SetRotation(transform().rotation());
    copy->transform().SetLocalScale(transform().localScale());
    // The copy shares the mesh but gets its own material, so fading it leaves the block's material
    // alone.
    auto effect = engine::Material::Create(engine::ShaderKind::Lit, _color, engine::RenderQueue::Transparent);
    auto* view = copy->AddComponent<engine::MeshRenderer>(renderer->mesh(), effect);
    engine::DOScale(copy->transform(), transform().localScale() * HitEffectScale, HitEffectDuration);
    engine::DOTween::ToAlpha([view] { return view->material()->color(); }, [view](engine::Color c) { view->material()->SetColor(c); },
                             0.0f, HitEffectDuration)
        .SetTarget(copy);
    // Growth, fade and removal share one duration, so the copy goes just as its alpha reaches 0.
    engine::GameObject::Destroy(copy, HitEffectDuration);
  }
  AddCoin();
}

int EndGameBlockV2::AddCoin() {
  // Pays the difference to the target, not the target itself: at 1.2 the target is 60, so 20 coins
  // held give 40 and 75 held give -15. Halves round to even, so 62.5 becomes 62.
  const int amount = static_cast<int>(std::nearbyint(_multiplier * TopUpCoins - GaugePanel::CoinsCount));
  GaugePanel::AddBaseCoins(static_cast<float>(amount));
  if (ScoreGroupUIController* wallet = ScoreGroupUIController::Instance()) wallet->AddCoins(static_cast<float>(amount));
  return amount;
}

}  // namespace spire
