/*
 * Builds, combines and applies 4x4 transforms stored by column: m[c][r] is column c, row r, and
 * vectors stand on the right. In a * b, b therefore acts first, so a chain of projection, view and
 * model is read from right to left. MultiplyPoint suits projections as well, while the other two
 * point and direction methods leave out the divide by w.
 */
#include "platform/math/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  // Each column is one axis, scaled and then rotated, and column 3 holds the translation, so the
  // order is scale, rotate, move. With s.x = 2, no rotation and t.x = 5, a point at x = 1 ends at
  // 7.
  Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
  out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
  out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
  out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
  out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
  return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Left-handed view space (camera looks down +z) mapped to GL clip space.
  Matrix4x4 out;
  // The cotangent of half the vertical angle: 90 degrees gives 1, so a point with y equal to z
  // lands on the top edge. Dividing by aspect, width over height, fits x to the wider side.
  float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  // Every element is cleared, m[3][3] included, because w must come from z alone.
  for (auto& c : out.m) for (float& v : c) v = 0;
  out.m[0][0] = f / aspect;
  out.m[1][1] = f;
  // Together with m[3][2] this maps zNear to -1 and zFar to 1 after the divide. For planes 1 and 3
  // the terms are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3. Equal planes would divide
  // by zero.
  out.m[2][2] = (zFar + zNear) / (zFar - zNear);
  // Copies view z into w, so the later divide makes distant things smaller.
  out.m[2][3] = 1.0f;
  out.m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
  return out;
}

Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 out;
  // Each axis gets a scale and an offset that map its range to -1..1: with l = 0 and r = 200, x =
  // 150 becomes 150 * 0.01 - 1 = 0.5. Only six elements are written, so the default constructor
  // must supply the zeros elsewhere and the 1 in m[3][3]. No range may be empty.
  out.m[0][0] = 2.0f / (r - l);
  out.m[1][1] = 2.0f / (t - b);
  out.m[2][2] = 2.0f / (f - n);
  out.m[3][0] = -(r + l) / (r - l);
  out.m[3][1] = -(t + b) / (t - b);
  out.m[3][2] = -(f + n) / (f - n);
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      // Row r of this matrix times column c of the other. The sum goes to a separate matrix, so
      // neither operand changes while it is still being read.
      for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
      out.m[c][r] = s;
    }
  return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p, 1.0f};
  // After a projection w is rarely 1 and must be divided out; a w of 0 leaves the components
  // undivided.
  float w = r.w != 0.0f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// Right only when the bottom row is 0, 0, 0, 1, as TRS makes it, because w is dropped without a
// divide.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return (*this * Vector4{p, 1.0f}).xyz(); }
// A w of 0 cancels the translation, as a direction needs; scale still applies, so the length can
// change.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return (*this * Vector4{v, 0.0f}).xyz(); }

Matrix4x4 Matrix4x4::inverse() const {
  const float* a = data();
  float inv[16];
  // These are the signed 3x3 cofactors, already placed transposed, so dividing by the determinant
  // finishes the inverse. The formulas hold for row or column storage alike, as long as input and
  // output use the same one.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands the determinant along the first four elements, reusing the cofactors just computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // A determinant this near zero returns a default-constructed matrix and reports nothing to the
  // caller. The limit is absolute, so it depends on scale: a uniform scale of 1e-7 has determinant
  // 1e-21 and takes this path.
  if (std::fabs(det) < 1e-20f) return out;
  float* o = &out.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
  return out;
}

}  // namespace engine
