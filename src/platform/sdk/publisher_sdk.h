#pragma once
// Local stand-in for the publisher's closed SDK, configured by the "publisher" section of settings.json:
//   "publisher": {"remoteConfig": {"DebugString": "B", "NoAds": true, ...}, "initDelayFrames": 2,
//                 "rewardedVideoAvailable": true}
// `--cohorts A,B` adds "A": true, "B": true to that record (through Settings overrides).
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/event.h"

namespace engine {

class PublisherSdk {
 public:
  // Starts the SDK. Initialisation finishes `initDelayFrames` frames later (default 2, 0 = at once),
  // deterministically, then InitializationFinishedEvent is raised once. Calling again changes nothing.
  static void Initialize();
  static bool IsInitialized();
  // Raised when the initialisation has finished; check IsInitialized() first when subscribing late.
  static inline Event<> InitializationFinishedEvent;

  // The remote-configuration item of that type: "ABTestRemoteConfig" is settings' publisher.remoteConfig
  // (with the --cohorts booleans). None for other types or when nothing is configured.
  static std::optional<nlohmann::json> GetRemoteConfigItem(std::string_view typeName);

  // Whether a rewarded video is loaded: settings' publisher "rewardedVideoAvailable" (default true).
  static bool IsRewardedVideoAvailable();
  // Raised with that answer when a video has loaded or failed to load (once, as initialisation finishes).
  static inline Event<bool> RewardedVideoAvailabilityChangedEvent;

  // Back to a never-initialised SDK (tests, fresh runs).
  static void Reset();
};

}  // namespace engine
