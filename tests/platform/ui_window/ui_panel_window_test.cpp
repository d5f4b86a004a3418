// Draws a sample interface panel in a real window and writes a screenshot (needs a display; run under
// xvfb-run). Skipped when no display is available.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui.h"
#include "platform/window/window.h"
#include "support/headless_scene.h"

using namespace engine;

namespace {

// Both anchors share one point, so size is the box's real size and position its shift from that
// point of the parent.
RectTransform* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position = {}) {
  auto* rt = GameObject::Create(name, &parent->transform())->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return rt;
}

Image* Panel(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position, Color color,
             float radius = 0) {
  auto* image = Box(name, parent, anchor, size, position)->gameObject().AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

// The text is taken by value and moved into the component. The component is returned so that
// callers can set a colour or style in the same statement.
Text* Label(const char* name, GameObject* parent, std::string text, float size, Vector2 anchor, Vector2 box,
            Vector2 position = {}, TextAnchor align = TextAnchor::MiddleCenter) {
  auto* t = Box(name, parent, anchor, box, position)->gameObject().AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->alignment = align;
  return t;
}

// White ring with soft edges, alpha outside transparent.
TexturePtr RingSprite() {
  const int n = 128;
  // Starts out white at zero alpha, so that filtering at the edges blends towards white and not
  // towards black.
  auto t = std::make_shared<Texture>(n, n, Color{1, 1, 1, 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Distance of the pixel's centre from the middle, as a share of the half width: 0 in the
      // middle, 1 at the sides and about 1.4 in the corners.
      float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
      // The smaller ramp wins: the first fades the outer edge, the second the inner one at 0.72.
      // At 0.86 both give 5.6, clamped to 1; at 0.99 the outer ramp gives 0.4; beyond 1 the result
      // is negative and becomes 0.
      float a = std::clamp(std::min((1.0f - d) * 40.0f, (d - 0.72f) * 40.0f), 0.0f, 1.0f);
      t->SetPixel(x, y, {1, 1, 1, a});
    }
  // Keeps sampling at one border from picking up pixels of the opposite one.
  t->Wrap = TextureWrap::Clamp;
  return t;
}

void BuildPanel() {
  auto* canvas = GameObject::Create("DemoCanvas");
  canvas->AddComponent<Canvas>();
  auto* shade = Panel("Shade", canvas, {0.5f, 0.5f}, {}, {}, {0.55f, 0.8f, 0.95f, 1});
  // The shade gets no size of its own because stretching ties it to the canvas.
  shade->rectTransform()->Stretch();
  auto* panel = Panel("LevelUpPanel", canvas, {0.5f, 0.5f}, {900, 1400}, {0, 40}, {1, 1, 1, 0.95f}, 60);
  GameObject* p = &panel->gameObject();

  auto* title = Label("Title", p, "<color=#FF7A00>关卡 3</color> Level Up!", 88, {0.5f, 1}, {860, 140}, {0, -110});
  title->bold = true;
  title->color = {0.15f, 0.2f, 0.3f, 1};
  Label("Subtitle", p, "继续游戏，获得 <b>120</b> 金币 · Coins x3", 48, {0.5f, 1}, {860, 80}, {0, -210})->color = {
      0.3f, 0.35f, 0.45f, 1};

  // Radial gauge: a ring sprite, grey behind and filled in front.
  TexturePtr ring = RingSprite();
  // Back, gauge and text share one anchor, so they stay centred on each other. The grey ring is
  // created first so that the coloured one covers it.
  auto* back = Panel("GaugeBack", p, {0.5f, 0.62f}, {420, 420}, {}, {0.85f, 0.88f, 0.92f, 1});
  back->sprite = ring;
  auto* gauge = Panel("Gauge", p, {0.5f, 0.62f}, {420, 420}, {}, {0.1f, 0.75f, 0.7f, 1});
  gauge->sprite = ring;
  gauge->type = ImageType::Filled;
  gauge->fillMethod = FillMethod::Radial360;
  // The "68%" label is fixed text, so the two have to be changed together.
  gauge->fillAmount = 0.68f;
  Label("GaugeText", p, "68%", 80, {0.5f, 0.62f}, {300, 120})->color = {0.1f, 0.5f, 0.5f, 1};

  // Slider: track, fill and handle.
  auto* track = Panel("VolumeSlider", p, {0.5f, 0.33f}, {700, 36}, {0, 0}, {0.85f, 0.88f, 0.92f, 1}, 18);
  auto* fill = Panel("Fill", &track->gameObject(), {0, 0}, {}, {}, {0.2f, 0.55f, 0.95f, 1}, 18);
  fill->rectTransform()->Stretch();
  // A radius of half the side turns the 80-unit square into a disc; the knob below does the same
  // with 84 and 42.
  auto* handle = Panel("Handle", &track->gameObject(), {0, 0.5f}, {80, 80}, {}, {0.1f, 0.35f, 0.8f, 1}, 40);
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  // Set after the fill and handle are assigned, so the slider already has both when the value
  // arrives.
  slider->SetValueWithoutNotify(0.6f);
  Label("SliderCaption", p, "音量 Volume", 44, {0.5f, 0.33f}, {700, 60}, {0, 70}, TextAnchor::MiddleLeft)->color = {
      0.3f, 0.35f, 0.45f, 1};

  // Toggle: a rounded switch with a knob shown while on.
  auto* toggleBack = Panel("SoundToggle", p, {0.25f, 0.2f}, {200, 100}, {}, {0.3f, 0.8f, 0.45f, 1}, 50);
  // The anchor at 0.75 puts the knob 150 units along the 200-unit switch, in its right half.
  auto* knob = Panel("Knob", &toggleBack->gameObject(), {0.75f, 0.5f}, {84, 84}, {}, {1, 1, 1, 1}, 42);
  auto* toggle = toggleBack->gameObject().AddComponent<Toggle>();
  toggle->graphic = knob;
  Label("ToggleCaption", p, "音效 Sound", 48, {0.66f, 0.2f}, {400, 100}, {}, TextAnchor::MiddleLeft)->color = {
      0.15f, 0.2f, 0.3f, 1};

  // A radius of half the height gives the button fully round ends.
  auto* next = Panel("NextButton", p, {0.5f, 0.07f}, {600, 150}, {}, {1, 0.55f, 0.1f, 1}, 75);
  next->gameObject().AddComponent<Button>();
  auto* caption = Label("Caption", &next->gameObject(), "继续 Continue", 64, {0.5f, 0.5f}, {600, 150});
  caption->enableVertexGradient = true;
  caption->gradientTop = {1, 1, 1, 1};
  caption->gradientBottom = {1, 0.9f, 0.6f, 1};
  caption->bold = true;
}

class UIPanelWindow : public testing_support::HeadlessScene {};

TEST_F(UIPanelWindow, DrawsLatinAndChineseTextRadialFillSliderAndToggle) {
  WindowOptions options;
  std::string error;
  // Leaves before any file or renderer is touched, so a machine without a display reports a skip
  // and not a failure.
  if (!Window::Open(options, &error)) GTEST_SKIP() << "no display: " << error;
  auto dir = std::filesystem::temp_directory_path() / "spiredash_ui_panel";
  // Clears the pictures of an earlier run, so the check for the file cannot be met by an old one.
  // It does nothing if the folder is not there.
  std::filesystem::remove_all(dir);
  RenderOptions render;
  render.screenshotDir = dir.string();
  // Comes after the window is open, since the renderer draws into it.
  ASSERT_TRUE(Renderer::Install(render, &error)) << error;
  UI::Install();
  BuildPanel();
  for (int i = 0; i < 3; ++i) {
    Window::PumpEvents();
    // Asked for before the third step, so that frame is the one captured. The two before it give
    // the texts time to get their glyphs, which arrive a frame after a text first needs them.
    if (i == 2) Renderer::RequestScreenshot();
    PlayerLoop::Step(1.0f / 60.0f);
    Window::SwapBuffers();
  }
  EXPECT_FALSE(Renderer::lastScreenshot().empty());
  EXPECT_TRUE(std::filesystem::exists(Renderer::lastScreenshot()));
  // Clicks by object path, with no screen position, and has to come before UI is uninstalled.
  EXPECT_TRUE(UI::Click("LevelUpPanel/SoundToggle"));
  // The test judges no pixels, so the path is printed for someone to open the picture.
  std::printf("screenshot: %s\n", Renderer::lastScreenshot().c_str());
  // Undone in reverse order: the interface goes first, then the window it was drawn in.
  UI::Uninstall();
  Window::Close();
}

}  // namespace
