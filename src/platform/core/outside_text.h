#pragma once
// Text that comes from outside the program (files, scripts, arguments) is hostile until read: JSON is
// parsed with bounded nesting and finite numbers, and reasons quoting it are kept to one line.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deep enough for any file the game reads; shallow enough that copying and freeing cannot exhaust the stack.
constexpr size_t kMaxJsonDepth = 64;

struct JsonError {
  std::string field;   // where the bad value is ("lanes[0].finishHeight"); empty for a syntax error
  std::string reason;  // one line
  // "field: reason", or the reason alone when no field is known.
  std::string Describe() const { return field.empty() ? reason : field + ": " + reason; }
};

// Parses a whole JSON document; none with the error when it is malformed, nested deeper than
// kMaxJsonDepth or holds a number too large for a double.
std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, JsonError* error);

// Outside files are small; a larger one is a mistake or an attack, and reading it would only use memory.
constexpr size_t kMaxOutsideFileBytes = 16u << 20;

struct OutsideFile {
  enum class Status { Read, Missing, Refused };
  Status status = Status::Refused;
  std::string text;    // the whole file, when read
  std::string reason;  // why it was not read, one line ("is not a regular file")
};

// Reads a whole regular file of at most kMaxOutsideFileBytes. A FIFO, a device or a folder is refused
// without waiting on it, so a hostile path can neither block the program nor feed it forever.
OutsideFile ReadOutsideFile(const std::string& path);

// `text` with control characters shown escaped (\n, \t, \xHH), so it cannot break a one-line message.
std::string OneLine(std::string_view text);

}  // namespace engine
