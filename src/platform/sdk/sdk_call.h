#pragma once
// Shared plumbing of the outside-service stand-ins: the trace record of each call and their settings.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::SdkCall {

// Writes `sdk` {"service", "call", "args"} to the trace; every stand-in reports each call it receives here.
void Record(std::string_view service, std::string_view call, const nlohmann::json& args = nlohmann::json::object());
// The stand-in's section of settings.json (`settings[service]`), or an empty object.
const nlohmann::json& ServiceSettings(std::string_view service);

}  // namespace engine::SdkCall
