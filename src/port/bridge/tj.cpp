/*
 * Forwards level progress and custom events to the porting service, with numbers sent as text.
 * StartLevel must come first, because the finish and fail reports reuse the number it stored.
 */
#include "port/bridge/tj.h"

#include "platform/sdk/porting_sdk.h"
#include "port/bridge/game_log.h"
#include "race/flow/level_manager.h"

namespace spire {

namespace {
// The running level's number; before a level manager exists, the stored level's.
int CurrentLevelNumber() {
  if (LevelManager* levels = LevelManager::Instance()) return levels->CurrentLevel();
  return LevelManager::CurrentLevelIndexFromStore() + 1;
}
}  // namespace

void TJ::StartLevel() {
  // Held for the whole level, so the closing report names the level that was started even if the
  // current level has moved on by then.
  levelNum = CurrentLevelNumber();
  engine::PortingSdk::LevelStart(std::to_string(levelNum));
  GameLog::Log("StartLevel--------" + std::to_string(levelNum));
}

void TJ::FinishLevel() {
  engine::PortingSdk::LevelFinish(std::to_string(levelNum), "");
  GameLog::Log("FinishLevel--------" + std::to_string(levelNum));
}

void TJ::FailLevel() {
  engine::PortingSdk::LevelFail(std::to_string(levelNum), "");
  GameLog::Log("FailLevel--------" + std::to_string(levelNum));
}

void TJ::Ad_video_ready(const std::string& position) {
  engine::PortingSdk::CustomEvent("ad_video_ready", {{"ad_pos", position}});
}

// Shares the event name "upgrade" with the power report; the parameter key tells them apart, as in
// speed = "3".
void TJ::Upgrade_Speed(int level) { engine::PortingSdk::CustomEvent("upgrade", {{"speed", std::to_string(level)}}); }

void TJ::Upgrade_Power(int level) { engine::PortingSdk::CustomEvent("upgrade", {{"power", std::to_string(level)}}); }

void TJ::Postion(int position) { engine::PortingSdk::CustomEvent("postion", {{"postion", std::to_string(position)}}); }

}  // namespace spire
