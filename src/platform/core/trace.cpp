/*
 * Writes events as one JSON object per line to an optional file and hands the same events to an
 * optional tap. Emit works with no file open, in which case only the tap sees the event. Write
 * failures do not reach the emitter; the first is kept for WriteError, which still holds it after
 * Close until the next Open.
 */
#include "platform/core/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/scene/time.h"

namespace engine::Trace {

namespace {
std::FILE* g_file = nullptr;
std::string g_path;
std::string g_writeError;  // the first write that failed since Open
Tap g_tap;
bool g_muted = false;

void NoteWriteFailure() {
  // Later failures are dropped so that the original cause is the one reported.
  if (g_writeError.empty()) g_writeError = "writing trace file " + g_path + " failed: " + std::strerror(errno);
}
}  // namespace

bool Open(const std::string& path, std::string* error) {
  Close();
  g_writeError.clear();
  g_path = path;
  g_file = std::fopen(path.c_str(), "w");
  if (!g_file && error) *error = "cannot write trace file " + path;
  return g_file != nullptr;
}

void Close() {
  if (!g_file) return;
  // A full disk shows only when the buffered lines reach it.
  if (std::fflush(g_file) != 0) NoteWriteFailure();
  if (std::fclose(g_file) != 0) NoteWriteFailure();
  g_file = nullptr;
}

bool IsOpen() { return g_file != nullptr; }

const std::string& WriteError() { return g_writeError; }

void SetTap(Tap tap) { g_tap = std::move(tap); }
void SetMuted(bool muted) { g_muted = muted; }

void Emit(std::string_view kind, const nlohmann::json& fields) {
  // Muting comes before the tap, so it silences both outputs.
  if (g_muted) return;
  if (g_tap) g_tap(kind, fields);
  if (!g_file) return;
  nlohmann::json line = {{"f", Time::frameCount}, {"t", Time::time}, {"rt", Time::realtimeSinceStartup},
                         {"ev", std::string(kind)}};
  // update overwrites equal keys, so a caller's field replaces a stamped one of the same name.
  if (fields.is_object()) line.update(fields);
  std::string text = line.dump();
  text.push_back('\n');
  if (std::fwrite(text.data(), 1, text.size(), g_file) != text.size()) NoteWriteFailure();
}

}  // namespace engine::Trace
