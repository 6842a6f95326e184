/*
 * Supplies the per-type arithmetic behind ValueTween and the two steps of a rotation towards Euler
 * angles. EulerRotateTween::Startup must run before Apply, since it reads the start rotation and
 * works out the ends that Apply interpolates between.
 */
#include "platform/tween/value_tween.h"

#include <cmath>

namespace platform::detail {

// Returning b at p == 1 avoids rounding: in float, a = 100000000 and b = 1 would otherwise end at
// 0. Other values of p are not clamped, so 0 to 10 at 1.1 gives 11.
float TweenLerp(float a, float b, float p) noexcept { return p == 1.0f ? b : a + (b - a) * p; }
Vec2 TweenLerp(const Vec2& a, const Vec2& b, float p) noexcept { return p == 1.0f ? b : a + (b - a) * p; }
Vec3 TweenLerp(const Vec3& a, const Vec3& b, float p) noexcept { return p == 1.0f ? b : a + (b - a) * p; }
Color TweenLerp(const Color& a, const Color& b, float p) noexcept {
  if (p == 1.0f) return b;
  return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
}
Quat TweenLerp(const Quat& a, const Quat& b, float p) noexcept {
  if (p == 0.0f) return a;
  if (p == 1.0f) return b;
  return Quat::SlerpUnclamped(a, b, p);
}

float TweenAdd(float a, float b) noexcept { return a + b; }
Vec2 TweenAdd(const Vec2& a, const Vec2& b) noexcept { return a + b; }
Vec3 TweenAdd(const Vec3& a, const Vec3& b) noexcept { return a + b; }
Color TweenAdd(const Color& a, const Color& b) noexcept { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
// Normalizing keeps rounding errors in the product from leaving a non-unit rotation.
Quat TweenAdd(const Quat& a, const Quat& b) noexcept { return (a * b).Normalized(); }

float TweenSnap(float v) noexcept { return std::round(v); }
Vec2 TweenSnap(const Vec2& v) noexcept { return {std::round(v.x), std::round(v.y)}; }
Vec3 TweenSnap(const Vec3& v) noexcept { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
Color TweenSnap(const Color& v) noexcept { return v; }
Quat TweenSnap(const Quat& v) noexcept { return v; }

void EulerRotateTween::Startup() {
  start_ = get_ ? get_() : Quat::Identity();
  switch (mode_) {
    case RotateMode::Fast:
      endRotation_ = relative ? (start_ * Quat::Euler(euler_)).Normalized() : Quat::Euler(euler_);
      break;
    case RotateMode::FastBeyond360:
      startEuler_ = start_.EulerAngles();
      endEuler_ = relative ? startEuler_ + euler_ : euler_;
      break;
    case RotateMode::WorldAxisAdd:
    // Both modes build on start_ alone, so `relative` makes no difference to them.
    case RotateMode::LocalAxisAdd:
      break;
  }
}

void EulerRotateTween::Apply(float p) {
  if (!set_) return;
  switch (mode_) {
    case RotateMode::Fast:
      set_(TweenLerp(start_, endRotation_, p));
      return;
    case RotateMode::FastBeyond360:
      // Interpolates angles, not orientations: 0 to 720 at progress 0.25 gives 180 degrees.
      set_(Quat::Euler(TweenLerp(startEuler_, endEuler_, p)));
      return;
    case RotateMode::WorldAxisAdd:
      // Scaling the angles before conversion keeps full turns; the left factor turns about the
      // outer axes, the right one below about the object's own.
      set_((Quat::Euler(euler_ * p) * start_).Normalized());
      return;
    case RotateMode::LocalAxisAdd:
      set_((start_ * Quat::Euler(euler_ * p)).Normalized());
      return;
  }
}

// Compiles every member for these five types here, so a missing TweenLerp, TweenAdd or TweenSnap
// overload fails in this file.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;
template class ValueTween<Quat>;

}  // namespace platform::detail
