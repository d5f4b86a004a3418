/*
 * Packs a list of ints into Base64 text and reads it back. Encoding writes the type byte and the
 * bytes of each int into one buffer, then turns that into text. Decoding undoes the two steps in
 * reverse, and a failure in either gives nullopt rather than a partial list.
 */
#include "platform/prefs/int_array_codec.h"

#include <cstdint>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kIntType = 1;

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::string Base64(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes missing from the last group stay zero here and show as '=' below: the single byte 1
    // gives sextets 0 and 16, so "AQ==".
    uint32_t chunk = bytes[i] << 16;
    if (i + 1 < bytes.size()) chunk |= bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
    out.push_back(kAlphabet[(chunk >> 18) & 63]);
    out.push_back(kAlphabet[(chunk >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=');
  }
  return out;
}

std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    uint32_t chunk = 0;
    for (size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      // Padding is accepted only in the last two places of the final group, so "A===" fails at its
      // second character.
      if (c == '=' && last && j >= 2) {
        ++pad;
        chunk <<= 6;
        continue;
      }
      int v = SextetOf(c);
      if (v < 0 || pad > 0) return std::nullopt;  // bad character, or data after padding
      chunk = (chunk << 6) | static_cast<uint32_t>(v);
    }
    out.push_back(static_cast<uint8_t>(chunk >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(chunk >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(chunk));
  }
  return out;
}
}  // namespace

std::string EncodeIntArray(std::span<const int> values) {
  std::vector<uint8_t> bytes;
  bytes.reserve(1 + 4 * values.size());
  bytes.push_back(kIntType);
  for (int v : values) {
    auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
  }
  return Base64(bytes);
}

std::optional<std::vector<int>> DecodeIntArray(std::string_view text) {
  auto bytes = FromBase64(text);
  // Empty text decodes to no bytes, so emptiness is checked before the type byte is read. A type
  // byte alone is valid and gives an empty list.
  if (!bytes || bytes->empty() || (*bytes)[0] != kIntType || (bytes->size() - 1) % 4 != 0) return std::nullopt;
  std::vector<int> values;
  values.reserve((bytes->size() - 1) / 4);
  for (size_t i = 1; i < bytes->size(); i += 4) {
    uint32_t u = 0;
    // Widened to unsigned first, since a byte promoted to int would reach the sign bit when
    // shifted by 24.
    for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>((*bytes)[i + b]) << (8 * b);
    values.push_back(static_cast<int>(u));
  }
  return values;
}

}  // namespace engine
