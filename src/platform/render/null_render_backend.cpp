#include "platform/render/render_backend.h"

namespace engine {

namespace {
// Headless runs: nothing to draw. Particles, trails and text still update in their components.
class NullBackend final : public RenderBackend {
 public:
  bool headless() const override { return true; }
  void DrawScene(int, int, RenderStats&) override {}
  bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
};
}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
