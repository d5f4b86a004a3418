/*
 * Turns service calls into trace records and looks up a service's settings section, with one
 * shared empty object in place of a section that is absent or not an object.
 */
#include "platform/sdk/sdk_call.h"

#include <string>

#include "platform/core/settings.h"
#include "platform/core/trace.h"

namespace engine::SdkCall {

void Record(std::string_view service, std::string_view call, const nlohmann::json& args) {
  Trace::Emit("sdk", {{"service", std::string(service)}, {"call", std::string(call)}, {"args", args}});
}

const nlohmann::json& ServiceSettings(std::string_view service) {
  // Static because the function returns a reference, which must outlive the call.
  static const nlohmann::json empty = nlohmann::json::object();
  const auto& section = Settings::Json();
  auto it = section.find(std::string(service));
  return it != section.end() && it->is_object() ? *it : empty;
}

}  // namespace engine::SdkCall
