#pragma once
// The root of an interface tree: laid out at the reference resolution and scaled to the screen so the
// whole reference box stays visible (a portrait layout keeps its width on a narrow window and its height on
// a wide one). A nested canvas with overrideSorting draws (and takes touches) at its own sort order.
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace engine {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  int sortingOrder = 0;
  bool overrideSorting = false;  // only for nested canvases; a root canvas always sorts by its own order

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas box in canvas units (it covers the screen).
  Vector2 canvasSize() const;
  bool isRootCanvas() const;
  // The root canvas above (this one when it is a root).
  Canvas* rootCanvas() const;
  // Sort order used for drawing and hit tests.
  int effectiveSortingOrder() const;
  // Whether this canvas starts a drawing layer of its own.
  bool isSortingRoot() const { return isRootCanvas() || overrideSorting; }

  // Every enabled canvas, root or nested, in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();
};

}  // namespace engine
