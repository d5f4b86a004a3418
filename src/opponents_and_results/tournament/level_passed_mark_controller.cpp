/*
 * Switches and scales the icons that show a level's result on the tournament track. Mark picks the
 * check or cross and, depending on the win type and the cohorts, a chest icon, which it returns so
 * that its callers can size it. MarkOldLevel puts the icons at their final size directly, while
 * MarkLevel shrinks them into place on real time.
 */
#include "opponents_and_results/tournament/level_passed_mark_controller.h"

#include "foundation/ab_testing.h"
#include "platform/scene/game_object.h"
#include "platform/tween/dotween.h"
#include "platform/tween/transform_tweens.h"

namespace spire {

namespace {
constexpr float DropDuration = 0.3f;
constexpr float DropScale = 10.0f;
// The open chest is drawn larger than the closed one.
constexpr float OpenChestScale = 1.3088f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool IsWin(LevelWinType type) { return type == LevelWinType::FirstPlace || type == LevelWinType::FirstPlaceWithChest; }

void Drop(engine::GameObject* mark, float restScale) {
  if (!mark) return;
  engine::Transform& t = mark->transform();
  engine::DOTween::Kill(t);
  // The start is relative to the final size: a check goes from 10 to 1, the open chest from 13.088
  // to 1.3088.
  const float from = restScale * DropScale;
  t.SetLocalScale({from, from, from});
  engine::DOScale(t, restScale, DropDuration).SetTarget(mark).SetUpdate(true);
}
}  // namespace

void LevelPassedMarkController::Configure(const Parts& parts) {
  _checkMark = parts.checkMark;
  _crossMark = parts.crossMark;
  _chestOpen = parts.chestOpen;
  _chestClosed = parts.chestClosed;
}

void LevelPassedMarkController::Clear() {
  SetActive(_checkMark, false);
  SetActive(_crossMark, false);
  SetActive(_chestOpen, false);
  SetActive(_chestClosed, false);
}

void LevelPassedMarkController::ShowEndGameIcon() {
  if (ABTesting::HasCohorts(ABCohort::ContentRestructuring)) SetActive(_chestClosed, true);
}

// Both chests are hidden first, so an early return leaves just the check or cross. NewEndGame
// rules out a chest whatever the type; withEndGame matters only under ContentRestructuring.
engine::GameObject* LevelPassedMarkController::Mark(LevelWinType type, bool withEndGame) {
  SetActive(_checkMark, IsWin(type));
  SetActive(_crossMark, !IsWin(type));
  SetActive(_chestOpen, false);
  SetActive(_chestClosed, false);
  if (ABTesting::HasCohorts(ABCohort::NewEndGame)) return nullptr;
  if (ABTesting::HasCohorts(ABCohort::ContentRestructuring) && !withEndGame) return nullptr;
  // FirstPlace shows the closed chest, FirstPlaceWithChest the open one, and any other type none.
  const engine::Ref<engine::GameObject>* chest = type == LevelWinType::FirstPlace            ? &_chestClosed
                                                 : type == LevelWinType::FirstPlaceWithChest ? &_chestOpen
                                                                                             : nullptr;
  if (!chest) return nullptr;
  SetActive(*chest, true);
  return chest->Get();
}

void LevelPassedMarkController::MarkOldLevel(LevelWinType type, bool withEndGame) {
  engine::GameObject* chest = Mark(type, withEndGame);
  // The open chest is left out because its resting size differs; it is set below when it is the
  // icon shown.
  for (engine::GameObject* mark : {_checkMark.Get(), _crossMark.Get(), _chestClosed.Get()})
    if (mark) mark->transform().SetLocalScale({1, 1, 1});
  if (chest && chest == _chestOpen.Get()) chest->transform().SetLocalScale({OpenChestScale, OpenChestScale, OpenChestScale});
}

void LevelPassedMarkController::MarkLevel(LevelWinType type, bool withEndGame) {
  engine::GameObject* chest = Mark(type, withEndGame);
  // Only the icons just shown are animated, each towards its own resting size.
  Drop(IsWin(type) ? _checkMark.Get() : _crossMark.Get(), 1.0f);
  if (chest) Drop(chest, chest == _chestOpen.Get() ? OpenChestScale : 1.0f);
}

}  // namespace spire
