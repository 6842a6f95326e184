/*
 * Supplies small float vectors that are passed around by value. Vec2 and Vec3 carry arithmetic and
 * geometry, while Vec4 just stores and compares. The named operations return new vectors; the
 * compound assignments change the one they are called on. Degenerate input mostly gets a defined
 * answer, such as a zero vector from normalizing something too short, and callers test for that
 * instead of for NaN.
 */
#pragma once
// Two-, three- and four-component float vectors. World space is left-handed: X right, Y up, Z forward.
#include <cmath>

#include "platform/core/mathf.h"

namespace platform {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked here; Normalized tests the length before it divides.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison by component: results that differ by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root; compare it with a squared limit. (3, 4) gives 25 for a length of 5.
  [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y; }
  [[nodiscard]] Vec2 Normalized() const { float l = Length(); return l > kEpsilon ? *this / l : Vec2{}; }
  [[nodiscard]] static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  [[nodiscard]] static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  [[nodiscard]] static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = Clamp01(t); return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  // 0 is x, 1 is y, and any other index falls through to z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y + z * z; }
  // A zero result means "no direction". Quat::AngleAxis and Quat::LookRotation rely on it: they
  // test for a squared length of exactly 0 and return the identity.
  [[nodiscard]] Vec3 Normalized() const { float l = Length(); return l > 1e-5f ? *this / l : Vec3{}; }

  [[nodiscard]] static constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Zero for parallel inputs. The order matters: Cross(Up, Forward) is (1, 0, 0), which is Right,
  // and swapping the two gives Left.
  [[nodiscard]] static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  [[nodiscard]] static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
  [[nodiscard]] static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
  // Without the clamp, t = 1.5 lands half the distance beyond b.
  [[nodiscard]] static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  [[nodiscard]] static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // Returning target itself means repeated steps end on it exactly, with no overshoot. The zero
    // test guards the division below when maxDelta is negative.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
  }
  // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
  // 0) is a factor of 6 / 4 = 1.5, giving (3, 0, 0).
  [[nodiscard]] static Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    float sq = onNormal.SqrLength();
    return sq < kEpsilon ? Vec3{} : onNormal * (Dot(v, onNormal) / sq);
  }
  // A near-zero normal projects to zero, so v then comes back unchanged.
  [[nodiscard]] static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) { return v - Project(v, normal); }
  // Unsigned angle between two directions, degrees.
  [[nodiscard]] static float Angle(const Vec3& a, const Vec3& b) {
    // The root of the product is both lengths multiplied, for one square root instead of two.
    float d = std::sqrt(a.SqrLength() * b.SqrLength());
    if (d < 1e-15f) return 0.0f;
    return std::acos(Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
  }
  [[nodiscard]] static Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float l = v.Length();
    // Scales, so the direction is kept. The test against 0 avoids dividing by a zero length when
    // maxLength is negative.
    return l > maxLength && l > 0.0f ? v * (maxLength / l) : v;
  }
  // Works by component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
  // 0).
  [[nodiscard]] static Vec3 Min(const Vec3& a, const Vec3& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  [[nodiscard]] static Vec3 Max(const Vec3& a, const Vec3& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
  // Turns current towards target by at most maxRadians of direction and maxMagnitude of length.
  [[nodiscard]] static Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude);

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Left() { return {-1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Back() { return {0, 0, -1}; }
};
constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vec4&) const = default;
};

}  // namespace platform
