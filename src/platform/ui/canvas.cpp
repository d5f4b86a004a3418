/*
 * Registers enabled canvases and answers questions of scale, size and sort order by walking up the
 * parent chain on each call. Scale and size come from the outermost canvas, so nested canvases
 * share its units.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/enabled_instances.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  const auto& list = enabledCanvases();
  if (std::find(list.begin(), list.end(), this) == list.end()) EnabledInstances<Canvas>::Add(this);
}

void Canvas::OnDisable() { EnabledInstances<Canvas>::Remove(this); }

const std::vector<Canvas*>& Canvas::enabledCanvases() { return EnabledInstances<Canvas>::All(); }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  Vector2 ref = root->referenceResolution;
  // A reference with no extent means no scaling; it must not reach the divisions below.
  if (ref.x <= 0 || ref.y <= 0) return 1;
  // The smaller ratio keeps the whole reference box on screen.
  return std::max(1e-4f, std::min(Screen::width / ref.x, Screen::height / ref.y));
}

// A 540x1920 screen with the default reference gives min(0.5, 1) = 0.5, hence a box of 1080x3840
// units.
Vector2 Canvas::canvasSize() const {
  float s = scaleFactor();
  return {Screen::width / s, Screen::height / s};
}

bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

int Canvas::effectiveSortingOrder() const {
  // A nested canvas without overrideSorting takes the order of the nearest sorting root above it.
  for (const Canvas* c = this; c;) {
    if (c->isSortingRoot()) return c->sortingOrder;
    Transform* p = c->transform().parent();
    c = p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
  }
  return 0;
}

}  // namespace engine
