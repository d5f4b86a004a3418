// Frame cost of the interface: layout, the element pass, painting the draw list and one hit test, for a
// screen of about the size of the race HUD with a result panel (no GL: the painter's CPU work only); and
// what a headless frame pays for the same screen (layout and the pointer-over-interface question).
#include <benchmark/benchmark.h>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/vertical_layout_group.h"

using namespace engine;

namespace {

// Adds its objects to the current scene and keeps no handle to them, so callers shut the scene
// down before and after. A second call without that would stack two screens and change the
// measured cost.
void BuildScreen() {
  auto* canvas = GameObject::Create("HUD");
  canvas->AddComponent<Canvas>();
  auto* list = GameObject::Create("Leaderboard", &canvas->transform());
  // Tall enough for the whole list: 20 rows of 50 plus 19 gaps of 10 make 1190 of the 1200 units.
  list->AddComponent<RectTransform>()->sizeDelta = {900, 1200};
  list->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  for (int i = 0; i < 20; ++i) {
    auto* row = GameObject::Create("Row", &list->transform());
    row->AddComponent<RectTransform>()->sizeDelta = {900, 50};
    row->AddComponent<Image>()->cornerRadius = 20;
    auto* label = GameObject::Create("Name", &row->transform());
    label->AddComponent<RectTransform>()->Stretch();
    // Mixes colour markup, digits, Chinese and Latin letters in one string, so parsing and glyph
    // lookup are part of the cost.
    label->AddComponent<Text>()->text = "<color=#FF7A00>" + std::to_string(i + 1) + "</color> 玩家 Player";
  }
  auto* gauge = GameObject::Create("Gauge", &canvas->transform());
  gauge->AddComponent<RectTransform>()->sizeDelta = {300, 300};
  auto* fill = gauge->AddComponent<Image>();
  fill->type = ImageType::Filled;
  // A partial fill, so the gauge is neither empty nor a full image.
  fill->fillAmount = 0.4f;
  auto* next = GameObject::Create("NextButton", &canvas->transform());
  next->AddComponent<RectTransform>()->sizeDelta = {600, 150};
  next->AddComponent<Image>();
  next->AddComponent<Button>();
}

void BM_InterfaceFrame(benchmark::State& state) {
  // Clears whatever an earlier benchmark left in the scene, since leftover canvases would be laid
  // out and painted too.
  SceneManager::Shutdown();
  Screen::width = 540;
  Screen::height = 960;
  BuildScreen();
  // Made once outside the loop, so its construction is not timed; Begin starts each frame on the
  // same painter.
  UIPainter painter;
  for (auto _ : state) {
    // Layout runs first because the element pass and the hit test both work from the rectangles it
    // leaves.
    UI::UpdateLayout();
    const auto& layers = UITree::Build();
    // front() needs at least one layer, which the canvas from BuildScreen provides. Its scale is
    // used for every layer painted in this frame.
    painter.Begin(Screen::width, Screen::height, layers.front()->scale);
    for (UILayer* layer : layers)
      for (UIElement& e : layer->elements) e.graphic->Paint(painter, e.rect, e.toCanvas, e.alpha);
    benchmark::DoNotOptimize(UI::Raycast({270, 100}));
    benchmark::DoNotOptimize(painter.vertexCount());
  }
  SceneManager::Shutdown();
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessInterfaceFrame(benchmark::State& state) {
  SceneManager::Shutdown();
  Screen::width = 540;
  Screen::height = 960;
  BuildScreen();
  Input::pointerOverUIHook = [](Vector2 screen) { return UI::IsPointerOver(screen); };
  // One press at the middle of the 540 by 960 screen, fed before BeginFrame and outside the timed
  // loop. The iterations then repeat only the layout and the question about that pointer.
  Input::FeedPointerButton(0, true, {270, 480});
  Input::BeginFrame();
  for (auto _ : state) {
    UI::UpdateLayout();
    benchmark::DoNotOptimize(Input::IsPointerOverUI());
  }
  Input::Reset();
  SceneManager::Shutdown();
}
BENCHMARK(BM_HeadlessInterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
