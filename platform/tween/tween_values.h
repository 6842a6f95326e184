#pragma once
// Tweens of any value reached through a getter and a setter: the building blocks for animating things
// this module does not know, such as an image's fill amount, a slider's value, a canvas group's alpha,
// a text's colour or a camera's field of view:
//   TweenFloat(image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; },
//              1.0f, fireRate).SetEase(Ease::Linear);
// `target` is the object the lambdas touch: the tween is killed by KillTweensOf(target) and stops
// quietly (no more calls into the lambdas, no callbacks) once it is removed. A null target means the
// lambdas are always safe to call. The start is read through the getter when the tween first plays.
// Tweens go to Engine::Current().tweens(). Main thread only.
#include <functional>

#include "platform/core/color.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/tween/tween.h"

namespace platform {

Tween TweenFloat(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float durationSeconds);
// From a fixed start value (no getter).
Tween TweenFloatFromTo(const Object* target, float from, float to, float durationSeconds,
                       std::function<void(float)> set);
// Whole numbers from `from` to `to` (each update hands the rounded current value to `set`).
Tween TweenInt(const Object* target, int from, int to, float durationSeconds, std::function<void(int)> set);
Tween TweenVec2(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                const Vec2& to, float durationSeconds);
Tween TweenVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                const Vec3& to, float durationSeconds);
// The shortest way between two orientations.
Tween TweenQuat(const Object* target, std::function<Quat()> get, std::function<void(Quat)> set,
                const Quat& to, float durationSeconds);
Tween TweenColor(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 const Color& to, float durationSeconds);
// Alpha only (0..1): the colour's other channels are read afresh at every update and kept.
Tween TweenAlpha(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 float toAlpha, float durationSeconds);

// A shake of a 3D value around where it starts, ending exactly there. strength per axis; vibrato swings
// per second; randomness 0..180 degrees; fadeOut shrinks the swings towards the end.
Tween ShakeVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                float durationSeconds, const Vec3& strength, int vibrato = 10, float randomness = 90.0f,
                bool snapping = false, bool fadeOut = true);
// A punch of a 3D value towards `punch` and back, ending exactly where it started. elasticity 0..1.
Tween PunchVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                const Vec3& punch, float durationSeconds, int vibrato = 10, float elasticity = 1.0f,
                bool snapping = false);

}  // namespace platform
