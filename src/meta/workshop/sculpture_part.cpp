/*
 * Keeps one cube's damage, look and removal. A hit either lowers CurrentHP and refreshes the mesh,
 * or destroys the part and hands the unused damage back to the caller. Removal has two sources, a
 * fatal hit and the sixth border trigger, and both end in Remove, whose _removed flag makes the
 * part count as gone before its object is freed. Start tints the part and, after the first physics
 * step, drops the triggers.
 */
#include "meta/workshop/sculpture_part.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "meta/workshop/sculpture_color_settings.h"
#include "meta/workshop/sculpture_knife.h"
#include "meta/workshop/sculpture_part_border_trigger.h"
#include "meta/workshop/statues_helper.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"
#include "race/feedback/sounds_manager.h"

namespace spire {

using engine::Color;

namespace {

constexpr float ShakeTrauma = 0.45f;
constexpr float ShakeDuration = 0.25f;
constexpr float DestroyParticleSeconds = 3.0f;

// All three run from 0 to 1; the hue is a fraction of the full turn.
struct Hsv {
  float h, s, v;
};

Hsv ToHsv(Color c) {
  const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b}), delta = max - min;
  float h = 0.0f;
  if (delta > 0.0f) {
    // Can be negative for reds leaning to blue, which the wrap below mends: (1, 0, 0.5) gives
    // -0.5, then -0.083, then 0.917.
    if (max == c.r) h = std::fmod((c.g - c.b) / delta, 6.0f);
    else if (max == c.g) h = (c.b - c.r) / delta + 2.0f;
    else h = (c.r - c.g) / delta + 4.0f;
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
  }
  return {h, max > 0.0f ? delta / max : 0.0f, max};
}

Color FromHsv(Hsv c) {
  const float h = c.h * 6.0f, f = h - std::floor(h);
  const float p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
  // The remainder brings a hue of exactly 1 back to sector 0, the same red as hue 0.
  switch (static_cast<int>(std::floor(h)) % 6) {
    case 0: return {c.v, t, p, 1};
    case 1: return {q, c.v, p, 1};
    case 2: return {p, c.v, t, 1};
    case 3: return {p, q, c.v, 1};
    case 4: return {t, p, c.v, 1};
    default: return {c.v, p, q, 1};
  }
}

void PlaySound(bool crash) {
  if (SoundsManager* sounds = SoundsManager::Instance()) crash ? sounds->PlayWorkshopRockCrash() : sounds->PlayWorkshopRockHit();
}

}  // namespace

// Maps lost hit points evenly onto the looks and rounds to the nearest: 30 of 100 left with 5
// looks is 0.7 × 4 = 2.8, so look 3. The last look can therefore show before the part breaks. The
// clamp keeps the index within the list even if currentHP exceeds fullHP.
int SculpturePart::ViewIndex(int currentHP, int fullHP, int viewsCount) {
  if (fullHP == 0 || viewsCount <= 0) return 0;
  const float damage = 1.0f - std::clamp(static_cast<float>(currentHP) / static_cast<float>(fullHP), 0.0f, 1.0f);
  return static_cast<int>(std::nearbyint(damage * static_cast<float>(viewsCount - 1)));
}

bool SculpturePart::Exists() const { return !_removed && !gameObject().isDestroyed(); }

void SculpturePart::Start() { StartCoroutine(Colorize()); }

// A random shade of the rock's stone, so the cubes read apart; the face triggers are only needed for the
// border test of the first physics step.
engine::Routine SculpturePart::Colorize() {
  const auto base = ToHsv(colorSettings ? colorSettings->PartColor(static_cast<int>(StatuesHelper::ReadyStatuesIndeces().size()))
                                        : Color::gray());
  // Only the hue and the lowest brightness come from the stone: a base brightness of 0.71 gives
  // 0.71 to 0.8. The min keeps the range in order for a stone brighter than 0.8.
  const Color color = FromHsv({base.h, engine::Random::Range(0.5f, 0.8f), engine::Random::Range(std::min(base.v, 0.8f), 0.8f)});
  _propBlock.SetColor("_Color", color);
  if (engine::MeshRenderer* view = renderer.Get()) view->SetPropertyBlock(_propBlock);
  if (engine::ParticleSystem* particle = destroyParticle.Get()) particle->StartColor = particle->StartColor2 = color;
  co_await engine::WaitForFixedUpdate{};
  co_await engine::NextFrame{};
  DestroyBorderTriggers();
}

void SculpturePart::DestroyBorderTriggers() {
  for (auto& trigger : borderTriggers)
    if (SculpturePartBorderTrigger* t = trigger.Get()) {
      // Destruction is deferred, so the flag marks the trigger as spent for the time it still
      // exists.
      t->used = true;
      engine::GameObject::Destroy(&t->gameObject());
    }
  borderTriggers.clear();
}

// A hit that uses up the hit points exactly also destroys the part, yet returns 0 as a survived
// hit does; Exists tells the two apart. With 100 left, damage of 130 returns 30.
int SculpturePart::ReceiveHit(SculptureKnife& knife) {
  const int remaining = CurrentHP - knife.DamageHP();
  engine::Debug::Log("remainingHP: " + std::to_string(remaining));
  if (remaining > 0) {
    PlaySound(false);
    CurrentHP = remaining;
    if (engine::GameObject* shake = shakeableTransform.Get()) {
      // A shake cut short leaves the look off centre, so it is put back before the next one
      // starts; otherwise quick hits would make it drift.
      engine::DOTween::Kill(shake);
      shake->transform().SetLocalPosition({});
      engine::DOShakePosition(shake->transform(), ShakeDuration, ShakeTrauma * 0.2f, 20).SetTarget(shake);
    }
    UpdateView();
    return 0;
  }
  PlaySound(true);
  CurrentHP = 0;
  if (engine::ParticleSystem* particle = destroyParticle.Get()) particle->PlayDetached(DestroyParticleSeconds);
  Remove();
  return -remaining;
}

void SculpturePart::AddSiblings(SculpturePart* part) { Siblings.emplace_back(part); }

void SculpturePart::UpdateView() {
  engine::MeshRenderer* view = renderer.Get();
  if (!view || views.empty()) return;
  view->SetMesh(views[static_cast<size_t>(ViewIndex(CurrentHP, FullHP, static_cast<int>(views.size())))]);
  // The block is kept as a member so the tint chosen at the start can be applied again along with
  // the new mesh.
  view->SetPropertyBlock(_propBlock);
}

void SculpturePart::OnBorderTriggerUsed() {
  // Testing for equality makes the removal fire once, on the sixth call.
  if (++_usedBorderTriggersCount == BorderTriggersCount) Remove();
}

// Gone at once for the rays and the counts, freed at the end of the frame.
void SculpturePart::Remove() {
  if (_removed) return;
  _removed = true;
  if (engine::BoxCollider* collider = hitCollider.Get()) collider->SetEnabled(false);
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace spire
