/*
 * Simulates a publisher service that becomes ready some frames after it is started. Initialize
 * arms a countdown, a per-frame system runs it down, and the end of the countdown raises the
 * initialisation event and then the video availability event. The file-level flags carry this
 * state between calls until Reset clears it for another start.
 */
#include "platform/sdk/publisher_sdk.h"

#include <string>

#include "platform/core/settings.h"
#include "platform/scene/player_loop.h"
#include "platform/sdk/sdk_call.h"

namespace engine {

namespace {
constexpr std::string_view kService = "publisher";
constexpr int kDefaultInitDelayFrames = 2;

bool g_started = false;
bool g_initialized = false;
int g_framesLeft = 0;
bool g_systemInstalled = false;

void Finish() {
  // Set before the events, so handlers already see IsInitialized return true.
  g_initialized = true;
  PublisherSdk::InitializationFinishedEvent.Invoke();
  PublisherSdk::RewardedVideoAvailabilityChangedEvent.Invoke(PublisherSdk::IsRewardedVideoAvailable());
}

// Counts the initialisation delay down once per frame, before Update.
void Tick() {
  if (!g_started || g_initialized) return;
  // With the default delay of 2, the first tick leaves 1 and the second reaches 0 and finishes.
  if (--g_framesLeft <= 0) Finish();
}
}  // namespace

void PublisherSdk::Initialize() {
  SdkCall::Record(kService, "Initialize");
  if (g_started) return;
  // Set before Finish can run, so a handler calling Initialize again is recorded but does not
  // restart it.
  g_started = true;
  const auto& delay = SdkCall::ServiceSettings(kService).value("initDelayFrames", nlohmann::json());
  g_framesLeft = delay.is_number_integer() && delay.get<int>() >= 0 ? delay.get<int>() : kDefaultInitDelayFrames;
  // With no delay the events fire inside this call, so handlers must be subscribed beforehand.
  if (g_framesLeft == 0) {
    Finish();
    return;
  }
  if (!g_systemInstalled) {
    g_systemInstalled = true;  // systems cannot be removed from inside their own run, so this one stays
    PlayerLoop::AddSystem(LoopPhase::PreUpdate, Tick);
  }
}

bool PublisherSdk::IsInitialized() { return g_initialized; }

std::optional<nlohmann::json> PublisherSdk::GetRemoteConfigItem(std::string_view typeName) {
  SdkCall::Record(kService, "GetRemoteConfigItem", {{"typeName", std::string(typeName)}});
  if (typeName != "ABTestRemoteConfig") return std::nullopt;
  const auto& record = SdkCall::ServiceSettings(kService).value("remoteConfig", nlohmann::json());
  if (!record.is_object()) return std::nullopt;
  return record;
}

bool PublisherSdk::IsRewardedVideoAvailable() {
  const auto& available = SdkCall::ServiceSettings(kService).value("rewardedVideoAvailable", nlohmann::json());
  // Only an explicit false makes video unavailable; initialisation state plays no part.
  const bool answer = !available.is_boolean() || available.get<bool>();
  SdkCall::Record(kService, "IsRewardedVideoAvailable", {{"result", answer}});
  return answer;
}

void PublisherSdk::Reset() {
  // g_systemInstalled is left set: Tick stays registered and idles while not started, and a second
  // registration would count two frames at once.
  g_started = g_initialized = false;
  g_framesLeft = 0;
  InitializationFinishedEvent.Clear();
  RewardedVideoAvailabilityChangedEvent.Clear();
}

}  // namespace engine
