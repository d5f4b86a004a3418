#pragma once
// Internal to the interface toolkit: draws a painter's finished draw list with OpenGL 3.3 (the window
// build's context must be current).
namespace engine {

class UIPainter;

namespace UIGlRenderer {
void Draw(const UIPainter& painter, int width, int height);
// Frees the GL objects (the context must still be current) or forgets them when it is gone.
void Release();
}  // namespace UIGlRenderer

}  // namespace engine
