/*
 * Answers ad queries from settings and records each call, so a run can be configured and traced
 * without a real ad service. Settings are read anew on each query, and missing or wrongly typed
 * values fall back to defaults. Only a rewarded OpenAd has a later effect: the overlay receives
 * the duration and outcome up front and reports back through a callback. The reporting methods do
 * nothing beyond recording.
 */
#include "platform/sdk/porting_sdk.h"

#include <string>
#include <utility>

#include "platform/sdk/rewarded_video_overlay.h"
#include "platform/sdk/sdk_call.h"

namespace engine {

namespace {
constexpr std::string_view kService = "port";
constexpr float kDefaultVideoSeconds = 3.0f;

const nlohmann::json& Section() { return SdkCall::ServiceSettings(kService); }

// "videoResult" by name; a video that plays out succeeds unless the settings say otherwise.
int ConfiguredResult() {
  // value returns a temporary, which the const reference keeps alive to the end of the function.
  const auto& result = Section().value("videoResult", nlohmann::json());
  if (result == "Failed") return PortingSdk::Failed;
  if (result == "NotReady") return PortingSdk::NotReady;
  // Also reached for a missing setting or an unknown text, since neither equals the names above.
  return PortingSdk::Success;
}

const char* ResultName(int result) {
  return result == PortingSdk::Success ? "Success" : result == PortingSdk::Failed ? "Failed" : "NotReady";
}

float VideoSeconds() {
  const auto& seconds = Section().value("videoSeconds", nlohmann::json());
  // Zero is accepted as a duration; a negative or non-numeric setting gives 3 seconds.
  return seconds.is_number() && seconds.get<double>() >= 0.0 ? seconds.get<float>() : kDefaultVideoSeconds;
}
}  // namespace

void PortingSdk::OpenAd(std::string_view position, std::function<void(int)> onResult) {
  // An owned copy, because the callback may run after the caller's view has expired.
  const std::string name(position);
  SdkCall::Record(kService, "OpenAd", {{"position", name}, {"rewarded", onResult != nullptr}});
  if (!onResult) return;
  // Duration and result are fixed here, when the video opens; the separate Failed is the result
  // for closing it early.
  RewardedVideoOverlay::Play(name, VideoSeconds(), ConfiguredResult(), Failed,
                             [name, onResult = std::move(onResult)](int result) {
                               // Recorded before the handler runs, so calls the handler makes
                               // appear after this result in the record.
                               SdkCall::Record(kService, "AdResult", {{"position", name}, {"result", ResultName(result)}});
                               onResult(result);
                             });
}

void PortingSdk::CloseAd(std::string_view position) {
  SdkCall::Record(kService, "CloseAd", {{"position", std::string(position)}});
}

bool PortingSdk::IsAdReady(std::string_view position) {
  const auto& ready = Section().value("ready", nlohmann::json());
  bool answer = true;
  // A plain boolean applies to every position, while an object overrides single ones: with {"a":
  // false}, "a" is not ready and "b" still is.
  if (ready.is_boolean()) answer = ready.get<bool>();
  if (ready.is_object()) {
    auto it = ready.find(std::string(position));
    if (it != ready.end() && it->is_boolean()) answer = it->get<bool>();
  }
  SdkCall::Record(kService, "IsAdReady", {{"position", std::string(position)}, {"result", answer}});
  return answer;
}

bool PortingSdk::IsAdBlockedOnLevel(std::string_view position, int levelNumber) {
  const auto& blocked = Section().value("blockedLevels", nlohmann::json());
  // Blocking has to be listed explicitly. With [2, 4] for a position, level 4 is blocked and level
  // 3 is not; entries that are not integers are skipped.
  bool answer = false;
  if (blocked.is_object()) {
    auto it = blocked.find(std::string(position));
    if (it != blocked.end() && it->is_array())
      for (const auto& level : *it)
        if (level.is_number_integer() && level.get<int>() == levelNumber) answer = true;
  }
  SdkCall::Record(kService, "IsAdBlockedOnLevel",
                  {{"position", std::string(position)}, {"level", levelNumber}, {"result", answer}});
  return answer;
}

void PortingSdk::LevelStart(std::string_view level) {
  SdkCall::Record(kService, "LevelStart", {{"level", std::string(level)}});
}

void PortingSdk::LevelFinish(std::string_view level, std::string_view text) {
  SdkCall::Record(kService, "LevelFinish", {{"level", std::string(level)}, {"text", std::string(text)}});
}

void PortingSdk::LevelFail(std::string_view level, std::string_view text) {
  SdkCall::Record(kService, "LevelFail", {{"level", std::string(level)}, {"text", std::string(text)}});
}

void PortingSdk::CustomEvent(std::string_view name, const nlohmann::json& attributes) {
  // Attributes are nested under their own key, so one called "name" cannot replace the event's
  // name.
  SdkCall::Record(kService, "CustomEvent", {{"name", std::string(name)}, {"attributes", attributes}});
}

}  // namespace engine
