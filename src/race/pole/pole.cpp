/*
 * Records the knives that reach a lane's pole and turns them into score, knife colour and fever
 * progress. OnTriggerEnter lists a knife and, on a race lane, raises both the score and the
 * current hit count. That count goes back to zero when the ball prepares to jump, when the ball is
 * replaced or when a knife hits an obstacle, while the score carries on. CheckFeverCascade either
 * lengthens the cascade or ends it by multiplying the score. A coroutine started in Start goes
 * through the same knife list to optimize the older ones.
 */
#include "race/pole/pole.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "meta/onboarding/hold_tutorial_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "race/ball/ball.h"
#include "race/ball/ball_settings.h"
#include "race/feedback/text_feedback.h"
#include "race/fever/fever_rules.h"
#include "race/knives/knife.h"
#include "race/knives/knives.h"
#include "race/finish/level_complete_detector.h"
#include "race/pole/near_miss_detector.h"
#include "race/lane/zone.h"

namespace spire {

void Pole::Configure(const Parts& parts) {
  _nearMissDetector = parts.nearMissDetector;
  _progressMarkTemplate = parts.progressMarkTemplate;
  _addMarkers = parts.addMarkers;
}

void Pole::Awake() {
  if (!_zone) _zone = GetComponentInParent<Zone>();
  Zone* zone = _zone.Get();
  if (!zone || zone->IsBonus()) return;
  SubscribeToBall(zone->GetBall());
  _ballChangedSubscription = zone->BallChangedEvent.Subscribe([this] { OnBallChanged(); });
  _obstacleHitSubscription = zone->KnifeHitObstacleEvent.Subscribe([this] { _currentHitsCount = 0; });
}

void Pole::Start() {
  ApplyTiling();
  Zone* zone = _zone.Get();
  if (zone && zone->IsYours() && _addMarkers) DrawProgressMarks();
  StartCoroutine(Cleanup());
}

void Pole::OnDestroy() {
  if (Ball* ball = _subscribedBall.Get()) ball->PrepareForJumpEvent.Remove(_ballSubscription);
}

void Pole::SubscribeToBall(Ball* ball) {
  // Zone destroys a replaced ball with a short delay, so the old one may still exist here. Leaving
  // it first keeps its jumps from clearing the hits counted for the new ball.
  if (Ball* old = _subscribedBall.Get()) old->PrepareForJumpEvent.Remove(_ballSubscription);
  _subscribedBall = ball;
  if (ball) _ballSubscription = ball->PrepareForJumpEvent.Subscribe(this, [this] { OnBallPrepareForJump(); });
}

void Pole::OnBallChanged() {
  _currentHitsCount = 0;
  Zone* zone = _zone.Get();
  SubscribeToBall(zone->GetBall());
  if (zone->IsYours()) StartCoroutine(ColorNextKnife());
}

// The hand can be empty for some frames after a ball change, so this waits for a knife before
// colouring it. Outside a cascade it passes 0 instead of the score.
engine::Routine Pole::ColorNextKnife() {
  Zone* zone = _zone.Get();
  while (zone && zone->GetKnives() && !zone->GetKnives()->Current()) co_await engine::NextFrame{};
  if (!zone || !zone->GetKnives()) co_return;
  int v = (zone->IsBonus() || _feverCount <= 0) ? 0 : _score;
  zone->GetKnives()->Current()->ChangeColor(v);
}

void Pole::OnBallPrepareForJump() {
  // Listeners get the count reached before this jump, so the event has to come before the reset.
  CurrentHitsCountResetOnJumpEvent.Invoke(_currentHitsCount);
  _currentHitsCount = 0;
}

void Pole::ApplyTiling() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->material()) return;
  engine::Vector2 tiling = renderer->material()->mainTextureScale();
  // Tiling grows with the pole's length so that the texture does not stretch: a y scale of 40
  // gives 20 repeats.
  tiling.y = transform().localScale().y * 0.5f;
  renderer->material()->SetMainTextureScale(tiling);
}

bool Pole::IsGameOver() const {
  LevelCompleteDetector* detector = LevelCompleteDetector::Instance();
  return detector && detector->IsGameOver();
}

void Pole::OnTriggerEnter(engine::Collider* other) {
  Zone* zone = _zone.Get();
  if (!other || !zone) return;
  Knife* knife = other->gameObject().GetComponentInParent<Knife>();
  if (!knife || knife->Crashed() || knife->IsYours() != zone->IsYours()) return;
  if (knife->IsInitial() && !zone->IsBonus()) return;
  // A knife that enters again, or with another of its colliders, must not score twice. After
  // RemoveKnife it is off the list and can count anew.
  for (const engine::Ref<Knife>& listed : _thrownKnives)
    if (listed.Get() == knife) return;
  _thrownKnives.emplace_back(knife);

  if (!zone->IsBonus()) {
    Ball* ball = zone->GetBall();
    // The knife is already listed at this point, so one that lands while the ball is damaged still
    // gets cleaned up later but earns no score and keeps its colour.
    if (!ball || ball->IsDamaged()) return;
    ++_score;
    ++_currentHitsCount;
  }
  // The new rules tint while the lane is in fever, the classic ones while a cascade is running; a
  // bonus lane does neither.
  bool tinted = FeverRules::IsInAB() ? (!zone->IsBonus() && zone->InFeverMode()) : (!zone->IsBonus() && _feverCount > 0);
  knife->ChangeColor(tinted ? _score : 0);
  if (zone->IsYours() && !zone->IsBonus() && !IsGameOver() && !HoldTutorialManager::IsInAB())
    if (TextFeedback* text = TextFeedback::Instance()) text->ShowFeedbackAboutHitsProgress(FeverProgress(), _score);
}

// Only the list shrinks; the score and the hit count stay as they are.
void Pole::RemoveKnife(Knife* knife) {
  std::erase_if(_thrownKnives, [knife](const engine::Ref<Knife>& listed) { return listed.Get() == knife; });
}

bool Pole::IsNearMissss() const {
  NearMissDetector* detector = _nearMissDetector.Get();
  return detector && detector->IsNearMissOld();
}

void Pole::CheckFeverCascade() {
  Zone* zone = _zone.Get();
  // A finished race or a running undo counts as no near miss, and so ends the cascade.
  bool nearMiss = _nearMissDetector && !IsGameOver() && !(zone && zone->KnivesUndoIsInProcess()) && IsNearMissss();
  TextFeedback* text = zone && zone->IsYours() ? TextFeedback::Instance() : nullptr;
  // Ending a cascade multiplies the score by its length plus one: score 12 with _feverCount 2
  // becomes 36, and with _feverCount 0 it stays 12. The count may be cleared only after that.
  if (!nearMiss) {
    // Long cascades multiply again and again; the score saturates rather than wrapping negative.
    _score = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(_score) * (_feverCount + 1), INT_MAX));
    _feverCount = 0;
    if (text) text->HideText(TextFeedbackChannelType::SecondChannel);
    return;
  }
  // Shows the factor the score would get if the cascade ended next. On the first near miss
  // _feverCount is still 0, so it shows 2; the count then rises to 1, which multiplies by 2.
  if (text && !HoldTutorialManager::IsInAB()) text->ShowAfterFeverFeedback(_feverCount + 2, _score);
  ++_feverCount;
  StartFeverModeEvent.Invoke();
}

int Pole::FeverModeHitsCount() const {
  Zone* zone = _zone.Get();
  if (!zone || zone->IsBonus()) return 0;
  Ball* ball = zone->GetBall();
  return ball && ball->GetSettings() ? ball->GetSettings()->FeverModeHits : 0;
}

float Pole::FeverProgress() const {
  Zone* zone = _zone.Get();
  if (!zone) return 0.0f;
  if (FeverRules::IsInAB()) return zone->GetFeverPercent();
  if (zone->InFeverMode()) return 1.0f;
  int hits = FeverModeHitsCount();
  // Zero stands for a bonus lane or missing ball settings and must not reach the division below.
  if (hits <= 0) return 0.0f;
  // With 8 hits needed, 3 give 0.375; hits beyond 8 stay at 1.
  return static_cast<float>(std::min(_currentHitsCount, hits)) / static_cast<float>(hits);
}

void Pole::SetColor(engine::Color color) {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  engine::Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  // The tween runs on after this method returns, so it holds a Ref and does nothing once the
  // renderer is gone.
  engine::Ref<engine::MeshRenderer> owner(renderer);
  engine::DOTween::To([owner] { return owner ? owner->material()->color() : engine::Color::white(); },
                      [owner](engine::Color c) { if (owner) owner->material()->SetColor(c); }, color, ColorDuration)
      .SetTarget(this);
}

engine::Routine Pole::Cleanup() {
  while (true) {
    co_await engine::WaitForSeconds{CleanupDelay};
    Zone* zone = _zone.Get();
    while (zone && zone->KnivesUndoIsInProcess()) co_await engine::NextFrame{};
    // The newest knife is left out. With 6 listed, a first pass from 0 optimizes indexes 0 to 4
    // and sets _index to 4, where the next pass starts. With fewer than two knives _index turns
    // negative, hence the clamp to 0.
    int last = static_cast<int>(_thrownKnives.size()) - 1;
    for (int i = std::max(0, _index); i < last; ++i)
      if (Knife* knife = _thrownKnives[i].Get()) knife->Optimize();
    _index = static_cast<int>(_thrownKnives.size()) - 2;
  }
}

void Pole::DrawProgressMarks() {
  Zone* zone = _zone.Get();
  if (!_progressMarkTemplate || !zone->GetKnives()) return;
  const std::vector<engine::Vector3>& positions = zone->GetKnives()->TargetsPositions();
  int n = static_cast<int>(positions.size());
  // Marks stand at quarters of the target list: 20 positions give indexes 5, 10 and 15. An empty
  // list gives step 0 and draws nothing.
  float step = n * 0.25f;
  if (step <= 0.0f) return;
  for (int mark = 1; mark <= 3 && mark * step < n; ++mark) {
    float c = mark * step;
    // Under the default rounding mode halves go to the even number: with 10 positions, 2.5 becomes
    // index 2 and 7.5 becomes 8. The label is worked out from the unrounded value, so it still
    // reads 25% and 75%.
    int k = static_cast<int>(std::nearbyint(c));
    int percent = static_cast<int>(std::nearbyint(c / n * 100.0f));
    engine::Vector3 position = positions[k] + engine::Vector3(-1.01f, 0.0f, 1.0f);
    if (engine::GameObject* created = _progressMarkTemplate(&transform(), position, std::to_string(percent) + "%"))
      created->transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  }
}

}  // namespace spire
