/*
 * Looks up a canned answer by method name, records the call with it, and converts it to the
 * requested type, falling back to false or empty text.
 */
#include "platform/sdk/host_bridge.h"

#include "platform/sdk/sdk_call.h"

namespace engine {

namespace {
constexpr std::string_view kService = "host";

// The class name is only recorded, not used in the lookup, so equal method names in two classes
// share one answer. The static null keeps the returned reference valid when nothing is found.
const nlohmann::json& Answer(std::string_view className, std::string_view method) {
  static const nlohmann::json none;
  const auto& host = SdkCall::ServiceSettings(kService);
  auto it = host.find(std::string(method));
  const nlohmann::json& answer = it != host.end() ? *it : none;
  SdkCall::Record(kService, "CallStatic",
                  {{"class", std::string(className)}, {"method", std::string(method)}, {"result", answer}});
  return answer;
}
}  // namespace

bool HostBridge::CallStaticBool(std::string_view className, std::string_view method) {
  const auto& answer = Answer(className, method);
  // The type is checked first because get throws on a mismatch; a number 1 therefore reads as
  // false.
  return answer.is_boolean() && answer.get<bool>();
}

std::string HostBridge::CallStaticString(std::string_view className, std::string_view method) {
  const auto& answer = Answer(className, method);
  return answer.is_string() ? answer.get<std::string>() : std::string();
}

}  // namespace engine
