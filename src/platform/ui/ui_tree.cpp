/*
 * Flattens the interface tree into drawing lists: each enabled canvas that sorts on its own
 * becomes a layer, filled by a depth-first walk and then sorted by order. Group alpha, touch
 * blocking and clipping travel down the walk by value, so what one subtree changes cannot leak to
 * its siblings. The layers live in a file-wide pool that outlasts the call, so the next Build
 * overwrites what the previous one returned, and two calls must not overlap.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <memory>

#include "platform/scene/component_cast.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"

namespace engine {

namespace {

struct GroupState {
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
  int clipDepth = 0;
};

// Held by pointer so that a growing pool does not move the layers that g_layers already points to.
std::vector<std::unique_ptr<UILayer>> g_pool;
std::vector<UILayer*> g_layers;

void Apply(const CanvasGroup& group, GroupState& s) {
  // The reset comes before the group's own values are applied. Under a parent alpha of 0.5, a
  // group of 0.5 gives 0.25, or 0.5 if it ignores its parents. Clipping is left alone either way.
  if (group.ignoreParentGroups) {
    s.alpha = 1;
    s.blocks = true;
  }
  s.alpha *= group.alpha;
  s.blocks = s.blocks && group.blocksRaycasts;
}

// The groups above a nested canvas still apply to it.
GroupState InheritedState(const Canvas& canvas) {
  static std::vector<const CanvasGroup*> groups;
  groups.clear();
  for (Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
      groups.push_back(g);
      // Groups further up would be wiped by this one's reset, so the climb can stop here.
      if (g->ignoreParentGroups) break;
    }
  GroupState s;
  // Collected from the inside out, applied from the outside in, which is the order Visit meets
  // them.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) Apply(**it, s);
  return s;
}

// Whether the box is the viewport of a scroll view on the object or its parent.
bool IsViewport(const GameObject& obj, const RectTransform* rt) {
  const Transform* parent = obj.transform().parent();
  for (ScrollRect* sr : ScrollRect::enabledScrollRects()) {
    const GameObject& owner = sr->gameObject();
    if ((&owner == &obj || (parent && &owner == &parent->gameObject())) && sr->viewRect() == rt) return true;
  }
  return false;
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Boxes that do not meet give a zero size instead of a negative one: x spans 0 to 10 and 20 to
  // 25 yield x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What one pass needs to know about the whole tree; the searches it spares are most of the pass's cost.
struct PassInfo {
  bool anyGroups = false;         // some canvas group exists
  bool anyNestedLayers = false;   // some nested canvas draws at its own sort order
};

// The order of steps sets the result: the object's own group affects its own graphics, those
// graphics are listed before the children and so lie beneath them, and a viewport's clip starts
// only after its own graphics are listed.
void Visit(GameObject& obj, const RectTransform* rt, const Rect& rect, const Affine2D& map, GroupState state,
           const PassInfo& info, UILayer& layer) {
  if (info.anyGroups)
    if (auto* group = obj.GetComponent<CanvasGroup>(); group && group->enabled()) Apply(*group, state);
  for (auto& c : obj.components()) {
    auto* g = ComponentCast::To<Graphic>(c.get());
    if (!g || !g->enabled()) continue;
    layer.elements.push_back({g, rect, map, state.alpha, state.blocks, state.clipped, state.clip, state.clipDepth});
  }
  if (rt && IsViewport(obj, rt)) {
    // The map may rotate the box, so the clip is the upright rectangle around all four mapped
    // corners. A 100 by 100 viewport turned by 45 degrees clips to about 141 by 141.
    Vector2 c[4] = {map.Apply(rect.min()), map.Apply({rect.x, rect.y + rect.height}), map.Apply(rect.max()),
                    map.Apply({rect.x + rect.width, rect.y})};
    Rect box{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}), 0, 0};
    box.width = std::max({c[0].x, c[1].x, c[2].x, c[3].x}) - box.x;
    box.height = std::max({c[0].y, c[1].y, c[2].y, c[3].y}) - box.y;
    state.clip = state.clipped ? Intersect(state.clip, box) : box;
    state.clipped = true;
    ++state.clipDepth;
  }
  for (Transform* child : obj.transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.isDestroyed()) continue;
    // Such a canvas gets its own layer from Build; walking into it here would list its elements
    // twice. A disabled canvas stays part of this layer.
    if (info.anyNestedLayers)
      if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas->enabled() && canvas->isSortingRoot()) continue;
    if (auto* childRt = go.GetComponent<RectTransform>()) {
      Rect r;
      Affine2D m;
      childRt->Compute(rect, map, r, m);
      Visit(go, childRt, r, m, state, info, layer);
    } else {
      Visit(go, nullptr, rect, map, state, info, layer);  // a plain object passes its parent's box on
    }
  }
}

}  // namespace

const std::vector<UILayer*>& UITree::Build() {
  g_layers.clear();
  const auto& canvases = Canvas::enabledCanvases();
  PassInfo info;
  info.anyGroups = CanvasGroup::count() > 0;
  for (Canvas* canvas : canvases)
    info.anyNestedLayers = info.anyNestedLayers || (canvas->overrideSorting && !canvas->isRootCanvas());
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->isActiveAndEnabled() || !canvas->isSortingRoot()) continue;
    auto* rt = canvas->GetComponent<RectTransform>();
    if (!rt) continue;
    if (g_layers.size() == g_pool.size()) g_pool.push_back(std::make_unique<UILayer>());
    // The slot may hold data from an earlier call, so every field is set again below; clearing the
    // elements keeps their capacity.
    UILayer& layer = *g_pool[g_layers.size()];
    layer.canvas = canvas;
    layer.sortingOrder = canvas->effectiveSortingOrder();
    layer.sequence = static_cast<int>(i);
    layer.scale = canvas->scaleFactor();
    layer.elements.clear();
    Rect parent, rect;
    Affine2D parentMap, map;
    rt->ParentFrame(parent, parentMap);
    rt->Compute(parent, parentMap, rect, map);
    GroupState inherited = canvas->isRootCanvas() ? GroupState{} : InheritedState(*canvas);
    Visit(canvas->gameObject(), rt, rect, map, inherited, info, layer);
    g_layers.push_back(&layer);
  }
  // The sequence makes the key unique, so a plain sort is stable (and needs no buffer).
  std::sort(g_layers.begin(), g_layers.end(), [](const UILayer* a, const UILayer* b) {
    // With orders 5, 0, 5 at sequences 0, 1, 2, the layers come out as sequences 1, 0, 2.
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->sequence < b->sequence;
  });
  return g_layers;
}

}  // namespace engine
