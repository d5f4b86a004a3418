#pragma once
// What a pointer press, drag or click tells the element under it, and the interfaces components implement
// to hear about it (any component of the touched object or of its parents, nearest first).
#include "platform/math/vector.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = -1;
  Vector2 position;       // screen pixels, y from the bottom
  Vector2 pressPosition;
  Vector2 delta;          // since the previous frame, screen pixels
  GameObject* pressed = nullptr;  // the object that took the press
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
