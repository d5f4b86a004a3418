#pragma once
// The interface toolkit's entry points: installs itself into the frame (pointer handling before Update,
// drawing as a render overlay), answers Input::IsPointerOverUI, and finds and clicks elements by path.
//
// An element path is the names of the objects from a canvas down, joined by "/": "LevelUpPanel/NextButton"
// (the canvas object's own name may lead: "HUDCanvas/LevelUpPanel/NextButton").
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"

namespace engine {

class GameObject;
class Graphic;

class UI {
 public:
  // Hooks pointer handling (PreUpdate), drawing (Renderer overlay, when a renderer is installed) and
  // Input::pointerOverUIHook. Safe to call again.
  static void Install();
  static void Uninstall();

  // The active element at `path` under any active canvas, or null.
  static GameObject* Find(std::string_view path);
  // Clicks the control at `path` as a tap would: false when no such element exists, it has no
  // interactable button, toggle or input field, or something else on screen catches the tap at its centre.
  static bool Click(std::string_view path);
  // The topmost element catching touches at a screen point (pixels, y from the bottom), or null.
  static Graphic* Raycast(Vector2 screenPosition);
  // All elements catching touches at a point, topmost first.
  static void RaycastAll(Vector2 screenPosition, std::vector<Graphic*>& out);
  static bool IsPointerOver(Vector2 screenPosition);
  // The path of an element, as Find takes it (without the canvas name).
  static std::string PathOf(const GameObject& element);

  // Runs the layout groups and fitters of every active canvas now (done each frame before input and
  // before drawing).
  static void UpdateLayout();
};

}  // namespace engine
