#pragma once
// What a render back end provides to the renderer (internal to platform/render).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool headless() const = 0;
  // Draws the scene's renderers into a drawable of the given size; adds to `stats`.
  virtual void DrawScene(int width, int height, RenderStats& stats) = 0;
  // Reads the finished frame as RGBA rows, top row first. False when there is nothing to read.
  virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;
};

std::unique_ptr<RenderBackend> CreateNullBackend();
// Null with a reason when the GL context is unusable.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string* error);

}  // namespace engine
