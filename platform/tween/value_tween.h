#pragma once
// Leaf tweens that carry a value from a start to an end through a getter and a setter: floats, 2D and
// 3D vectors, colours and rotations (the shortest way, by spherical interpolation), plus rotations to
// Euler targets with a RotateMode. The start is read through the getter when the tween first plays
// (after its delay) unless a fixed start was given. Internal: game code creates these through
// platform/tween/tweens.h and platform/tween/tween_values.h. Never touches a target itself: the manager
// checks the target is alive before each Startup and Apply.
#include <functional>

#include "platform/core/color.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/tween/tween_core.h"

namespace platform::detail {

// Value arithmetic the tweens need, per type. Lerps are unclamped (OutBack overshoots) and land
// exactly on the end at progress 1.
[[nodiscard]] float TweenLerp(float a, float b, float p) noexcept;
[[nodiscard]] Vec2 TweenLerp(const Vec2& a, const Vec2& b, float p) noexcept;
[[nodiscard]] Vec3 TweenLerp(const Vec3& a, const Vec3& b, float p) noexcept;
[[nodiscard]] Color TweenLerp(const Color& a, const Color& b, float p) noexcept;
[[nodiscard]] Quat TweenLerp(const Quat& a, const Quat& b, float p) noexcept;
[[nodiscard]] float TweenAdd(float a, float b) noexcept;
[[nodiscard]] Vec2 TweenAdd(const Vec2& a, const Vec2& b) noexcept;
[[nodiscard]] Vec3 TweenAdd(const Vec3& a, const Vec3& b) noexcept;
[[nodiscard]] Color TweenAdd(const Color& a, const Color& b) noexcept;
[[nodiscard]] Quat TweenAdd(const Quat& a, const Quat& b) noexcept;  // b applied in a's own axes
[[nodiscard]] float TweenSnap(float v) noexcept;
[[nodiscard]] Vec2 TweenSnap(const Vec2& v) noexcept;
[[nodiscard]] Vec3 TweenSnap(const Vec3& v) noexcept;
[[nodiscard]] Color TweenSnap(const Color& v) noexcept;  // colours and rotations are not snapped
[[nodiscard]] Quat TweenSnap(const Quat& v) noexcept;

template <class T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  // From whatever the getter reads when the tween starts, to `to` (or start + to when relative).
  ValueTween(Getter get, Setter set, const T& to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  // From a fixed start value.
  ValueTween(const T& from, const T& to, Setter set) : set_(std::move(set)), from_(from), to_(to), hasFrom_(true) {}

  void Startup() override {
    start_ = hasFrom_ || !get_ ? from_ : get_();
    end_ = relative ? TweenAdd(start_, to_) : to_;
  }
  void Apply(float progress) override {
    if (!set_) return;
    T v = TweenLerp(start_, end_, progress);
    if (snapping) v = TweenSnap(v);
    set_(v);
  }

 private:
  Getter get_;
  Setter set_;
  T from_{};
  T to_{};
  T start_{};
  T end_{};
  bool hasFrom_ = false;
};

// A rotation to Euler angles (degrees) that turns as its RotateMode says.
class EulerRotateTween final : public TweenCore {
 public:
  EulerRotateTween(std::function<Quat()> get, std::function<void(const Quat&)> set, const Vec3& eulerDegrees,
                   RotateMode mode)
      : get_(std::move(get)), set_(std::move(set)), euler_(eulerDegrees), mode_(mode) {}

  void Startup() override;
  void Apply(float progress) override;

 private:
  std::function<Quat()> get_;
  std::function<void(const Quat&)> set_;
  Vec3 euler_;
  RotateMode mode_;
  Quat start_{};
  Quat endRotation_{};
  Vec3 startEuler_{};
  Vec3 endEuler_{};
};

}  // namespace platform::detail
