#include "meta/workshop/sculpture_color_settings.h"

#include <algorithm>

namespace spire {

using engine::Color;

const SculptureColorSettings& SculptureColorSettings::Workshop() {
  // Sandstone, slate, jade, rose quartz, lapis, amber and amethyst, each a little dark so the parts' shades
  // spread up to the brightness every part may reach; each rock of the next statue a new stone.
  static const SculptureColorSettings settings{
      {Color::Hex(0xb58a52), Color::Hex(0x5f7fa8), Color::Hex(0x4f9e7c), Color::Hex(0xb86f86), Color::Hex(0x3f5fa0),
       Color::Hex(0xb8862e), Color::Hex(0x8a6fb0)},
      {Color::Hex(0xfff3c4), Color::Hex(0xffffff), Color::Hex(0xd9ffe9), Color::Hex(0xffe0ea), Color::Hex(0xdcefff),
       Color::Hex(0xfff0c2), Color::Hex(0xffffff), Color::Hex(0xfff3c4), Color::Hex(0xffffff), Color::Hex(0xd9ffe9),
       Color::Hex(0xffe0ea), Color::Hex(0xdcefff), Color::Hex(0xfff0c2), Color::Hex(0xffffff)},
      {Color::Hex(0xe8a13a), Color::Hex(0x9aa3b5), Color::Hex(0x2f9e6e), Color::Hex(0xd0587a), Color::Hex(0x3f78b0),
       Color::Hex(0xe07b1f), Color::Hex(0xa89f8f), Color::Hex(0xe8a13a), Color::Hex(0x9aa3b5), Color::Hex(0x2f9e6e),
       Color::Hex(0xd0587a), Color::Hex(0x3f78b0), Color::Hex(0xe07b1f), Color::Hex(0xa89f8f)}};
  return settings;
}

Color SculptureColorSettings::PartColor(int readyCount) const {
  if (partColors.empty()) return Color::gray();
  return partColors[static_cast<size_t>(std::max(readyCount, 0)) % partColors.size()];
}

Color SculptureColorSettings::HitColor(const std::vector<Color>& colors, int readyCount) {
  if (colors.empty()) return Color::white();
  return colors[static_cast<size_t>(std::clamp(readyCount, 0, static_cast<int>(colors.size()) - 1))];
}

}  // namespace spire
