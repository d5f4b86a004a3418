// Textures made in code: fills and checkerboards, pixel for pixel.
#include <gtest/gtest.h>

#include "platform/render/texture.h"

using namespace engine;

TEST(Texture, FillsAndCheckerboardsHoldTheirColours) {
  Texture filled(3, 2, Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(filled.pixels(), std::vector<uint8_t>({255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255,
                                                   255, 128, 0, 255, 255, 128, 0, 255, 255, 128, 0, 255}));

  auto tiles = Texture::Tiles(Color::white(), Color::black(), 2, 2);
  ASSERT_EQ(tiles->width(), 4);
  struct Case { int x, y; Color expected; };
  for (const Case& c : {Case{0, 0, Color::white()}, Case{1, 1, Color::white()}, Case{2, 0, Color::black()},
                        Case{0, 3, Color::black()}, Case{3, 3, Color::white()}})
    EXPECT_EQ(tiles->GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;

  // A cell size of zero counts as one pixel rather than dividing by zero.
  auto fine = Texture::Tiles(Color::white(), Color::black(), 3, 0);
  ASSERT_EQ(fine->width(), 3);
  EXPECT_EQ(fine->GetPixel(1, 0), Color::black());
}
