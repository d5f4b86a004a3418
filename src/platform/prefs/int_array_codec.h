#pragma once
// The integer-list format of the preference store: the standard Base64 (with padding) of one type byte (1 =
// 32-bit integers) followed by each element as 4 bytes, least significant first. [0] is "AQAAAAA=".
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string EncodeIntArray(std::span<const int> values);
// None when the text is not Base64, the type byte is not 1 or the length is not 1 + 4n.
std::optional<std::vector<int>> DecodeIntArray(std::string_view text);

}  // namespace engine
