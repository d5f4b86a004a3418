/*
 * Funnels the three log levels through one Emit, which passes the text to the trace, then stderr,
 * then the listener. Muting the trace does not silence the other two.
 */
#include "platform/core/debug.h"

#include <cstdio>
#include <string>

#include "platform/core/trace.h"

namespace engine::Debug {

namespace {
Listener g_listener;
bool g_verbose = false;

void Emit(LogLevel level, std::string_view text) {
  Trace::Emit("log", {{"text", std::string(text)}});
  if (g_verbose || level != LogLevel::Info) {
    // The length is passed explicitly because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
  if (g_listener) g_listener(level, text);
}
}  // namespace

void Log(std::string_view text) { Emit(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Emit(LogLevel::Warning, text); }
void LogError(std::string_view text) { Emit(LogLevel::Error, text); }
void SetListener(Listener listener) { g_listener = std::move(listener); }
void SetVerbose(bool verbose) { g_verbose = verbose; }

}  // namespace engine::Debug
