// Once warmed up, a frame of interface work must not allocate: layout, hover tests and painting (the CPU
// side of the window build's drawing). Every heap allocation in this executable is counted.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/counting_allocator.h"
#include "support/headless_scene.h"

namespace {

using namespace engine;

class SteadyInterface : public testing_support::HeadlessScene {};

TEST_F(SteadyInterface, LayoutHoverAndPaintingAllocateNothingPerFrame) {
  // No fixture installs these here, so the test does it before creating any interface object.
  Input::Install();
  UI::Install();
  Screen::width = 540;
  Screen::height = 960;
  auto* canvas = GameObject::Create("HUD");
  canvas->AddComponent<Canvas>();
  auto* list = GameObject::Create("List", &canvas->transform());
  list->AddComponent<RectTransform>()->sizeDelta = {900, 1200};
  list->AddComponent<VerticalLayoutGroup>();
  list->AddComponent<CanvasGroup>()->alpha = 0.8f;
  for (int i = 0; i < 10; ++i) {
    auto* row = GameObject::Create("Row", &list->transform());
    row->AddComponent<RectTransform>()->sizeDelta = {900, 80};
    row->AddComponent<Image>()->cornerRadius = 20;
    row->AddComponent<Button>();
    auto* label = GameObject::Create("Label", &row->transform());
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    // Mixes tags, two scripts and a gradient so that the text path does real work. Building the
    // string allocates, but that happens before counting starts.
    text->text = "<color=#FF7A00>关卡</color> <b>Level</b> " + std::to_string(i);
    text->enableVertexGradient = true;
  }
  auto* ring = GameObject::Create("Ring", &canvas->transform());
  ring->AddComponent<RectTransform>()->sizeDelta = {300, 300};
  auto* fill = ring->AddComponent<Image>();
  fill->type = ImageType::Filled;

  UIPainter painter;
  // Each frame changes something: the ring's fill runs through ten amounts from 0.1 to 0.55 and
  // the pointer climbs one pixel. A cache that only helps an unchanged interface would therefore
  // not pass.
  auto frame = [&](int i) {
    fill->fillAmount = 0.1f + 0.05f * static_cast<float>(i % 10);
    Input::FeedPointerMove({270.0f, 100.0f + static_cast<float>(i)});
    Step();
    (void)Input::IsPointerOverUI();
    const auto& layers = UITree::Build();
    // front() needs at least one layer, which the HUD canvas provides.
    painter.Begin(Screen::width, Screen::height, layers.front()->scale);
    for (UILayer* layer : layers)
      for (UIElement& e : layer->elements) e.graphic->Paint(painter, e.rect, e.toCanvas, e.alpha);
  };
  // Twenty frames go through the ten fill amounts twice. The counted loop starts again at 0 and
  // goes on to 99, so most of its pointer positions are new.
  for (int i = 0; i < 20; ++i) frame(i);  // warm-up: atlas, buffers, caches
  // The count covers all 100 frames together, so a single allocation in any of them fails the
  // test.
  EXPECT_EQ(testing_support::AllocationsDuring([&] {
              for (int i = 0; i < 100; ++i) frame(i);
            }),
            0);
  // Guards against an empty pass: painting nothing would also allocate nothing.
  EXPECT_GT(painter.vertexCount(), 0);
}

}  // namespace
