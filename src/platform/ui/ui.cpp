#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/player_loop.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_font.h"
#include "platform/ui/ui_gl_renderer.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_tree.h"

namespace engine {

namespace {

// A press travels this far (screen pixels) before it becomes a drag.
constexpr float kDragThreshold = 10.0f;

struct PointerState {
  bool pressing = false;
  bool dragging = false;
  Ref<GameObject> pressed;
  Ref<Component> downHandler, clickHandler, dragHandler;
  Vector2 pressPosition, lastPosition;
};

// One fitter or group to run; deeper ones first, since a group sizes its box from its children's sizes.
struct LayoutStep {
  int depth = 0;
  int sequence = 0;  // keeps the order of unrelated steps fixed
  ContentSizeFitter* fitter = nullptr;
  LayoutGroup* group = nullptr;
};

struct State {
  bool installed = false;
  int inputSystem = 0;
  int layoutSystem = 0;
  uint64_t overlay = 0;
  PointerState pointer;
  UIPainter painter;
  std::vector<Graphic*> hits;
  std::vector<const GameObject*> layoutRoots;
  std::vector<LayoutStep> layoutSteps;
};

State& S() {
  static State s;
  return s;
}

// The nearest enabled component implementing T on `from` or its parents.
template <class T>
Component* FindHandler(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return c.get();
  return nullptr;
}

template <class T>
T* As(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<T*>(c) : nullptr;
}

void ProcessPointer() {
  PointerState& p = S().pointer;
  Vector2 pos = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    Graphic* hit = UI::Raycast(pos);
    // The game asks the same question of the press's frame; one hit test answers both.
    Input::RememberPointerOverUI(pos, hit != nullptr);
    GameObject* obj = hit ? &hit->gameObject() : nullptr;
    p = PointerState{};
    p.pressing = obj != nullptr;
    p.pressed = obj;
    p.downHandler = FindHandler<PointerDownHandler>(obj);
    p.clickHandler = FindHandler<PointerClickHandler>(obj);
    p.dragHandler = FindHandler<DragHandler>(obj);
    p.pressPosition = p.lastPosition = pos;
    if (auto* h = As<PointerDownHandler>(p.downHandler)) h->OnPointerDown({0, pos, pos, {}, obj});
  }
  if (!p.pressing) return;
  PointerEventData data{0, pos, p.pressPosition, pos - p.lastPosition, p.pressed.Get()};
  if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
    if (!p.dragging && (pos - p.pressPosition).magnitude() > kDragThreshold)
      if (auto* h = As<DragHandler>(p.dragHandler)) {
        p.dragging = true;
        h->OnBeginDrag(data);
      }
    if (p.dragging && (data.delta.x != 0 || data.delta.y != 0))
      if (auto* h = As<DragHandler>(p.dragHandler)) h->OnDrag(data);
    p.lastPosition = pos;
  }
  if (Input::GetMouseButtonUp(0)) {
    if (auto* h = As<PointerUpHandler>(p.downHandler)) h->OnPointerUp(data);
    if (p.dragging) {
      if (auto* h = As<DragHandler>(p.dragHandler)) h->OnEndDrag(data);
    } else if (Component* target = p.clickHandler.Get()) {
      // A click needs the release over the same control that took the press.
      Graphic* hit = UI::Raycast(pos);
      if (hit && FindHandler<PointerClickHandler>(&hit->gameObject()) == target)
        if (auto* h = As<PointerClickHandler>(p.clickHandler)) h->OnPointerClick(data);
    }
    p = PointerState{};
  }
}

void DrawOverlay(int width, int height) {
  if (Renderer::isHeadless()) return;
  UIFont::AddMissingGlyphs();
  UI::UpdateLayout();
  const auto& layers = UITree::Build();
  if (layers.empty()) return;
  UIPainter& painter = S().painter;
  painter.Begin(width, height, layers.front()->scale);
  for (UILayer* layer : layers) {
    painter.SetScale(layer->scale);
    for (UIElement& e : layer->elements) {
      if (e.clipped) painter.PushClip(e.clip);
      e.graphic->Paint(painter, e.rect, e.toCanvas, e.alpha);
      if (e.clipped) painter.PopClip();
    }
  }
  UIGlRenderer::Draw(painter, width, height);
}

// How far below a laid-out root canvas the object sits, or -1 when it is under none.
int DepthBelow(const std::vector<const GameObject*>& roots, const GameObject& obj) {
  int depth = 0;
  for (const Transform* t = &obj.transform(); t; t = t->parent(), ++depth)
    if (std::find(roots.begin(), roots.end(), &t->gameObject()) != roots.end()) return depth;
  return -1;
}

void AddLayoutStep(std::vector<LayoutStep>& steps, const std::vector<const GameObject*>& roots, Component& component,
                   ContentSizeFitter* fitter, LayoutGroup* group) {
  int depth = DepthBelow(roots, component.gameObject());
  if (depth >= 0) steps.push_back({depth, static_cast<int>(steps.size()), fitter, group});
}

bool MatchPath(Transform& from, std::string_view path, Transform*& out) {
  Transform* t = from.Find(path);
  if (t && t->gameObject().activeInHierarchy()) {
    out = t;
    return true;
  }
  return false;
}

}  // namespace

void UI::Install() {
  State& s = S();
  // Input::Reset drops the hook, so it is set again on every call.
  Input::pointerOverUIHook = [](Vector2 screen) { return UI::IsPointerOver(screen); };
  if (s.installed) return;
  s.installed = true;
  s.inputSystem = PlayerLoop::AddSystem(LoopPhase::PreUpdate, [] {
    UIFont::AddMissingGlyphs();
    UI::UpdateLayout();
    ProcessPointer();
  });
  s.overlay = Renderer::AddOverlay(DrawOverlay);
}

void UI::Uninstall() {
  State& s = S();
  if (!s.installed) return;
  PlayerLoop::RemoveSystem(s.inputSystem);
  Renderer::RemoveOverlay(s.overlay);
  Input::pointerOverUIHook = nullptr;
  UIGlRenderer::Release();
  s.installed = false;
  s.pointer = PointerState{};
}

void UI::UpdateLayout() {
  const auto& fitters = ContentSizeFitter::enabledFitters();
  const auto& groups = LayoutGroup::enabledGroups();
  if (fitters.empty() && groups.empty()) return;
  State& s = S();
  s.layoutRoots.clear();
  for (Canvas* canvas : Canvas::enabledCanvases())
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) s.layoutRoots.push_back(&canvas->gameObject());
  s.layoutSteps.clear();
  for (ContentSizeFitter* fitter : fitters) AddLayoutStep(s.layoutSteps, s.layoutRoots, *fitter, fitter, nullptr);
  for (LayoutGroup* group : groups) AddLayoutStep(s.layoutSteps, s.layoutRoots, *group, nullptr, group);
  // Children before their parents; on one object the fitter (listed first) before the group. Steps in
  // unrelated subtrees neither read nor move each other's boxes, so their order does not matter.
  std::sort(s.layoutSteps.begin(), s.layoutSteps.end(), [](const LayoutStep& a, const LayoutStep& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
  });
  for (const LayoutStep& step : s.layoutSteps) {
    if (step.fitter) step.fitter->SetLayout();
    if (step.group) step.group->SetLayout();
  }
}

void UI::RaycastAll(Vector2 screen, std::vector<Graphic*>& out) {
  out.clear();
  const auto& layers = UITree::Build();
  for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
    Vector2 p = screen * (1.0f / (*l)->scale);
    for (auto e = (*l)->elements.rbegin(); e != (*l)->elements.rend(); ++e) {
      if (!e->graphic->raycastTarget || !e->blocksRaycasts) continue;
      if (e->clipped && !e->clip.Contains(p)) continue;
      Affine2D inverse;
      if (!e->toCanvas.Inverse(inverse)) continue;
      Vector2 local = inverse.Apply(p);
      if (e->rect.Contains(local) && e->graphic->HitTest(e->rect, local)) out.push_back(e->graphic);
    }
  }
}

Graphic* UI::Raycast(Vector2 screen) {
  auto& hits = S().hits;
  RaycastAll(screen, hits);
  return hits.empty() ? nullptr : hits.front();
}

bool UI::IsPointerOver(Vector2 screen) { return Raycast(screen) != nullptr; }

GameObject* UI::Find(std::string_view path) {
  if (path.empty()) return nullptr;
  for (Canvas* canvas : Canvas::enabledCanvases()) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    Transform& root = canvas->transform();
    Transform* found = nullptr;
    if (MatchPath(root, path, found)) return &found->gameObject();
    // The canvas's own name may lead the path.
    std::string_view name = canvas->gameObject().name();
    if (path.size() > name.size() && path.starts_with(name) && path[name.size()] == '/' &&
        MatchPath(root, path.substr(name.size() + 1), found))
      return &found->gameObject();
  }
  return nullptr;
}

bool UI::Click(std::string_view path) {
  GameObject* obj = Find(path);
  if (!obj) return false;
  // Only controls a tap acts on (buttons, toggles, input fields) can be clicked.
  auto* control = obj->GetComponent<Selectable>();
  if (!control || !dynamic_cast<PointerClickHandler*>(control) || !control->IsInteractable()) return false;
  auto* rt = obj->GetComponent<RectTransform>();
  if (!rt) return false;
  // A tap at the control's centre must reach it, not a shade or panel drawn above it.
  Graphic* hit = Raycast(rt->screenRect().center());
  if (!hit || !hit->transform().IsChildOf(&obj->transform())) return false;
  control->Press();
  return true;
}

std::string UI::PathOf(const GameObject& element) {
  std::string path;
  for (const Transform* t = &element.transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
  }
  return path;
}

}  // namespace engine
