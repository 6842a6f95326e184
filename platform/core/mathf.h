#pragma once
// Scalar helpers the game's rules are written in: clamping, wrapping, interpolation and stepping
// towards a goal. Angles are in degrees unless a name says radians. Pure functions, no state.
#include <algorithm>
#include <cmath>

namespace platform {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

[[nodiscard]] constexpr float Clamp(float v, float lo, float hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] constexpr int Clamp(int v, int lo, int hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] constexpr float Clamp01(float v) noexcept { return Clamp(v, 0.0f, 1.0f); }
[[nodiscard]] constexpr float Lerp(float a, float b, float t) noexcept { return a + (b - a) * Clamp01(t); }
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) noexcept { return a + (b - a) * t; }
// Where v lies between a and b, 0..1 (0 when a == b).
[[nodiscard]] inline float InverseLerp(float a, float b, float v) noexcept {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// Wraps t into [0, length): Repeat(370, 360) == 10, Repeat(-10, 360) == 350.
[[nodiscard]] inline float Repeat(float t, float length) noexcept {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Goes back and forth between 0 and length.
[[nodiscard]] inline float PingPong(float t, float length) noexcept {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
[[nodiscard]] inline float DeltaAngle(float current, float target) noexcept {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
[[nodiscard]] inline float LerpAngle(float a, float b, float t) noexcept { return a + DeltaAngle(a, b) * Clamp01(t); }
// Steps current towards target by at most maxDelta, never overshooting.
[[nodiscard]] inline float MoveTowards(float current, float target, float maxDelta) noexcept {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
[[nodiscard]] inline float MoveTowardsAngle(float current, float target, float maxDelta) noexcept {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}
[[nodiscard]] inline float SmoothStep(float from, float to, float t) noexcept {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
[[nodiscard]] inline bool Approximately(float a, float b) noexcept {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}
[[nodiscard]] inline float Sign(float v) noexcept { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace platform
