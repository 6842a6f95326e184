#pragma once
// Unit quaternions for rotations. Euler angles are degrees and are applied Z first, then X, then Y
// (roll, pitch, yaw), so Euler(pitch, yaw, 0) turns a camera the way a player's look does.
#include "platform/core/vec.h"

namespace platform {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  [[nodiscard]] static Quat AngleAxis(float degrees, const Vec3& axis);
  [[nodiscard]] static Quat Euler(float xDeg, float yDeg, float zDeg);
  [[nodiscard]] static Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }
  // Rotation whose forward (+Z) points along `forward` with its up as close to `up` as possible.
  [[nodiscard]] static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
  [[nodiscard]] static Quat FromToRotation(const Vec3& from, const Vec3& to);
  [[nodiscard]] static Quat Slerp(const Quat& a, const Quat& b, float t);
  [[nodiscard]] static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
  [[nodiscard]] static Quat Lerp(const Quat& a, const Quat& b, float t);
  // Turns `from` towards `to` by at most maxDegrees.
  [[nodiscard]] static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
  // Angle between two rotations, degrees, 0..180.
  [[nodiscard]] static float Angle(const Quat& a, const Quat& b);
  [[nodiscard]] static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  [[nodiscard]] static Quat Inverse(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }

  [[nodiscard]] Quat Normalized() const;
  // Euler angles in degrees, each in [0, 360), such that Euler(result) == *this.
  [[nodiscard]] Vec3 EulerAngles() const;

  [[nodiscard]] constexpr Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  [[nodiscard]] Vec3 operator*(const Vec3& v) const;
};

}  // namespace platform
