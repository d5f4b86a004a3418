/*
 * Stores textures as four bytes per pixel and generates simple patterns. Sizes are raised to at
 * least one pixel, so GetPixel has something to read.
 */
#include "platform/render/texture.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so textures created on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};
// Clamping keeps the cast in range and the added half rounds to nearest: 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

struct Rgba8 {
  uint8_t r, g, b, a;
};
Rgba8 ToRgba8(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
void Put(uint8_t* p, Rgba8 c) {
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}
}  // namespace

// Colours are converted once per texture, not per pixel: levels make these while they load.
Texture::Texture(int width, int height, Color fill)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * _height * 4), _id(g_nextTextureId++) {
  Rgba8 c = ToRgba8(fill);
  for (size_t i = 0; i < _pixels.size(); i += 4) Put(&_pixels[i], c);
}

void Texture::SetPixel(int x, int y, Color c) {
  // Writes outside the texture are ignored, whereas GetPixel reads the nearest edge pixel.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  Put(&_pixels[(static_cast<size_t>(y) * _width + x) * 4], ToRgba8(c));
}

Color Texture::GetPixel(int x, int y) const {
  x = Mathf::Clamp(x, 0, _width - 1);
  y = Mathf::Clamp(y, 0, _height - 1);
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

TexturePtr Texture::Stripes(const std::vector<Color>& colors, int bandPixels, bool vertical) {
  int bands = std::max<int>(1, static_cast<int>(colors.size()));
  int length = bands * std::max(1, bandPixels);
  auto t = vertical ? std::make_shared<Texture>(length, 4) : std::make_shared<Texture>(4, length);
  t->Filter = TextureFilter::Point;
  for (int i = 0; i < length; ++i) {
    // Three colours with 8-pixel bands give a length of 24, and pixel 17 takes colour 17 / 8 = 2.
    // An empty list gives one white band.
    Color c = colors.empty() ? Color::white() : colors[i / std::max(1, bandPixels)];
    for (int k = 0; k < 4; ++k) vertical ? t->SetPixel(i, k, c) : t->SetPixel(k, i, c);
  }
  return t;
}

TexturePtr Texture::Tiles(Color a, Color b, int cells, int cellPixels) {
  const int cell = std::max(1, cellPixels);
  const int size = std::max(1, cells) * cell;
  auto t = std::make_shared<Texture>(size, size);
  t->Filter = TextureFilter::Point;
  const Rgba8 even = ToRgba8(a), odd = ToRgba8(b);
  uint8_t* p = t->_pixels.data();
  // The pointer moves on with x, so rows must stay the outer loop. With 4-pixel cells, pixel (5,
  // 1) has 1 + 0 = 1 and takes the odd colour.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x, p += 4) Put(p, ((x / cell + y / cell) % 2) ? odd : even);
  return t;
}

TexturePtr Texture::Gradient(Color bottom, Color top, int pixels) {
  // At least two rows, as the blend divides by height - 1; four rows blend at 0, 1/3, 2/3 and 1.
  auto t = std::make_shared<Texture>(2, std::max(2, pixels));
  // Clamping stops filtering from mixing the top colour into the bottom edge.
  t->Wrap = TextureWrap::Clamp;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < 2; ++x) t->SetPixel(x, y, Color::Lerp(bottom, top, y / float(t->height() - 1)));
  return t;
}

TexturePtr Texture::Solid(Color c) { return std::make_shared<Texture>(1, 1, c); }

}  // namespace engine
