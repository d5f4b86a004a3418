/*
 * Raises a floating amount and merges quick follow-up wins into it. ShowOrUpdate looks in a slot
 * kept for each kind; a young enough flier there gets the sum and a fresh fade, otherwise a new
 * one is built and takes the slot. Update then moves, fades and finally destroys the flier, and
 * OnDestroy gives the slot back.
 */
#include "opponents_and_results/end_game/end_game_text_flier.h"

#include <algorithm>

#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace spire {

namespace {
// One slot per Kind, indexed by the enum's value, so a new kind needs a larger array.
engine::Ref<EndGameTextFlier> lastCreated[2];
const engine::Color FlierColor = engine::Color::Hex(0xffd23f);
}  // namespace

EndGameTextFlier* EndGameTextFlier::JustNowCreatedOne(Kind kind) {
  EndGameTextFlier* flier = lastCreated[static_cast<int>(kind)].Get();
  // Age counts from creation and merging doesn't renew it: a flier made at 10.0 s takes an amount
  // at 10.2 s, but one at 10.3 s raises a new flier.
  return flier && engine::Time::time - flier->_createdAt < JustNowWindow ? flier : nullptr;
}

EndGameTextFlier* EndGameTextFlier::ShowOrUpdate(Kind kind, engine::Transform* parent, engine::Vector3 position,
                                                  int amount) {
  if (EndGameTextFlier* flier = JustNowCreatedOne(kind)) {
    // A merged amount stays with the existing flier, so `parent` and `position` go unused here.
    flier->SetAmount(flier->_amount + amount);
    flier->RestartFade();
    return flier;
  }
  engine::GameObject* obj = engine::GameObject::Create("EndGameTextFlier", parent);
  obj->transform().SetPosition(position);
  // Text faces -z; the stage camera looks along +x.
  obj->transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  obj->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
  auto* text = obj->AddComponent<engine::TextMesh>();
  text->SetSharedMaterial(engine::TextMesh::DefaultMaterial());
  text->Tint = FlierColor;
  auto* flier = obj->AddComponent<EndGameTextFlier>();
  flier->_text = text;
  flier->_kind = kind;
  flier->_createdAt = engine::Time::time;
  flier->SetAmount(amount);
  lastCreated[static_cast<int>(kind)] = flier;
  return flier;
}

void EndGameTextFlier::SetAmount(int amount) {
  _amount = amount;
  if (engine::TextMesh* text = _text.Get()) text->SetText("+" + std::to_string(amount));
}

void EndGameTextFlier::RestartFade() {
  // Only the fade clock goes back; the height already gained stays, so a merged flier ends up
  // higher than 1.5.
  _shownFor = 0.0f;
  if (engine::TextMesh* text = _text.Get()) text->Tint = FlierColor;
}

// Rises while it shows, then fades out and goes.
void EndGameTextFlier::Update() {
  _shownFor += engine::Time::deltaTime;
  transform().SetPosition(transform().position() +
                          engine::Vector3(0.0f, RiseDistance / (FadeDelay + FadeDuration) * engine::Time::deltaTime, 0.0f));
  if (_shownFor < FadeDelay) return;
  // Fading begins at 0.4 s: at 0.7 s alpha is 1 - 0.3 / 0.6 = 0.5, and at 1 s it reaches 0 and the
  // object goes.
  const float alpha = 1.0f - std::min(1.0f, (_shownFor - FadeDelay) / FadeDuration);
  if (engine::TextMesh* text = _text.Get()) text->Tint.a = alpha;
  if (alpha <= 0.0f) engine::GameObject::Destroy(&gameObject());
}

void EndGameTextFlier::OnDestroy() {
  // A newer flier of the same kind may hold the slot by now, and clearing it then would stop that
  // one from taking further amounts.
  if (lastCreated[static_cast<int>(_kind)].Get() == this) lastCreated[static_cast<int>(_kind)] = nullptr;
}

}  // namespace spire
