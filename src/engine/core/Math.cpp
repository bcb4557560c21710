/*
 * Builds rotation matrices from Euler angles, reads angles back, and multiplies or transposes
 * matrices. ToEuler inverts the products FromEuler writes, so their element layouts must change
 * together; its results pass through NormalizeAngle.
 */
#include "engine/core/Math.h"

namespace engine {

Matrix3 Matrix3::FromEuler(const Vector3& degrees) {
  const float cx = std::cos(degrees.x * kDegToRad), sx = std::sin(degrees.x * kDegToRad);
  const float cy = std::cos(degrees.y * kDegToRad), sy = std::sin(degrees.y * kDegToRad);
  const float cz = std::cos(degrees.z * kDegToRad), sz = std::sin(degrees.z * kDegToRad);
  Matrix3 r;
  r.m[0][0] = cy * cz + sy * sx * sz;
  r.m[0][1] = -cy * sz + sy * sx * cz;
  r.m[0][2] = sy * cx;
  r.m[1][0] = cx * sz;
  r.m[1][1] = cx * cz;
  r.m[1][2] = -sx;
  r.m[2][0] = -sy * cz + cy * sx * sz;
  r.m[2][1] = sy * sz + cy * sx * cz;
  r.m[2][2] = cy * cx;
  return r;
}

// Asin limits x to -90..90 before wrapping, so an x of 120 reads back as 60 with y and z each
// turned by 180.
Vector3 Matrix3::ToEuler() const {
  float sx = -m[1][2];
  // Rounding can push the element just past 1, where asin would return NaN.
  sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
  const float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::fabs(sx) < 0.99999f) {
    // Both elements carry the factor cos x, which is positive here and cancels in atan2.
    z = std::atan2(m[1][0], m[1][1]);
    y = std::atan2(m[0][2], m[2][2]);
  } else {
    // Gimbal lock: z and y turn about the same axis; put it all in y.
    y = std::atan2(-m[2][0], m[0][0]);
  }
  return {NormalizeAngle(x * kRadToDeg), NormalizeAngle(y * kRadToDeg), NormalizeAngle(z * kRadToDeg)};
}

// The right-hand operand acts first on a vector.
Matrix3 Matrix3::operator*(const Matrix3& o) const {
  Matrix3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    }
  }
  return r;
}

Vector3 Matrix3::operator*(const Vector3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix3 Matrix3::Transposed() const {
  Matrix3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.m[i][j] = m[j][i];
    }
  }
  return r;
}

float NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) {
    a += 360.0f;
  }
  // fmod can hand back 360 for values a hair below a multiple of it.
  if (a >= 360.0f) {
    a -= 360.0f;
  }
  // Snap float noise around whole turns so 90° reads as 90°, not 89.99999.
  const float rounded = std::round(a);
  if (std::fabs(a - rounded) < 1e-3f) {
    // 359.9995 rounds to 360, which must become 0 to stay in range.
    a = rounded >= 360.0f ? 0.0f : rounded;
  }
  return a;
}

}  // namespace engine
