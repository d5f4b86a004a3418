#pragma once
// The platform log. Every line also goes to the trace as a `log` event with its exact text.
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Debug {
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
// Receives every line after the trace; tests use it to watch the log.
using Listener = std::function<void(LogLevel, std::string_view)>;
void SetListener(Listener listener);
// Info lines are echoed to stderr only when verbose; warnings and errors always are.
void SetVerbose(bool verbose);
}  // namespace Debug

}  // namespace engine
