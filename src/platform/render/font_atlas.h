#pragma once
// Glyphs of one TrueType font rasterised on demand into a shared texture (white, coverage in alpha).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/texture.h"

namespace engine {

struct Glyph {
  Vector2 UvMin, UvMax;  // in the atlas texture
  Vector2 Size;          // pixels at the atlas's pixel height
  Vector2 Offset;        // from the pen on the baseline to the bottom-left corner, pixels, y up
  float Advance = 0;     // pixels
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The game's font (SPIRE_CJK_FONT: Latin and CJK), loaded on first use.
  static FontAtlas& Default();

  bool Load(const std::string& path, std::string* error);
  bool loaded() const { return _info != nullptr; }
  // Rasterises the glyph the first time; a missing glyph or a full atlas gives an empty glyph.
  const Glyph& GetGlyph(uint32_t codepoint);
  float pixelHeight() const { return _pixelHeight; }
  float ascent() const { return _ascent; }
  float descent() const { return _descent; }  // negative
  float lineHeight() const { return _ascent - _descent + _lineGap; }
  const TexturePtr& texture() const { return _texture; }

  // Decodes UTF-8; malformed bytes come out as U+FFFD.
  static std::vector<uint32_t> DecodeUtf8(std::string_view text);

 private:
  struct FontInfo;
  FontInfo* _info = nullptr;
  std::vector<unsigned char> _data;
  float _pixelHeight = 48;
  float _scale = 1;
  float _ascent = 0, _descent = 0, _lineGap = 0;
  TexturePtr _texture;
  int _penX = 1, _penY = 1, _rowHeight = 0;
  bool _warnedFull = false;
  std::unordered_map<uint32_t, Glyph> _glyphs;
};

}  // namespace engine
