#pragma once
// RGBA8 image built in code (stripes, tiles, gradients) or written by the font atlas.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear };

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::white());

  int width() const { return _width; }
  int height() const { return _height; }
  TextureWrap Wrap = TextureWrap::Repeat;
  TextureFilter Filter = TextureFilter::Bilinear;

  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  const std::vector<uint8_t>& pixels() const { return _pixels; }  // row 0 is the bottom
  std::vector<uint8_t>& mutablePixels() { return _pixels; }
  void MarkChanged() { ++_version; }
  uint64_t version() const { return _version; }
  uint64_t id() const { return _id; }

  // Horizontal bands (one per colour, repeating vertically), for poles and beach balls.
  static std::shared_ptr<Texture> Stripes(const std::vector<Color>& colors, int bandPixels = 8, bool vertical = false);
  // A checkerboard of `cells` x `cells` squares.
  static std::shared_ptr<Texture> Tiles(Color a, Color b, int cells = 8, int cellPixels = 8);
  // Bottom-to-top blend from `bottom` to `top`.
  static std::shared_ptr<Texture> Gradient(Color bottom, Color top, int pixels = 64);
  static std::shared_ptr<Texture> Solid(Color c);

 private:
  int _width;
  int _height;
  std::vector<uint8_t> _pixels;
  uint64_t _id;
  uint64_t _version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
