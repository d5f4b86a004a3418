#pragma once
// JSON-lines trace of what a run did: {"f": frame, "t": game time, "rt": real time, "ev": kind, ...}.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::Trace {

// Starts writing to `path` (truncates). Returns false with a reason when the file cannot be opened.
bool Open(const std::string& path, std::string* error = nullptr);
// Flushes and closes; a write that failed on the way is kept for WriteError.
void Close();
bool IsOpen();
// Why a write since Open failed (the first such); empty when every line reached the file.
const std::string& WriteError();
// Writes one event; `fields` must be a JSON object (or null for none). No-op when closed.
void Emit(std::string_view kind, const nlohmann::json& fields = nullptr);
// Sees every event emitted, whether a file is open or not (a replay recorder keeps those between frames).
using Tap = std::function<void(std::string_view kind, const nlohmann::json& fields)>;
void SetTap(Tap tap);
// While muted, events are neither written nor tapped (a replay writes recorded ones in their place).
void SetMuted(bool muted);

}  // namespace engine::Trace
