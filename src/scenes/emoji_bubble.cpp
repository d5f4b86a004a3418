#include "scenes/emoji_bubble.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "opponents_and_results/hud/emojicon_tooltip.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"

namespace spire::EmojiBubble {

using engine::Color;
using engine::GameObject;

namespace {

constexpr int Pixels = 96;

// A sprite drawn by a coverage function over the unit square (y up), with a one-pixel soft edge.
engine::TexturePtr Draw(const std::function<Color(float x, float y, float pixel)>& shade) {
  auto texture = std::make_shared<engine::Texture>(Pixels, Pixels, Color(1, 1, 1, 0));
  texture->Wrap = engine::TextureWrap::Clamp;
  const float pixel = 1.0f / Pixels;
  for (int y = 0; y < Pixels; ++y)
    for (int x = 0; x < Pixels; ++x) texture->SetPixel(x, y, shade((x + 0.5f) * pixel, (y + 0.5f) * pixel, pixel));
  texture->MarkChanged();
  return texture;
}

// 1 inside the disc, 0 outside, soft over a pixel.
float Disc(float x, float y, float cx, float cy, float r, float pixel) {
  const float d = std::hypot(x - cx, y - cy) - r;
  return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

Color Over(Color under, Color over, float coverage) {
  const float a = over.a * coverage;
  const float outA = a + under.a * (1 - a);
  if (outA <= 0) return Color(1, 1, 1, 0);
  auto mix = [&](float o, float u) { return (o * a + u * under.a * (1 - a)) / outA; };
  return Color(mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), outA);
}

// The speech bubble: a white round body with a small tail at the bottom right, outlined in ink.
engine::TexturePtr BubbleSprite() {
  const Color ink = Color::Hex(0x16324f);
  return Draw([ink](float x, float y, float pixel) {
    const float outer = std::max(Disc(x, y, 0.5f, 0.56f, 0.42f, pixel), Disc(x, y, 0.8f, 0.12f, 0.08f, pixel));
    const float inner = std::max(Disc(x, y, 0.5f, 0.56f, 0.38f, pixel), Disc(x, y, 0.79f, 0.14f, 0.05f, pixel));
    return Over(Over(Color(1, 1, 1, 0), ink, outer), Color::white(), inner);
  });
}

// A round yellow face with eyes and a mouth bent by `smile` (+1 happy, -1 sad) and, when sad, a tear.
engine::TexturePtr FaceSprite(float smile) {
  const Color skin = Color::Hex(0xffcf3f);
  const Color ink = Color::Hex(0x5a3a12);
  const Color tear = Color::Hex(0x4fb3ff);
  return Draw([=](float x, float y, float pixel) {
    Color c = Over(Color(1, 1, 1, 0), Color::Hex(0xe0a21f), Disc(x, y, 0.5f, 0.5f, 0.46f, pixel));
    c = Over(c, skin, Disc(x, y, 0.5f, 0.5f, 0.42f, pixel));
    c = Over(c, ink, Disc(x, y, 0.35f, 0.6f, 0.06f, pixel));
    c = Over(c, ink, Disc(x, y, 0.65f, 0.6f, 0.06f, pixel));
    // The mouth: a band along a parabola through the face's lower half.
    const float dx = x - 0.5f;
    if (std::fabs(dx) < 0.2f) {
      const float mouthY = 0.3f - smile * (0.04f - dx * dx * 1.0f);
      const float d = std::fabs(y - mouthY) - 0.025f;
      c = Over(c, ink, std::clamp(0.5f - d / pixel, 0.0f, 1.0f));
    }
    if (smile < 0) c = Over(c, tear, Disc(x, y, 0.28f, 0.45f, 0.045f, pixel));
    return c;
  });
}

}  // namespace

EmojiconTooltip* Build() {
  engine::InstantiateScope scope;
  GameObject* root = GameObject::Create("EmojiBubble");
  // Sprites face -z; the race camera looks along +x.
  root->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  GameObject* bgObject = GameObject::Create("MessageBg", &root->transform());
  auto* bg = bgObject->AddComponent<engine::SpriteRenderer>();
  // Drawn once per run: every level builds a bubble.
  static const engine::TexturePtr bubble = BubbleSprite();
  static const engine::TexturePtr happy = FaceSprite(1.0f);
  static const engine::TexturePtr sad = FaceSprite(-1.0f);
  bg->Sprite = bubble;
  bg->Size = {1.9f, 1.9f};
  GameObject* iconObject = GameObject::Create("Icon", &bgObject->transform());
  iconObject->transform().SetLocalPosition({0.0f, 0.11f, -0.01f});
  auto* icon = iconObject->AddComponent<engine::SpriteRenderer>();
  icon->Size = {1.2f, 1.2f};

  EmojiconTooltip::Parts parts;
  parts.messageBg = bg;
  parts.icon = icon;
  parts.emojiGroupContainer = {{EmojiconReactionType::Happy, {happy}}, {EmojiconReactionType::Sad, {sad}}};
  auto* tooltip = root->AddComponent<EmojiconTooltip>();
  tooltip->Configure(std::move(parts));
  return tooltip;
}

}  // namespace spire::EmojiBubble
