/*
 * Runs the supply of knives on one lane: which is in hand, which are thrown, and which targets are
 * shown. Awake makes the first knife and a stock of sleeping ones; CreateNew then wakes or builds
 * a knife, moves the targets on and makes it current. Thrown knives enter _allKnives through
 * AddToThrownKnives and leave it through RemoveFromThrowns. Its entries can go dead when a knife
 * is destroyed, so the queries by height and by last use check each one they read.
 */
#include "race/knives/knives.h"

#include <algorithm>

#include "foundation/ab_testing.h"
#include "meta/upgrades/knives_count.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "race/control/mouse_input_controller.h"
#include "race/finish/finish.h"
#include "race/hold/hold_progress_bar_handler.h"
#include "race/knives/knife.h"
#include "race/flow/level_manager.h"
#include "race/pole/pole.h"
#include "race/knives/target.h"
#include "race/lane/zone.h"

namespace spire {

void Knives::Configure(const Parts& parts) {
  _knifeTemplate = parts.knifeTemplate;
  _firstKnifePoint = parts.firstKnifePoint ? &parts.firstKnifePoint->gameObject() : nullptr;
  _targetTemplate = parts.targetTemplate;
}

engine::Transform* Knives::FirstKnifePoint() const {
  engine::GameObject* point = _firstKnifePoint.Get();
  return point ? &point->transform() : nullptr;
}

void Knives::Awake() {
  if (!_zone) _zone = GetComponentInParent<Zone>();
  SubscribeToFirstLevelNudge();
  // The oldest two entries stand for the targets of the first knife and the one in hand.
  _lastTargets.assign(2, engine::Ref<Target>());
  engine::Transform* point = FirstKnifePoint();
  // Comes before the spares are built, so this knife is made from the template and the stock stays
  // whole for the throws.
  CreateNew(point ? point->position() : transform().position(), true);
  SetKnifeBudget();
  BuildSpareKnives();
}

// On the hold tutorial's first level a press pulls the knife in hand a step towards the pole and a release
// puts it back, so the player sees the knife answer before the ring lets it go.
void Knives::SubscribeToFirstLevelNudge() {
  Zone* zone = _zone.Get();
  HoldProgressBarHandler* ring = HoldProgressBarHandler::Instance();
  if (!zone || !zone->IsYours() || !ring || !ring->IsFirstTutorialLevel()) return;
  auto* input = engine::FindObjectOfType<MouseInputController>();
  if (!input) return;
  _nudgeTapSubscription = input->MouseTapEvent.Subscribe([this](engine::Vector3) { NudgeCurrent(1.0f); });
  _nudgeReleaseSubscription = input->MouseReleaseEvent.Subscribe([this](engine::Vector3) { NudgeCurrent(0.0f); });
}

void Knives::NudgeCurrent(float forward) {
  Knife* knife = Current();
  engine::Transform* point = FirstKnifePoint();
  if (!knife || !point) return;
  engine::Vector3 position = knife->transform().position();
  // Measured from the fixed first point, not from where the knife is, so repeated presses do not
  // add up and a forward of 0 restores the waiting depth.
  position.z = point->position().z + forward;
  knife->ChangeForward(position);
}

// Building a knife is the dearest thing a throw does; the knives a lane needs to reach its finish are
// built with the level, asleep (inactive, never awoken), and woken one per throw. They are built under an
// inactive holder so that nothing in them wakes before it is turned off itself.
void Knives::BuildSpareKnives() {
  Zone* zone = _zone.Get();
  if (!_knifeTemplate || !zone || zone->IsBonus()) return;
  engine::Transform& lane = zone->transform();
  engine::GameObject* holder = engine::GameObject::Create("SpareKnives", &lane);
  holder->SetActive(false);
  const size_t count = TargetsPositions().size();
  _spareKnives.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Knife* knife = _knifeTemplate(&holder->transform(), lane.position(), lane.rotation());
    // A short stock is no obstacle: CreateNew builds from the template once it runs out.
    if (!knife) break;
    knife->gameObject().SetActive(false);
    knife->transform().SetParent(&lane);
    _spareKnives.emplace_back(knife);
  }
  engine::GameObject::Destroy(holder);
}

// Hands out spares from the back, skipping any destroyed meanwhile. Null means the stock is used
// up.
Knife* Knives::WakeSpareKnife(const engine::Transform& lane, engine::Vector3 position) {
  while (!_spareKnives.empty()) {
    Knife* knife = _spareKnives.back().Get();
    _spareKnives.pop_back();
    if (!knife) continue;
    // Placed before it wakes: its Awake takes the spot it waits at.
    knife->transform().SetPositionAndRotation(position, lane.rotation());
    knife->gameObject().SetActive(true);
    return knife;
  }
  return nullptr;
}

// Sets a budget for the player's lane alone, and not in the ManyBombsEndGame cohort. It depends on
// the number of target heights, so the finish has to be in place.
void Knives::SetKnifeBudget() {
  Zone* zone = _zone.Get();
  KnivesCount* budget = KnivesCount::Instance();
  if (!zone || !zone->IsYours() || !budget || !ABTesting::HasCohorts(ABCohort::ManyBombsEndGame)) return;
  Finish* finish = zone->GetFinish();
  int targets = static_cast<int>(TargetsPositions().size());
  budget->SetCount(KnivesCount::BudgetFor(LevelManager::CurrentLevelIndexFromStore(), targets, finish && finish->HasEndGame()));
}

// The new knife becomes current only after SetNextTarget, which takes the height of the one before
// it on a bonus lane. Init precedes the event, so listeners get an initialised knife.
Knife* Knives::CreateNew(engine::Vector3 position, bool withoutTarget) {
  Zone* zone = _zone.Get();
  if (!_knifeTemplate || !zone) return nullptr;
  engine::Transform& lane = zone->transform();
  Knife* knife = WakeSpareKnife(lane, position);
  if (!knife) knife = _knifeTemplate(&lane, position, lane.rotation());
  if (!knife) return nullptr;
  if (zone->IsYours() && !withoutTarget) SetNextTarget();
  knife->Init(this);
  _current = knife;
  if (zone->IsYours()) CurrentKnifeChangedEvent.Invoke(knife);
  return knife;
}

float Knives::FinishHeight() const {
  Zone* zone = _zone.Get();
  Finish* finish = zone ? zone->GetFinish() : nullptr;
  return finish ? finish->transform().position().y : transform().position().y;
}

// Built once, and even an empty result is final, so pole, first point and finish must be there at
// the first call, which can come from Awake. With a first point at 1, an Interval of 1 and a
// finish at 4 the heights are 1, 2 and 3: the finish itself is left out.
const std::vector<engine::Vector3>& Knives::TargetsPositions() {
  if (_targetsPositionsBuilt) return _targetsPositions;
  _targetsPositionsBuilt = true;
  Zone* zone = _zone.Get();
  engine::Transform* point = FirstKnifePoint();
  if (!zone || !zone->GetPole() || !point) return _targetsPositions;
  engine::Vector3 pole = zone->GetPole()->transform().position();
  float finishHeight = FinishHeight();
  for (float height = point->position().y; height < finishHeight; height += Interval)
    _targetsPositions.push_back({pole.x, height, pole.z - 1.01f});
  return _targetsPositions;
}

// Keeps a window of two targets. From the two empty entries, the first call leaves [empty, A], the
// second dims A and leaves [A, B], the third fades A out, dims B and adds C.
void Knives::SetNextTarget() {
  if (!_lastTargets.empty()) {
    Target* oldest = _lastTargets.front().Get();
    _lastTargets.pop_front();
    if (oldest) oldest->FadeOutAndDestroy();
  }
  if (!_lastTargets.empty())
    if (Target* next = _lastTargets.front().Get()) next->DimAndFadeLater();

  const std::vector<engine::Vector3>& positions = TargetsPositions();
  int index = AllKnivesCount();
  // Beyond the last height no target is added, though the older ones have still moved on above.
  if (index >= static_cast<int>(positions.size()) || !_targetTemplate) return;
  engine::Vector3 position = positions[index];
  Zone* zone = _zone.Get();
  if (zone->IsBonus() && Current()) position.y = Current()->transform().position().y;
  _lastTargets.push_back(_targetTemplate(&zone->transform(), position));
}

void Knives::HideTargets() {
  for (engine::Ref<Target>& target : _lastTargets)
    if (Target* t = target.Get()) t->FadeOutAndDestroy();
}

void Knives::Update() { UpdateBonusLaneTarget(); }

// On a bonus lane the newest target follows the knife in hand up, at most to the finish height,
// and is hidden while that knife loads.
void Knives::UpdateBonusLaneTarget() {
  Zone* zone = _zone.Get();
  Knife* current = Current();
  if (!zone || !zone->IsBonus() || !current || _lastTargets.empty()) return;
  Target* newest = _lastTargets.back().Get();
  if (!newest) return;
  if (current->IsLoading()) {
    newest->SetVisible(false);
    return;
  }
  newest->SetVisible(true);
  engine::Vector3 position = newest->transform().position();
  position.y = std::min(current->transform().position().y, FinishHeight());
  newest->transform().SetPosition(position);
}

// The knife is in the list before either event, and listeners hear of the new count before the
// throw itself.
void Knives::AddToThrownKnives(Knife* knife) {
  _allKnives.emplace_back(knife);
  KnivesCountChangedEvent.Invoke();
  KnifeThrownEvent.Invoke(knife);
}

void Knives::RemoveFromThrowns(Knife* knife) {
  // Walks backwards so that erasing a dead entry does not shift those yet to be visited. The walk
  // ends at the knife, so dead entries nearer the front stay until a later call.
  for (int i = static_cast<int>(_allKnives.size()) - 1; i >= 0; --i) {
    if (!_allKnives[i]) {
      _allKnives.erase(_allKnives.begin() + i);
      KnivesCountChangedEvent.Invoke();
      continue;
    }
    if (_allKnives[i].Get() == knife) {
      _allKnives[i] = _allKnives.back();
      _allKnives.pop_back();
      KnivesCountChangedEvent.Invoke();
      return;
    }
  }
}

void Knives::SetCurrentKnifeAndRemoveFromThrowns(Knife* knife) {
  _current = knife;
  CurrentKnifeChangedEvent.Invoke(knife);
  RemoveFromThrowns(knife);
}

// Lowest first; the stable sort keeps knives at equal height in list order.
std::vector<Knife*> Knives::SortedByHeight() const {
  std::vector<Knife*> sorted;
  for (const engine::Ref<Knife>& ref : _allKnives)
    if (Knife* knife = ref.Get()) sorted.push_back(knife);
  std::stable_sort(sorted.begin(), sorted.end(), [](Knife* a, Knife* b) {
    return a->transform().position().y < b->transform().position().y;
  });
  return sorted;
}

// Asked for on physics steps of a fever, so it walks the list rather than sort a copy; among knives at
// one height the last thrown wins, as in the height order.
Knife* Knives::Top() const {
  Knife* top = nullptr;
  for (const engine::Ref<Knife>& ref : _allKnives) {
    Knife* knife = ref.Get();
    if (knife && (!top || knife->transform().position().y >= top->transform().position().y)) top = knife;
  }
  return top;
}

// Looks back one entry at most: if the last two knives are both destroyed, the answer is null.
Knife* Knives::LastUsed() const {
  if (_allKnives.empty()) return nullptr;
  if (Knife* last = _allKnives.back().Get()) return last;
  return _allKnives.size() >= 2 ? _allKnives[_allKnives.size() - 2].Get() : nullptr;
}

// Highest first, up to 5 knives, or 3 in the RollBack3Knives cohort, and never the lowest one.
// With 10 knives keepAbove is 4, giving indices 9 to 5, or in the cohort 6, giving 9 to 7; with 3
// knives both give 2 and 1.
std::vector<Knife*> Knives::KnivesToUndo() const {
  std::vector<Knife*> sorted = SortedByHeight();
  int count = static_cast<int>(sorted.size());
  int keepAbove = ABTesting::HasCohorts(ABCohort::RollBack3Knives) ? count - 4 : count - 6;
  std::vector<Knife*> result;
  for (int i = count - 1; i >= 1 && i > keepAbove; --i) result.push_back(sorted[i]);
  return result;
}

// The next knife down by height, or null for the lowest knife and for one not in the list.
Knife* Knives::GetPreviousKnife(Knife* knife) const {
  std::vector<Knife*> sorted = SortedByHeight();
  auto it = std::find(sorted.begin(), sorted.end(), knife);
  if (it == sorted.end() || it == sorted.begin()) return nullptr;
  return *(it - 1);
}

}  // namespace spire
