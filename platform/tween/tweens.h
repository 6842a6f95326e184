#pragma once
// Tweens: the game's entry point to tweening scene objects. Moves (world or local position, one axis
// only), scales, rotations (to an orientation the shortest way, or to Euler angles by a RotateMode),
// shakes and punches, sequences, delayed calls, and killing by target:
//   Tweens::Scale(panel, Vec3::One(), 0.5f).SetUpdate(UpdateClock::Unscaled).OnComplete([this] { ... });
//   Tweens::ShakePosition(slider, 1.0f, 5.0f, 10, 90.0f, false, true);
//   Tweens::KillTweensOf(&panel);
// Every transform tween targets the Transform it was given: it stops quietly when that transform's
// object is removed, and KillTweensOf(&transform) kills it. Shakes and punches work on the local
// position, scale and rotation. Values are read when a tween first plays (after its delay). A callback
// that calls into a behaviour other than the target's should SetLink(behaviour). Tweens go to
// Engine::Current().tweens(); the generic getter/setter tweens are in platform/tween/tween_values.h.
#include <functional>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_values.h"

namespace platform {

class Transform;

class Tweens {
 public:
  Tweens() = delete;

  // The manager these tweens go to: Engine::Current().tweens().
  [[nodiscard]] static TweenManager& Manager();

  // --- moves (units of the world, or of the parent for Local*) ---
  static Tween Move(Transform& t, const Vec3& to, float durationSeconds, bool snapping = false);
  static Tween MoveX(Transform& t, float to, float durationSeconds);
  static Tween MoveY(Transform& t, float to, float durationSeconds);
  static Tween MoveZ(Transform& t, float to, float durationSeconds);
  static Tween LocalMove(Transform& t, const Vec3& to, float durationSeconds, bool snapping = false);
  static Tween LocalMoveX(Transform& t, float to, float durationSeconds);
  static Tween LocalMoveY(Transform& t, float to, float durationSeconds);
  static Tween LocalMoveZ(Transform& t, float to, float durationSeconds);

  // --- local scale ---
  static Tween Scale(Transform& t, const Vec3& to, float durationSeconds);
  static Tween Scale(Transform& t, float uniform, float durationSeconds);
  static Tween ScaleX(Transform& t, float to, float durationSeconds);
  static Tween ScaleY(Transform& t, float to, float durationSeconds);
  static Tween ScaleZ(Transform& t, float to, float durationSeconds);

  // --- rotation: Euler degrees with a mode, or an orientation the shortest way ---
  static Tween Rotate(Transform& t, const Vec3& eulerDegrees, float durationSeconds,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform& t, const Vec3& eulerDegrees, float durationSeconds,
                           RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform& t, const Quat& to, float durationSeconds);
  static Tween LocalRotateQuaternion(Transform& t, const Quat& to, float durationSeconds);

  // --- shakes (strength in units, or degrees for rotation; vibrato swings per second; randomness
  //     0..180 degrees) and punches (elasticity 0..1); all end exactly where they started ---
  static Tween ShakePosition(Transform& t, float durationSeconds, float strength = 1.0f, int vibrato = 10,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  static Tween ShakePosition(Transform& t, float durationSeconds, const Vec3& strength, int vibrato = 10,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  static Tween ShakeRotation(Transform& t, float durationSeconds, float strengthDegrees = 90.0f, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);
  static Tween ShakeRotation(Transform& t, float durationSeconds, const Vec3& strengthDegrees, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);
  static Tween PunchPosition(Transform& t, const Vec3& punch, float durationSeconds, int vibrato = 10,
                             float elasticity = 1.0f, bool snapping = false);
  static Tween PunchScale(Transform& t, const Vec3& punch, float durationSeconds, int vibrato = 10,
                          float elasticity = 1.0f);
  static Tween PunchRotation(Transform& t, const Vec3& punchDegrees, float durationSeconds, int vibrato = 10,
                             float elasticity = 1.0f);

  // --- timelines and calls ---
  [[nodiscard]] static Sequence NewSequence();
  // Calls `callback` after `delaySeconds` (scaled unless SetUpdate says otherwise).
  static Tween DelayedCall(float delaySeconds, std::function<void()> callback);

  // Kills every tween whose target is `target` (none when null); with `complete` they first jump to their
  // end and call their completion callbacks. Returns how many were killed.
  static int KillTweensOf(const Object* target, bool complete = false);
  [[nodiscard]] static bool IsTweening(const Object* target);
};

}  // namespace platform
