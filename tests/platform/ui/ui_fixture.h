/*
 * Gives interface tests a fresh scene with input and UI installed and a 540 x 960 window. The Make
 * helpers create objects below a given parent and return the component that a test is likely to
 * adjust next. Screen size is global, so SetScreen affects canvases that already exist as well as
 * later ones. Tap runs frames itself, so whatever else the scene does per frame also advances.
 */
#pragma once
// Builds small interface trees on a headless canvas and taps them through Input.
#include "support/headless_scene.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"

namespace testing_support {

class UIScene : public HeadlessScene {
 protected:
  void SetUp() override {
    // The base scene comes first, and Input is reset before it is installed so that nothing held
    // down by an earlier test carries over.
    HeadlessScene::SetUp();
    engine::Input::Reset();
    engine::Input::Install();
    engine::UI::Install();
    SetScreen(540, 960);
  }
  void TearDown() override {
    engine::Input::Reset();
    HeadlessScene::TearDown();
  }
  static void SetScreen(int w, int h) {
    engine::Screen::width = w;
    engine::Screen::height = h;
  }
  static engine::GameObject* MakeCanvas(const char* name, int order = 0) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Canvas>()->sortingOrder = order;
    return go;
  }
  // A box with its anchors at `anchor`, `size` canvas units, pivot in the middle.
  static engine::RectTransform* MakeBox(const char* name, engine::GameObject* parent, engine::Vector2 anchor = {0.5f, 0.5f},
                                        engine::Vector2 size = {200, 100}, engine::Vector2 position = {}) {
    auto* go = engine::GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the box's full size and does not depend on the
    // parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }
  static engine::Image* MakeImage(const char* name, engine::GameObject* parent, engine::Vector2 anchor = {0.5f, 0.5f},
                                  engine::Vector2 size = {200, 100}, engine::Vector2 position = {}) {
    return MakeBox(name, parent, anchor, size, position)->gameObject().AddComponent<engine::Image>();
  }
  static engine::GameObject* FullScreenImage(const char* name, engine::GameObject* parent) {
    auto* image = MakeImage(name, parent);
    image->rectTransform()->Stretch();
    return &image->gameObject();
  }
  // Screen pixels of a canvas point at the current screen size.
  static engine::Vector2 CenterOf(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->screenRect().center();
  }
  // Press, move and release each get their own frame, so handlers see them one after another.
  // Different points for down and up make it a drag.
  static void Tap(engine::Vector2 down, engine::Vector2 up) {
    engine::Input::FeedPointerButton(0, true, down);
    Step();
    engine::Input::FeedPointerMove(up);
    Step();
    engine::Input::FeedPointerButton(0, false, up);
    Step();
  }
  static void Tap(engine::Vector2 at) { Tap(at, at); }
};

}  // namespace testing_support
