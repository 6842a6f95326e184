#pragma once
// 4x4 matrices, column-major (m[column][row]) so they upload to the GPU as they are.
#include "platform/core/quat.h"

namespace platform {

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Mat4 Identity() { return {}; }
  [[nodiscard]] static Mat4 Translate(const Vec3& t);
  [[nodiscard]] static Mat4 Rotate(const Quat& q);
  [[nodiscard]] static Mat4 Scale(const Vec3& s);
  [[nodiscard]] static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
  // OpenGL-style projection (clip z in -w..w) for a view space that looks down -Z.
  [[nodiscard]] static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  [[nodiscard]] static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  [[nodiscard]] Mat4 operator*(const Mat4& o) const;
  [[nodiscard]] Vec4 operator*(const Vec4& v) const;
  [[nodiscard]] Vec3 MultiplyPoint(const Vec3& p) const;   // with perspective divide
  [[nodiscard]] Vec3 MultiplyPoint3x4(const Vec3& p) const;
  [[nodiscard]] Vec3 MultiplyVector(const Vec3& v) const;
  [[nodiscard]] Mat4 Inverse() const;
  [[nodiscard]] Vec3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
  [[nodiscard]] const float* Data() const { return &m[0][0]; }
};

}  // namespace platform
