/*
 * Switches between two progress displays according to whether the current level environment has an
 * opponent zone. The choice is made at start, on level load and one frame after a race start; it
 * is stateless, so repeating it is harmless.
 */
#include "opponents_and_results/hud/progress_bar_selector.h"

#include "opponents_and_results/hud/bot_progress_group_value_setter.h"
#include "opponents_and_results/hud/level_progress_controller.h"
#include "opponents_and_results/hud/main_player_progress_handler.h"
#include "opponents_and_results/panels/ui_controller.h"
#include "platform/scene/game_object.h"
#include "race/flow/game_manager.h"
#include "race/flow/level_environment.h"
#include "race/flow/level_manager.h"

namespace spire {

void ProgressBarSelector::SelectBars() {
  UIController* ui = UIController::Instance();
  LevelManager* levels = LevelManager::Instance();
  if (!ui || !levels) return;
  const LevelEnvironment* environment = levels->CurrentLevelEnvironment();
  // A missing environment counts as no opponent, so the single bar is shown until a level exists.
  const bool hasOpponent = environment && environment->OpponentZone();
  if (LevelProgressController* single = ui->SinglePlayerProgressController())
    single->gameObject().SetActive(!hasOpponent);
  if (BotProgressGroupValueSetter* group = ui->BotLevelProgressGroupSetter())
    group->gameObject().SetActive(hasOpponent);
}

void ProgressBarSelector::Start() {
  if (GameManager* game = GameManager::Instance())
    game->LevelStartEvent.Subscribe(this, [this](int) { StartCoroutine(SelectNextFrame()); });
  if (LevelManager* levels = LevelManager::Instance()) {
    levels->LevelLoadedEvent.Subscribe(this, [] {
      // The displays are chosen first, then both progress handlers are reset, including the one
      // whose display was just hidden.
      SelectBars();
      if (UIController* ui = UIController::Instance()) {
        if (MainPlayerProgressHandler* player = ui->PlayerLevelProgressController()) player->Reset();
        if (BotProgressGroupValueSetter* bots = ui->BotLevelProgressGroupSetter()) bots->Reset();
      }
    });
  }
  // Covers a level that was loaded before this component subscribed.
  SelectBars();
}

engine::Routine ProgressBarSelector::SelectNextFrame() {
  // The wait lets the other work of the level start frame finish before the zone is looked up.
  co_await engine::NextFrame{};
  SelectBars();
}

}  // namespace spire
