/*
 * Loads a TrueType file with stb_truetype and packs glyph bitmaps into one square texture as they
 * are asked for. Until Load succeeds, GetGlyph returns and caches empty glyphs. Afterwards it
 * fills the texture row by row from a pen position and remembers each result, so a code point is
 * rasterised at most once per loaded font. DecodeUtf8 needs no font and turns text into the code
 * points GetGlyph takes.
 */
#include "platform/render/font_atlas.h"

#include <fstream>
#include <iterator>

#include "platform/core/debug.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
}

struct FontAtlas::FontInfo {
  stbtt_fontinfo font;
};

// White with zero alpha: GetGlyph writes only the alpha bytes, so the colour stays white
// everywhere.
FontAtlas::FontAtlas() : _texture(std::make_shared<Texture>(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0))) {
  _texture->Wrap = TextureWrap::Clamp;
}

// Must be defined here, where FontInfo is a complete type.
FontAtlas::~FontAtlas() { delete _info; }

FontAtlas& FontAtlas::Default() {
  static FontAtlas atlas;
  // Set before the attempt, so a failed load is logged once and later calls return the empty atlas
  // without reading the disk again.
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::string error;
    if (!atlas.Load(SPIRE_CJK_FONT, &error)) Debug::LogError("Font not loaded: " + error);
  }
  return atlas;
}

bool FontAtlas::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  auto info = std::make_unique<FontInfo>();
  if (data.empty() || offset < 0 || !stbtt_InitFont(&info->font, data.data(), offset)) {
    if (error) *error = path + " is not a TrueType font";
    return false;
  }
  // Members change only from here on, so a failed Load leaves the previous font usable.
  _data = std::move(data);
  // stb keeps a pointer into the data; moving the vector keeps its buffer.
  delete _info;
  _info = info.release();
  _scale = stbtt_ScaleForPixelHeight(&_info->font, _pixelHeight);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&_info->font, &ascent, &descent, &gap);
  _ascent = ascent * _scale;
  _descent = descent * _scale;
  _lineGap = gap * _scale;
  _glyphs.clear();
  return true;
}

// The reference stays valid while other glyphs are added, until the next Load clears the map.
const Glyph& FontAtlas::GetGlyph(uint32_t codepoint) {
  auto it = _glyphs.find(codepoint);
  if (it != _glyphs.end()) return it->second;
  Glyph g;
  if (_info) {
    auto& font = _info->font;
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(codepoint), &advance, &bearing);
    // Set before the size test, so a space, which has no bitmap, still moves the pen.
    g.Advance = advance * _scale;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&font, static_cast<int>(codepoint), _scale, _scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
      // Starts a new row when the glyph does not fit: at pen x 990 a glyph 40 wide needs 1031 of
      // 1024 pixels. The one-pixel gaps keep linear filtering from picking up a neighbour.
      if (_penX + w + 1 > kAtlasSize) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
      }
      if (_penY + h + 1 > kAtlasSize) {
        if (!_warnedFull) Debug::LogWarning("Font atlas full; further glyphs are not drawn");
        _warnedFull = true;
      } else {
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
        stbtt_MakeCodepointBitmap(&font, bitmap.data(), w, h, w, _scale, _scale, static_cast<int>(codepoint));
        // stb writes top row first; the texture's row 0 is the bottom.
        auto& px = _texture->mutablePixels();
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            // For a glyph 10 rows high, bitmap row 0 lands on atlas row _penY + 9.
            size_t dst = (static_cast<size_t>(_penY + (h - 1 - y)) * kAtlasSize + _penX + x) * 4;
            px[dst + 3] = bitmap[static_cast<size_t>(y) * w + x];
          }
        _texture->MarkChanged();
        g.UvMin = {static_cast<float>(_penX) / kAtlasSize, static_cast<float>(_penY) / kAtlasSize};
        g.UvMax = {static_cast<float>(_penX + w) / kAtlasSize, static_cast<float>(_penY + h) / kAtlasSize};
        g.Size = {static_cast<float>(w), static_cast<float>(h)};
        // In stb y grows downwards and y1 is the bottom edge: a descender with y1 = 5 gives an
        // offset of -5.
        g.Offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        _penX += w + 1;
        _rowHeight = std::max(_rowHeight, h);
      }
    }
  }
  return _glyphs.emplace(codepoint, g).first->second;
}

std::vector<uint32_t> FontAtlas::DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text gives one replacement
    // character per byte.
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload of the lead byte. For E4 B8 AD, two bytes follow, the mask is
    // 0x0F, and the value grows from 0x4 to 0x138 to 0x4E2D.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a valid character right after it is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace engine
