/*
 * Bakes one ImGui font atlas at several pixel sizes and measures text from it. The first call that
 * needs a font runs Build, which gathers characters from captions, asset files and earlier
 * requests. Measuring a character the atlas lacks records it; AddMissingGlyphs later moves those
 * records into the wanted set and drops the atlas, so the next use bakes a new one. All of this
 * works on one shared FontState.
 */
#include "platform/ui/ui_font.h"

#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "platform/core/assets_folder.h"
#include "platform/core/debug.h"

namespace engine {

namespace {

// The Chinese characters of the game's own captions and stored texts.
constexpr const char* kCaptionGlyphs =
    "不个中你例关出列前加协单卡取否回图在多始存实屏展幕应开当态戏户打拉据政效数时是有查标比没游状用界真示私等策级"
    "继续表视议试该调载返退闭间隐面音频！：，。？、（）…—“”‘’《》【】";

// Pixel heights baked into the atlas; text picks the nearest one above its screen size.
constexpr float kBakedSizes[] = {12.0f, 22.0f, 44.0f, 88.0f};

struct FontState {
  std::unique_ptr<ImFontAtlas> atlas;
  std::vector<ImFont*> fonts;
  // ImGui keeps a pointer to these ranges, not a copy, so they must live until the atlas is built.
  ImVector<ImWchar> ranges;
  // Survives atlas drops, so a rebuild still covers what was asked for earlier.
  std::set<uint32_t> extra;
  std::set<uint32_t> missing;  // asked for since the last build, not in the atlas
  bool failed = false;
  int generation = 0;
};

FontState& F() {
  static FontState f;
  return f;
}

void AddCodepoints(std::string_view utf8) {
  // ASCII is skipped because Build adds it as part of the default range.
  for (uint32_t c : UIFont::Decode(utf8))
    if (c >= 0x80 && c <= 0xFFFF) F().extra.insert(c);
}

// Text files under the assets folder carry the localization table and tuning names.
void ScanAssets() {
  std::error_code ec;
  std::filesystem::path root(AssetsFolder::Path());
  if (!std::filesystem::is_directory(root, ec)) return;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); it != std::filesystem::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec)) continue;
    auto ext = it->path().extension().string();
    if (ext != ".json" && ext != ".txt" && ext != ".csv" && ext != ".tsv") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AddCodepoints(text);
  }
}

ImFont* Font(float pixelSize) {
  if (!UIFont::isBuilt() && !UIFont::Build()) return nullptr;
  // The fonts stand in ascending size, so the first match is the nearest above: 30 px picks 44.
  // Anything over 88 gets the largest.
  auto& fonts = F().fonts;
  for (ImFont* f : fonts)
    if (f->FontSize >= pixelSize) return f;
  return fonts.back();
}

const ImFontGlyph* Glyph(ImFont* font, uint32_t c) {
  const ImFontGlyph* g = c <= 0xFFFF ? font->FindGlyphNoFallback(static_cast<ImWchar>(c)) : nullptr;
  if (g) return g;
  // U+FFFD marks malformed input rather than a wanted character, so it is not queued.
  if (c >= 0x80 && c <= 0xFFFF && c != 0xFFFD) F().missing.insert(c);
  return font->FindGlyph('?');
}

}  // namespace

std::vector<uint32_t> UIFont::Decode(std::string_view s) {
  std::vector<uint32_t> out;
  Decode(s, out);
  return out;
}

void UIFont::Decode(std::string_view s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 means a stray continuation or invalid lead. For
    // E4 B8 AD the length is 3 and c goes 0x4, 0x138, 0x4E2D.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + k]);
      ok = (n & 0xC0) == 0x80;
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a valid character right after the bad byte survives: E4
      // followed by 'A' gives U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += len;
  }
}

void UIFont::AddGlyphs(std::string_view utf8) {
  size_t before = F().extra.size();
  AddCodepoints(utf8);
  if (isBuilt() && F().extra.size() != before) {
    // The fonts belong to the atlas, so ImFont pointers obtained earlier die here.
    F().atlas.reset();
    F().fonts.clear();
  }
}

bool UIFont::isBuilt() { return F().atlas != nullptr; }

bool UIFont::Build(std::string* error) {
  FontState& f = F();
  if (f.atlas) return true;
  // A failure sticks, so later measurements fall back at once instead of scanning the assets
  // again.
  if (f.failed) {
    if (error) *error = std::string("cannot read the interface font ") + SPIRE_CJK_FONT;
    return false;
  }
  AddCodepoints(kCaptionGlyphs);
  ScanAssets();
  auto atlas = std::make_unique<ImFontAtlas>();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas->GetGlyphRangesDefault());  // Basic Latin and Latin-1
  static const ImWchar kMore[] = {0x0100, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF, 0x3000, 0x303F,
                                  0xFF00, 0xFFEF, 0};
  builder.AddRanges(kMore);
  for (uint32_t c : f.extra) builder.AddChar(static_cast<ImWchar>(c));
  f.ranges.clear();
  builder.BuildRanges(&f.ranges);
  f.fonts.clear();
  for (float size : kBakedSizes) {
    ImFontConfig cfg;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = false;
    // ImGui asserts on a font file it cannot open, so existence is checked first.
    ImFont* font = std::filesystem::exists(SPIRE_CJK_FONT)
                       ? atlas->AddFontFromFileTTF(SPIRE_CJK_FONT, size, &cfg, f.ranges.Data)
                       : nullptr;
    if (!font) {
      f.failed = true;
      Debug::LogError(std::string("Interface font missing: ") + SPIRE_CJK_FONT);
      if (error) *error = std::string("cannot read the interface font ") + SPIRE_CJK_FONT;
      return false;
    }
    f.fonts.push_back(font);
  }
  if (!atlas->Build()) {
    f.failed = true;
    f.fonts.clear();
    if (error) *error = "the interface font atlas could not be built";
    return false;
  }
  f.atlas = std::move(atlas);
  ++f.generation;
  return true;
}

float UIFont::Advance(uint32_t c, float size) {
  ImFont* font = Font(size);
  if (!font) return size * 0.5f;
  // Metrics scale from the baked size: at size 18 the 22 px font serves, and an advance of 11
  // becomes 9.
  const ImFontGlyph* g = Glyph(font, c);
  return g ? g->AdvanceX * size / font->FontSize : 0.0f;
}

float UIFont::LineHeight(float size) {
  ImFont* font = Font(size);
  if (!font) return size;
  // ImGui's Descent is negative, so subtracting it adds the part below the baseline.
  return (font->Ascent - font->Descent) * size / font->FontSize;
}

float UIFont::Ascent(float size) {
  ImFont* font = Font(size);
  return font ? font->Ascent * size / font->FontSize : size * 0.8f;
}

bool UIFont::HasGlyph(uint32_t c) {
  ImFont* font = Font(kBakedSizes[0]);
  return font && c <= 0xFFFF && font->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

void UIFont::AlphaPixels(const unsigned char** pixels, int* width, int* height) {
  *pixels = nullptr;
  *width = *height = 0;
  if (!isBuilt() && !Build()) return;
  unsigned char* p = nullptr;
  F().atlas->GetTexDataAsAlpha8(&p, width, height);
  *pixels = p;
}

int UIFont::generation() { return F().generation; }

void* UIFont::FontFor(float pixelSize) { return Font(pixelSize); }

void* UIFont::AtlasHandle() { return isBuilt() || Build() ? F().atlas.get() : nullptr; }

void UIFont::AddMissingGlyphs() {
  FontState& f = F();
  if (f.missing.empty()) return;
  std::set<uint32_t> missing;
  missing.swap(f.missing);
  size_t before = f.extra.size();
  f.extra.insert(missing.begin(), missing.end());
  // A character the font file lacks is already in extra after its first request, so asking again
  // does not force a rebuild every frame.
  if (f.extra.size() != before && f.atlas) {
    f.atlas.reset();
    f.fonts.clear();
  }
}

}  // namespace engine
