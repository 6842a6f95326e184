/*
 * Turns a getter and a setter into a running tween: each function wraps the pair in a ValueTween
 * or PathTween core, and Submit stamps the duration and target id on it and hands it to the
 * current engine's TweenManager. From then on the manager drives the core, with Startup fixing the
 * start value and Apply pushing values into the setter. Options such as snapping go onto the core
 * before Submit, because ownership leaves with that call.
 */
#include "platform/tween/tween_values.h"

#include <cmath>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/tween/path_tween.h"
#include "platform/tween/value_tween.h"

namespace platform {
namespace {
// Keeps the target's id rather than its pointer, so a tween does not prolong the object's life; a
// null target becomes a default ObjectId. Duration and target are written before Add because the
// move leaves `core` empty.
Tween Submit(const Object* target, std::unique_ptr<detail::TweenCore> core, float durationSeconds) {
  core->duration = durationSeconds;
  core->target = target ? target->Id() : ObjectId{};
  TweenManager& m = Engine::Current().tweens();
  return Tween(&m, m.Add(std::move(core)));
}
}  // namespace

Tween TweenFloat(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float durationSeconds) {
  return Submit(target, std::make_unique<detail::ValueTween<float>>(std::move(get), std::move(set), to),
                durationSeconds);
}

Tween TweenFloatFromTo(const Object* target, float from, float to, float durationSeconds,
                       std::function<void(float)> set) {
  // The constructor without a getter sets hasFrom_, so Startup takes `from` itself.
  return Submit(target, std::make_unique<detail::ValueTween<float>>(from, to, std::move(set)), durationSeconds);
}

Tween TweenInt(const Object* target, int from, int to, float durationSeconds, std::function<void(int)> set) {
  // Eases in float and rounds only on the way out: from 0 to 10, progress 0.26 gives 2.6 and `set`
  // receives 3. lround takes halves away from zero, and the same integer can arrive on several
  // updates running.
  auto core = std::make_unique<detail::ValueTween<float>>(
      static_cast<float>(from), static_cast<float>(to),
      [set = std::move(set)](float v) {
        if (set) set(static_cast<int>(std::lround(v)));
      });
  return Submit(target, std::move(core), durationSeconds);
}

Tween TweenVec2(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                const Vec2& to, float durationSeconds) {
  return Submit(target, std::make_unique<detail::ValueTween<Vec2>>(std::move(get), std::move(set), to),
                durationSeconds);
}

Tween TweenVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                const Vec3& to, float durationSeconds) {
  return Submit(target, std::make_unique<detail::ValueTween<Vec3>>(std::move(get), std::move(set), to),
                durationSeconds);
}

Tween TweenQuat(const Object* target, std::function<Quat()> get, std::function<void(Quat)> set,
                const Quat& to, float durationSeconds) {
  return Submit(target, std::make_unique<detail::ValueTween<Quat>>(std::move(get), std::move(set), to),
                durationSeconds);
}

Tween TweenColor(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 const Color& to, float durationSeconds) {
  return Submit(target, std::make_unique<detail::ValueTween<Color>>(std::move(get), std::move(set), to),
                durationSeconds);
}

Tween TweenAlpha(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 float toAlpha, float durationSeconds) {
  // `get` is copied, not moved, because the setter needs it as well.
  auto getter = [get] { return get ? get().a : 0.0f; };
  auto setter = [get, set = std::move(set)](float a) {
    if (!set) return;
    // Without a getter the other channels come from a default Color.
    Color c = get ? get() : Color{};
    c.a = a;
    set(c);
  };
  return Submit(target, std::make_unique<detail::ValueTween<float>>(getter, setter, toAlpha), durationSeconds);
}

Tween ShakeVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                float durationSeconds, const Vec3& strength, int vibrato, float randomness, bool snapping,
                bool fadeOut) {
  auto core = std::make_unique<detail::PathTween>(std::move(get), std::move(set),
                                                  detail::PathTween::Shape::Shake(strength, vibrato, randomness, fadeOut));
  // Set here because Submit fills in only duration and target.
  core->snapping = snapping;
  return Submit(target, std::move(core), durationSeconds);
}

Tween PunchVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                const Vec3& punch, float durationSeconds, int vibrato, float elasticity, bool snapping) {
  auto core = std::make_unique<detail::PathTween>(std::move(get), std::move(set),
                                                  detail::PathTween::Shape::Punch(punch, vibrato, elasticity));
  core->snapping = snapping;
  return Submit(target, std::move(core), durationSeconds);
}

}  // namespace platform
