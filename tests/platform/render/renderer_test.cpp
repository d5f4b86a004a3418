// The render phase without a window, materials and per-object overrides, and 3D text layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/font_atlas.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "support/headless_scene.h"

using namespace engine;

namespace {
// Runs the renderer with its null backend and checks overlays, material sharing and text layout
// without a window. Overlay tests install the renderer, register callbacks and count the calls
// made as frames are stepped. The material and text tests skip installation and work on components
// directly. The renderer is reached through static calls, so the fixture uninstalls it after each
// test, before the scene is torn down, even where it was never installed.
class RendererHeadless : public testing_support::HeadlessScene {
 protected:
  void TearDown() override {
    Renderer::Uninstall();
    HeadlessScene::TearDown();
  }
};
}  // namespace

TEST_F(RendererHeadless, NullBackendRunsOverlaysEveryFrameAndWritesNoScreenshots) {
  RenderOptions options;
  options.screenshotDir = testing::TempDir() + "render_shots";
  // Automatic capture on each frame and the explicit request below are both active, so the zero
  // count covers both ways of asking.
  options.screenshotEvery = 1;
  ASSERT_TRUE(Renderer::Install(options));
  EXPECT_TRUE(Renderer::isHeadless());
  std::vector<std::pair<int, int>> calls;
  int id = Renderer::AddOverlay([&calls](int w, int h) { calls.emplace_back(w, h); });
  Renderer::RequestScreenshot();
  Step(3);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_pair(Screen::width, Screen::height));
  EXPECT_EQ(Renderer::stats().screenshots, 0);  // nothing to read back headless
  EXPECT_TRUE(Renderer::lastScreenshot().empty());
  Renderer::RemoveOverlay(id);
  Step();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(RendererHeadless, AnOverlayMayRemoveItselfAndAddOthersWhileDrawing) {
  ASSERT_TRUE(Renderer::Install(RenderOptions{}));
  std::vector<std::string> drawn;
  std::vector<uint64_t> added;
  // Declared before the callback because the callback captures it by reference; the id is filled
  // in when AddOverlay returns, before any frame draws.
  uint64_t self = 0;
  std::string name(64, 'o');  // long enough to live on the heap with the overlay's captures
  self = Renderer::AddOverlay([&, name](int, int) {
    // The callback goes on using its captures after this, and name is held by copy inside it.
    // Removal must therefore not destroy the callable until the call has returned.
    Renderer::RemoveOverlay(self);
    // Enough new overlays to move the list's storage while this one is still drawing.
    for (int i = 0; i < 64; ++i)
      added.push_back(Renderer::AddOverlay([&drawn](int, int) { drawn.push_back("added"); }));
    drawn.push_back(name);
  });
  uint64_t later = Renderer::AddOverlay([&drawn](int, int) { drawn.push_back("later"); });
  Step(2);
  // These callbacks hold a reference to the local list, so they are removed before it goes away.
  for (uint64_t id : added) Renderer::RemoveOverlay(id);
  Renderer::RemoveOverlay(later);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), name), 1);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "later"), 2);  // not skipped when the first one left
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "added"), 64);  // from the frame after they were added
}

TEST_F(RendererHeadless, MaterialCopiesAndOverridesLeaveSharedMaterialsAlone) {
  auto shared = Material::Create(ShaderKind::Lit, Color::red());
  shared->SetMainTexture(Texture::Stripes({Color::white(), Color::blue()}));
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(PrimitiveMesh::Box(), shared);
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(PrimitiveMesh::Box(), shared);
  // Asking for material() gives this renderer its own copy, so the colour and scale set here don't
  // reach the shared material or the other box.
  a->material()->SetColor(Color::green());
  a->material()->SetMainTextureScale({1, 6});
  EXPECT_EQ(shared->color(), Color::red());
  EXPECT_EQ(shared->mainTextureScale(), Vector2(1, 1));
  EXPECT_EQ(a->material()->mainTexture(), shared->mainTexture());  // a copy keeps the texture
  EXPECT_EQ(b->sharedMaterial(), shared);

  // A property block overrides values for one renderer without copying its material, so the shared
  // one must not gain the property.
  MaterialProperties block;
  block.SetColor("_DepthGradientDeep", Color::blue());
  b->SetPropertyBlock(block);
  EXPECT_TRUE(b->propertyBlock().HasProperty("_DepthGradientDeep"));
  EXPECT_FALSE(shared->HasProperty("_DepthGradientDeep"));
  EXPECT_EQ(PropertyToID("_DepthGradientDeep"), ShaderProperty::DepthGradientDeep);
  EXPECT_TRUE(Material(ShaderKind::RadialArc).HasProperty("_Arc2"));
  EXPECT_TRUE(Material(ShaderKind::Particle).HasProperty("_RimColor"));
}

TEST_F(RendererHeadless, TextMeshLaysOutOneQuadPerVisibleGlyphAroundItsAnchor) {
  FontAtlas& font = FontAtlas::Default();
  ASSERT_TRUE(font.loaded()) << "the CJK font is missing";
  auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
  text->SetText("x1.2 加载");
  text->LineHeight = 1.0f;
  const Mesh& centred = *text->BuildMesh(font);
  // The characters x, 1, ., 2 and the two CJK ones make six quads of four vertices, 24 in all.
  EXPECT_EQ(centred.Vertices.size(), 6u * 4);  // the space has no quad
  Bounds b = centred.CalculateBounds();
  EXPECT_NEAR(b.center().x, 0.0f, 0.1f);
  text->Anchor = TextAnchor::LowerLeft;
  Bounds lowerLeft = text->BuildMesh(font)->CalculateBounds();
  EXPECT_GE(lowerLeft.min.x, -0.05f);
  EXPECT_GE(lowerLeft.min.y, -0.05f);
  text->SetText("ab\nc");
  EXPECT_GT(text->BuildMesh(font)->CalculateBounds().size().y, 1.2f);  // two lines
  // 0xFF can't start a UTF-8 sequence, so it becomes U+FFFD and decoding resumes at the next byte.
  // E5 8A A0 then gives 0x5000 + 0x280 + 0x20 = 0x52A0.
  EXPECT_EQ(FontAtlas::DecodeUtf8("a\xff\xe5\x8a\xa0"), (std::vector<uint32_t>{'a', 0xFFFD, 0x52A0}));
}
