/*
 * Reads a list of names from text and rejects the whole list at the first bad line, so a caller
 * gets either a complete list or none. Load reads the file and hands its text to Parse, which cuts
 * it into trimmed lines. Both report through Fail: Parse gives the reason, with the line number
 * where one line is at fault, and Load puts the display name in front. IsName applies the same
 * limits to a single string, so a name that Parse accepts also passes IsName.
 */
#include "opponents_and_results/tournament/opponent_names.h"

#include <cstdint>

#include "platform/core/outside_text.h"

namespace spire::OpponentNames {

namespace {
// Well-formed UTF-8 without control characters.
bool IsPrintableUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > s.size()) return false;
    if (length == 1 && (c < 0x20 || c == 0x7f)) return false;
    // The shift leaves the payload bits of the lead byte: for C3 A9 the mask is 1F, giving 3, and
    // the loop makes (3 << 6) | 29 hex = E9, which is é.
    uint32_t code = length == 1 ? c : c & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and values past the last code point.
    static constexpr uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 a two-byte form must reach, so it is refused.
    if (code < Smallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
    i += length;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::nullopt_t Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return std::nullopt;
}
}  // namespace

bool IsName(std::string_view name) {
  return !name.empty() && name.size() <= MaxNameBytes && Trim(name).size() == name.size() && IsPrintableUtf8(name);
}

std::optional<std::vector<std::string>> Parse(std::string_view text, std::string* error) {
  std::vector<std::string> names;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // The last line may lack a newline; the rest of the text is then taken whole, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!IsPrintableUtf8(line)) return Fail(error, where + "not printable UTF-8 text");
    if (line.size() > MaxNameBytes)
      return Fail(error, where + "a name is at most " + std::to_string(MaxNameBytes) + " bytes");
    names.emplace_back(line);
  }
  if (names.empty()) return Fail(error, "the list holds no name");
  return names;
}

std::optional<std::vector<std::string>> Load(const std::string& path, const std::string& displayName,
                                              std::string* error) {
  engine::OutsideFile file = engine::ReadOutsideFile(path);
  if (file.status != engine::OutsideFile::Status::Read)
    return Fail(error, displayName + ": " + (file.reason.empty() ? "cannot be read" : file.reason));
  std::string reason;
  auto names = Parse(file.text, &reason);
  if (!names) return Fail(error, displayName + ": " + reason);
  return names;
}

}  // namespace spire::OpponentNames
