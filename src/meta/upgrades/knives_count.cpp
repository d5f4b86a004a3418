/*
 * Counts down the knives a player may throw in a level and switches between two displays of the
 * number. BudgetFor computes a budget, SetCount sets the count and brings back the plain counter,
 * and OnKnifeThrow takes one off per throw. Both end in UpdateAdvancedCount, which hands over to
 * the block row when the count fits in it. A throw that leaves none also starts a delayed check,
 * which shows the message unless the player entered the finish during the wait or the chest is
 * open.
 */
#include "meta/upgrades/knives_count.h"

#include "foundation/ab_testing.h"
#include "meta/upgrades/knives_advanced_count.h"
#include "opponents_and_results/end_game/end_game_blocks_v2.h"
#include "opponents_and_results/end_game/end_game_chest_v2.h"
#include "opponents_and_results/end_game/end_game_zone_v2.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "race/finish/finish.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"
#include "race/lane/zone.h"

namespace spire {

namespace {
void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// A missing link anywhere in the chain reads as not entered.
bool PlayerFinishEntered() {
  LevelManager* levels = LevelManager::Instance();
  LevelEnvironment* environment = levels ? levels->CurrentLevelEnvironment() : nullptr;
  Zone* yours = environment ? environment->YourZone() : nullptr;
  Finish* finish = yours ? yours->GetFinish() : nullptr;
  return finish && finish->Entered();
}

// The tower stage's chest opened with the last knife: the level is won, not out of knives.
bool EndGameChestOpened() {
  EndGameZoneV2* stage = EndGameZoneV2::Instance();
  EndGameChestV2* chest = stage ? stage->Chest() : nullptr;
  return chest && chest->HasOpened();
}
}  // namespace

int KnivesCount::BudgetFor(int levelIndex, int targetHeights, bool finishHasEndGame) {
  if (levelIndex == 0) return 101;
  // A knife for each block of the multiplier tower and one for its chest.
  int bonusBlocks = finishHasEndGame ? EndGameBlocksV2::BlocksCountAt(levelIndex) + 1 : 0;
  // Level index 3 with 20 target heights and no end game gives 20 + 0 + 10 = 30 knives.
  int early = levelIndex < 5 ? 10 : 0;
  return targetHeights + bonusBlocks + early;
}

void KnivesCount::Configure(const Parts& parts) {
  _countText = parts.countText;
  _text = parts.text;
  _knifeIcon = parts.knifeIcon;
  _bg = parts.bg;
  _advancedCount = parts.advancedCount;
  _message = parts.message;
}

// Outside the cohort there is no budget to show.
void KnivesCount::Start() {
  if (ABTesting::HasCohorts(ABCohort::ManyBombsEndGame)) return;
  SetShown(_message, false);
  if (KnivesAdvancedCount* advanced = _advancedCount.Get()) advanced->gameObject().SetActive(false);
  gameObject().SetActive(false);
}

void KnivesCount::SetCount(int newCount) {
  count = newCount;
  SetShown(_message, false);
  // The plain parts come back first, because UpdateAdvancedCount only hides them; a small new
  // count hides them again in the same call.
  SetShown(_bg, true);
  SetShown(_text, true);
  SetShown(_knifeIcon, true);
  WriteCount();
  UpdateAdvancedCount();
}

void KnivesCount::OnKnifeThrow() {
  --count;
  SetShown(_message, false);
  WriteCount();
  UpdateAdvancedCount();
  if (count <= 0) StartCoroutine(NoKnifeLeftCheck());
}

engine::Routine KnivesCount::NoKnifeLeftCheck() {
  // Taken before the wait, so that only an entry made during the delay holds the message back; a
  // finish entered earlier does not.
  const bool enteredBefore = PlayerFinishEntered();
  co_await engine::WaitForSeconds{NoKnifeLeftDelay};
  if ((!enteredBefore && PlayerFinishEntered()) || EndGameChestOpened()) co_return;
  ShowNoKnifeLeftMessage();
}

void KnivesCount::ShowNoKnifeLeftMessage() {
  SetShown(_message, true);
  if (KnivesAdvancedCount* advanced = _advancedCount.Get()) advanced->gameObject().SetActive(false);
}

void KnivesCount::WriteCount() {
  if (engine::Text* number = _countText.Get()) number->text = std::to_string(count);
}

void KnivesCount::UpdateAdvancedCount() {
  KnivesAdvancedCount* advanced = _advancedCount.Get();
  if (!advanced) return;
  // With 10 blocks, 11 knives keep the plain counter and 10 switch to the row.
  const bool few = count <= advanced->BlocksCount();
  advanced->gameObject().SetActive(few);
  if (!few) return;
  advanced->SetCount(count);
  SetShown(_bg, false);
  SetShown(_text, false);
  SetShown(_knifeIcon, false);
}

}  // namespace spire
