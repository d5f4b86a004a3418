#pragma once
// Small vector and colour helpers: flattening, component-wise product, replacing or adding components.
#include <optional>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace spire::VectorExtensions {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using Component = std::optional<float>;

// (v.x, 0, v.z).
inline Vector3 xz(Vector3 v) { return {v.x, 0.0f, v.z}; }
// (v.x, v.z).
inline Vector2 xzVector2(Vector3 v) { return {v.x, v.z}; }
inline Vector3 ComponentMult(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// The vector with each given component replaced.
inline Vector2 Change(Vector2 v, Component x = {}, Component y = {}) { return {x.value_or(v.x), y.value_or(v.y)}; }
inline Vector3 Change(Vector3 v, Component x = {}, Component y = {}, Component z = {}) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}
inline Vector4 Change(Vector4 v, Component x = {}, Component y = {}, Component z = {}, Component w = {}) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z), w.value_or(v.w)};
}

// The vector with each given value added to its component.
inline Vector2 Add(Vector2 v, Component x = {}, Component y = {}) { return {v.x + x.value_or(0), v.y + y.value_or(0)}; }
inline Vector3 Add(Vector3 v, Component x = {}, Component y = {}, Component z = {}) {
  return {v.x + x.value_or(0), v.y + y.value_or(0), v.z + z.value_or(0)};
}
inline Vector4 Add(Vector4 v, Component x = {}, Component y = {}, Component z = {}, Component w = {}) {
  return {v.x + x.value_or(0), v.y + y.value_or(0), v.z + z.value_or(0), v.w + w.value_or(0)};
}

}  // namespace spire::VectorExtensions

namespace spire::ColorExtensions {

// The colour with each given channel replaced.
inline engine::Color Change(engine::Color c, std::optional<float> r = {}, std::optional<float> g = {},
                            std::optional<float> b = {}, std::optional<float> a = {}) {
  return {r.value_or(c.r), g.value_or(c.g), b.value_or(c.b), a.value_or(c.a)};
}

}  // namespace spire::ColorExtensions
