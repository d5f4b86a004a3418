/*
 * Decides, for each request to show a position, whether the porting service is asked at all. Both
 * ways of opening check debug mode first and then the level gate; the one with a callback also
 * needs a ready position. Every early exit there still answers the callback, so a caller waiting
 * for a reward is not left hanging. Readiness is remembered by position text, and the level gate
 * is asked afresh on each opening.
 */
#include "port/ads/ad_manager.h"

#include <array>
#include <utility>

#include "platform/sdk/porting_sdk.h"
#include "port/bridge/call_activity.h"
#include "port/bridge/game_log.h"
#include "port/bridge/tj.h"
#include "race/flow/level_manager.h"

namespace spire {

namespace {
// Indexed by the ADNAME value, so the order must match the enum: level_win is 3 and picks the
// fourth entry.
constexpr std::array<const char*, 17> kNames = {
    "banner",     "load_msg",      "exit_game",      "level_win",      "level_fail",      "game_win",
    "game_fail",  "activity_win",  "activity_fail",  "extra_win",      "level_win_mfzs",  "level_fail_mfzs",
    "box_mfzs",   "level_up_mfzs", "upgrade_dj_mfzs", "skin_mfzs",     "NONE"};

// The positions under the per-level gate, in this order.
constexpr std::array<ADNAME, 3> kPlaqueName = {ADNAME::level_win, ADNAME::level_fail, ADNAME::game_win};

const char* ResultName(int result) {
  switch (result) {
    case engine::PortingSdk::Success: return "Success";
    case engine::PortingSdk::Failed: return "Failed";
    default: return "NotReady";
  }
}

int CurrentLevelNumber() {
  if (LevelManager* levels = LevelManager::Instance()) return levels->CurrentLevel();
  // With no level manager alive, the stored index plus one serves: index 4 gives level 5.
  return LevelManager::CurrentLevelIndexFromStore() + 1;
}
}  // namespace

const char* ToString(ADNAME name) {
  // A negative value turns into a huge index here, so one bounds check covers both ends.
  const auto index = static_cast<size_t>(name);
  return index < kNames.size() ? kNames[index] : "NONE";
}

AdManager& AdManager::Instance() {
  static AdManager manager;
  return manager;
}

void AdManager::OpenAd(ADNAME name) {
  GameLog::Log(std::string("OpenAd:") + ToString(name));
  if (CallActivity::IsAdDebug()) return;
  if (IsAdBe(name)) {
    GameLog::Log("IsAdBeOpenInLevel---返回false");
    return;
  }
  engine::PortingSdk::OpenAd(ToString(name));
}

void AdManager::OpenAd(ADNAME name, std::function<void(bool)> callback) {
  const std::string adName = ToString(name);
  // Runs ahead of the checks, so load_msg is closed even when no video follows.
  engine::PortingSdk::CloseAd(ToString(ADNAME::load_msg));
  if (CallActivity::IsAdDebug()) {
    GameLog::Log("debugOpen:" + adName);
    if (callback) callback(true);
    return;
  }
  if (IsAdBe(name)) {
    GameLog::Log("IsAdBeOpenInLevel---返回false");
    if (callback) callback(false);
    return;
  }
  if (!IsAdReady(name)) {
    if (callback) callback(false);
    return;
  }
  GameLog::Log("OpenAd:" + adName);
  // The lambda owns its name and callback because the result may arrive after this call has
  // returned.
  engine::PortingSdk::OpenAd(adName, [adName, callback = std::move(callback)](int result) {
    GameLog::Log("视频adName:" + adName + "--- 视频状态" + ResultName(result));
    if (callback) callback(result == engine::PortingSdk::Success);
  });
}

bool AdManager::IsAdReady(ADNAME name) {
  const std::string adName = ToString(name);
  const bool debug = CallActivity::IsAdDebug();
  if (debug) GameLog::Log("debugReady:" + adName);
  // Only ready answers are stored, so a position that was not ready is asked about again next
  // time.
  bool ready = _adReady.contains(adName);
  if (!ready) {
    ready = debug || engine::PortingSdk::IsAdReady(adName);
    if (ready) _adReady[adName] = true;
    GameLog::Log("IsAdReady:" + adName + " " + (ready ? "true" : "false"));
  }
  if (ready) TJ::Ad_video_ready(adName);
  return ready;
}

bool AdManager::IsAdBe(ADNAME name) const {
  for (ADNAME gated : kPlaqueName)
    if (gated == name) return engine::PortingSdk::IsAdBlockedOnLevel(ToString(name), CurrentLevelNumber());
  return false;
}

void AdManager::CloseAd(ADNAME name) { engine::PortingSdk::CloseAd(ToString(name)); }

ADNAME AdManager::AdName(std::string_view placement) {
  static const std::map<std::string_view, ADNAME> kPlacements = {
      {"OpenChest", ADNAME::box_mfzs},           {"GaugeUsage", ADNAME::level_win_mfzs},
      {"SkinPurche", ADNAME::skin_mfzs},         {"PowerUpgrade", ADNAME::level_up_mfzs},
      {"SpeedUpgrade", ADNAME::level_up_mfzs},   {"SculpturePlacePurchase", ADNAME::upgrade_dj_mfzs}};
  auto it = kPlacements.find(placement);
  // Callers must handle NONE, whose text is still a string and not null.
  return it != kPlacements.end() ? it->second : ADNAME::NONE;
}

}  // namespace spire
