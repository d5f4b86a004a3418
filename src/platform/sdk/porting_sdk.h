#pragma once
// Local stand-in for the porting publisher's closed SDK, configured by the "port" section of settings.json:
//   "port": {"ready": {"level_fail_mfzs": false} | false, "videoResult": "Success" | "Failed" | "NotReady",
//            "videoSeconds": 3, "blockedLevels": {"level_win": [2, 4]}}
// Positions are ready unless "ready" says otherwise; a rewarded video plays for "videoSeconds" real seconds
// in RewardedVideoOverlay and ends with "videoResult" (default "Success"), or fails when it is closed.
// "blockedLevels" lists, per position, the level numbers on which the service does not want it opened.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class PortingSdk {
 public:
  // The ad service's results, as the service numbers them.
  static constexpr int NotReady = -1;
  static constexpr int Success = 0;
  static constexpr int Failed = 1;

  // Opens a position: without a result handler nothing is shown (interstitial and native positions);
  // with one, the rewarded video overlay plays and the handler receives its result.
  static void OpenAd(std::string_view position, std::function<void(int result)> onResult = nullptr);
  static void CloseAd(std::string_view position);
  static bool IsAdReady(std::string_view position);
  // Whether the service wants `position` kept closed on level number `levelNumber`.
  static bool IsAdBlockedOnLevel(std::string_view position, int levelNumber);

  // The reporting service.
  static void LevelStart(std::string_view level);
  static void LevelFinish(std::string_view level, std::string_view text);
  static void LevelFail(std::string_view level, std::string_view text);
  static void CustomEvent(std::string_view name, const nlohmann::json& attributes = nlohmann::json::object());
};

}  // namespace engine
