#pragma once
// The opponent name list of the matchmaking panel, read from a text file of one name a line ("#" starts a
// comment line, blank lines are skipped, spaces around a name are dropped).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spire::OpponentNames {

// A name fits the lane tag and the track: at most this many bytes of UTF-8.
constexpr size_t MaxNameBytes = 48;

// One line of printable UTF-8 (no control characters), not empty, at most MaxNameBytes long, without
// spaces around it: what a list gives and what the store keeps as the opponent's name.
bool IsName(std::string_view name);

// The names of `text`, or none with `error` set when a line is not valid UTF-8, holds a control character,
// is too long, or no name is left.
std::optional<std::vector<std::string>> Parse(std::string_view text, std::string* error = nullptr);
// Reads and parses the file at `path`; none with `error` set ("displayName: reason") when it cannot be read
// or parsed.
std::optional<std::vector<std::string>> Load(const std::string& path, const std::string& displayName,
                                              std::string* error = nullptr);

}  // namespace spire::OpponentNames
