#pragma once
// The interface font: the CJK font (Latin and Chinese) baked at a few pixel sizes into one atlas with the
// glyphs of Latin, the game's captions, every text file under the assets folder and whatever AddGlyphs was
// given. Built on first use; works headless (metrics only need the CPU atlas).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UIFont {
 public:
  // Makes sure these characters get glyphs; after the atlas is built this rebuilds it.
  static void AddGlyphs(std::string_view utf8);
  // Builds the atlas now (false with the reason when the font cannot be read).
  static bool Build(std::string* error = nullptr);
  static bool isBuilt();
  // Pen advance of one character at `size` units per em-line; a missing glyph measures as '?'.
  static float Advance(uint32_t codepoint, float size);
  static float LineHeight(float size);
  static float Ascent(float size);
  static bool HasGlyph(uint32_t codepoint);
  // The atlas as 8-bit coverage, for the GL renderer.
  static void AlphaPixels(const unsigned char** pixels, int* width, int* height);
  // The baked font closest above `pixelSize` (an ImFont*, opaque outside the toolkit).
  static void* FontFor(float pixelSize);
  static void* AtlasHandle();
  // Counts atlas builds, so a renderer knows when to upload the texture again.
  static int generation();
  // Adds the characters that texts asked for but the atlas lacked, rebuilding it once (the toolkit calls this
  // at the start of its frame work, so a new character shows '?' for at most one frame).
  static void AddMissingGlyphs();

  // UTF-8 to code points; malformed bytes come out as U+FFFD.
  static std::vector<uint32_t> Decode(std::string_view utf8);
  // The same into a buffer the caller keeps (no allocation once it is large enough).
  static void Decode(std::string_view utf8, std::vector<uint32_t>& out);
};

}  // namespace engine
