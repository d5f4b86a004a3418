#pragma once
// Edge offsets of interface boxes, as the layout code reads and writes them.
#include "platform/math/vector.h"

namespace engine {
class RectTransform;
struct Rect;
}  // namespace engine

namespace spire::RectTransformExtensions {

// Set the lower-left offset's x or y to v.
void SetLeft(engine::RectTransform& rt, float v);
void SetBottom(engine::RectTransform& rt, float v);
// Set the upper-right offset's x or y to -v.
void SetRight(engine::RectTransform& rt, float v);
void SetTop(engine::RectTransform& rt, float v);
// The raw offsets (right and top not negated).
float GetLeft(const engine::RectTransform& rt);
float GetBottom(const engine::RectTransform& rt);
float GetRight(const engine::RectTransform& rt);
float GetTop(const engine::RectTransform& rt);
// A rectangle at rt's first corner (bottom-left, canvas space) with rt's size times `scale`.
engine::Rect GetWorldRect(const engine::RectTransform& rt, engine::Vector2 scale);

}  // namespace spire::RectTransformExtensions
