/*
 * Builds the tweens that animate a Transform, plus sequences and delayed calls. The public
 * functions pick accessors, a shape or a mode and pass them to the helpers, which wrap them in
 * lambdas inside a core; Submit then adds the duration and target id and gives the core to the
 * manager. The lambdas hold a raw Transform pointer, so they rely on the manager checking that the
 * target is alive before each Startup and Apply. Sequences and delayed calls skip Submit and go to
 * the manager without a target.
 */
#include "platform/tween/tweens.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/scene/transform.h"
#include "platform/tween/path_tween.h"
#include "platform/tween/value_tween.h"

namespace platform {
namespace {
// Takes a reference, so unlike the getter and setter tweens these always have a target. The id
// stored here is what KillTweensOf and the liveness check go by, and it must belong to the same
// transform the lambdas point at.
Tween Submit(Transform& target, std::unique_ptr<detail::TweenCore> core, float durationSeconds) {
  core->duration = durationSeconds;
  core->target = target.Id();
  TweenManager& m = Tweens::Manager();
  return Tween(&m, m.Add(std::move(core)));
}

// One coordinate of a 3D value, the other two read afresh at every update (so other code may move them).
template <class Get, class Set>
Tween AxisTween(Transform& t, int axis, float to, float durationSeconds, Get get, Set set) {
  Transform* tr = &t;
  // `get` and `set` are pointers to Transform members, so one template serves position, local
  // position and scale; `axis` is 0 for x, 1 for y and 2 for z.
  auto getter = [tr, axis, get] { return (tr->*get)()[axis]; };
  auto setter = [tr, axis, get, set](float v) {
    // Reading the whole vector again lets axis tweens run side by side: if a y tween has just
    // written 7, an x tween at 5 writes (5, 7, z) instead of putting an old y back.
    Vec3 p = (tr->*get)();
    p[axis] = v;
    (tr->*set)(p);
  };
  return Submit(t, std::make_unique<detail::ValueTween<float>>(getter, setter, to), durationSeconds);
}

Tween PositionTween(Transform& t, const Vec3& to, float durationSeconds, bool snapping, bool local) {
  Transform* tr = &t;
  // Held as the base type so both branches can fill it; snapping and the fields Submit sets belong
  // to TweenCore.
  std::unique_ptr<detail::TweenCore> core;
  if (local) {
    core = std::make_unique<detail::ValueTween<Vec3>>([tr] { return tr->localPosition(); },
                                                      [tr](const Vec3& v) { tr->SetLocalPosition(v); }, to);
  } else {
    core = std::make_unique<detail::ValueTween<Vec3>>([tr] { return tr->position(); },
                                                      [tr](const Vec3& v) { tr->SetPosition(v); }, to);
  }
  core->snapping = snapping;
  return Submit(t, std::move(core), durationSeconds);
}

// `what` chooses which local property the shape moves, and any value other than 0 or 1 falls
// through to rotation. The rotation branch passes Quat lambdas where the others pass Vec3 ones, so
// it uses a different PathTween constructor.
Tween PathOnTransform(Transform& t, const detail::PathTween::Shape& shape, float durationSeconds, bool snapping,
                      int what) {  // 0 local position, 1 local scale, 2 local rotation
  Transform* tr = &t;
  std::unique_ptr<detail::PathTween> core;
  if (what == 0) {
    core = std::make_unique<detail::PathTween>([tr] { return tr->localPosition(); },
                                               [tr](const Vec3& v) { tr->SetLocalPosition(v); }, shape);
  } else if (what == 1) {
    core = std::make_unique<detail::PathTween>([tr] { return tr->localScale(); },
                                               [tr](const Vec3& v) { tr->SetLocalScale(v); }, shape);
  } else {
    core = std::make_unique<detail::PathTween>([tr] { return tr->localRotation(); },
                                               [tr](const Quat& q) { tr->SetLocalRotation(q); }, shape);
  }
  core->snapping = snapping;
  return Submit(t, std::move(core), durationSeconds);
}

using PathShape = detail::PathTween::Shape;
}  // namespace

// Looks the engine up on every call and caches nothing, so a tween goes to whichever engine is
// current when it is created.
TweenManager& Tweens::Manager() { return Engine::Current().tweens(); }

Tween Tweens::Move(Transform& t, const Vec3& to, float d, bool snapping) {
  return PositionTween(t, to, d, snapping, false);
}
Tween Tweens::LocalMove(Transform& t, const Vec3& to, float d, bool snapping) {
  return PositionTween(t, to, d, snapping, true);
}
// The single-axis moves take no snapping flag.
Tween Tweens::MoveX(Transform& t, float to, float d) {
  return AxisTween(t, 0, to, d, &Transform::position, &Transform::SetPosition);
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
  return AxisTween(t, 1, to, d, &Transform::position, &Transform::SetPosition);
}
Tween Tweens::MoveZ(Transform& t, float to, float d) {
  return AxisTween(t, 2, to, d, &Transform::position, &Transform::SetPosition);
}
// Same helper as MoveX, but reading and writing through the local accessors. A getter and setter
// from different spaces would make the value jump on the first write.
Tween Tweens::LocalMoveX(Transform& t, float to, float d) {
  return AxisTween(t, 0, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween Tweens::LocalMoveY(Transform& t, float to, float d) {
  return AxisTween(t, 1, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween Tweens::LocalMoveZ(Transform& t, float to, float d) {
  return AxisTween(t, 2, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween Tweens::Scale(Transform& t, const Vec3& to, float d) {
  Transform* tr = &t;
  return Submit(t,
                std::make_unique<detail::ValueTween<Vec3>>([tr] { return tr->localScale(); },
                                                           [tr](const Vec3& v) { tr->SetLocalScale(v); }, to),
                d);
}
// The Vec3 argument selects the overload above, so this does not call itself.
Tween Tweens::Scale(Transform& t, float uniform, float d) { return Scale(t, Vec3(uniform, uniform, uniform), d); }
Tween Tweens::ScaleX(Transform& t, float to, float d) {
  return AxisTween(t, 0, to, d, &Transform::localScale, &Transform::SetLocalScale);
}
Tween Tweens::ScaleY(Transform& t, float to, float d) {
  return AxisTween(t, 1, to, d, &Transform::localScale, &Transform::SetLocalScale);
}
Tween Tweens::ScaleZ(Transform& t, float to, float d) {
  return AxisTween(t, 2, to, d, &Transform::localScale, &Transform::SetLocalScale);
}

// The angles are passed on unconverted, because EulerRotateTween must see them as given: as a
// quaternion, 720 degrees would be the same as no turn.
Tween Tweens::Rotate(Transform& t, const Vec3& euler, float d, RotateMode mode) {
  Transform* tr = &t;
  return Submit(t,
                std::make_unique<detail::EulerRotateTween>([tr] { return tr->rotation(); },
                                                           [tr](const Quat& q) { tr->SetRotation(q); }, euler, mode),
                d);
}
// WorldAxisAdd multiplies the added turn on the left of the start, and the start here is the local
// rotation, so the turn is about the parent's axes.
Tween Tweens::LocalRotate(Transform& t, const Vec3& euler, float d, RotateMode mode) {
  Transform* tr = &t;
  return Submit(t,
                std::make_unique<detail::EulerRotateTween>([tr] { return tr->localRotation(); },
                                                           [tr](const Quat& q) { tr->SetLocalRotation(q); }, euler,
                                                           mode),
                d);
}
// Has no RotateMode: a ValueTween of Quat slerps straight from the rotation read at the start to
// `to`.
Tween Tweens::RotateQuaternion(Transform& t, const Quat& to, float d) {
  Transform* tr = &t;
  return Submit(t,
                std::make_unique<detail::ValueTween<Quat>>([tr] { return tr->rotation(); },
                                                           [tr](const Quat& q) { tr->SetRotation(q); }, to),
                d);
}
Tween Tweens::LocalRotateQuaternion(Transform& t, const Quat& to, float d) {
  Transform* tr = &t;
  return Submit(t,
                std::make_unique<detail::ValueTween<Quat>>([tr] { return tr->localRotation(); },
                                                           [tr](const Quat& q) { tr->SetLocalRotation(q); }, to),
                d);
}

// One strength for all three axes; the Vec3 overload does the work.
Tween Tweens::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
  return ShakePosition(t, d, Vec3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}
Tween Tweens::ShakePosition(Transform& t, float d, const Vec3& strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
  return PathOnTransform(t, PathShape::Shake(strength, vibrato, randomness, fadeOut), d, snapping, 0);
}
Tween Tweens::ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(t, d, Vec3(strength, strength, strength), vibrato, randomness, fadeOut);
}
// The strength is in degrees and snapping is fixed to false, as for the other rotation and scale
// shapes below.
Tween Tweens::ShakeRotation(Transform& t, float d, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return PathOnTransform(t, PathShape::Shake(strength, vibrato, randomness, fadeOut), d, false, 2);
}
Tween Tweens::PunchPosition(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity, bool snapping) {
  return PathOnTransform(t, PathShape::Punch(punch, vibrato, elasticity), d, snapping, 0);
}
Tween Tweens::PunchScale(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
  return PathOnTransform(t, PathShape::Punch(punch, vibrato, elasticity), d, false, 1);
}
Tween Tweens::PunchRotation(Transform& t, const Vec3& punch, float d, int vibrato, float elasticity) {
  return PathOnTransform(t, PathShape::Punch(punch, vibrato, elasticity), d, false, 2);
}

// Starts empty, with no duration or target set here; children, callbacks and intervals are added
// later through the returned Sequence.
Sequence Tweens::NewSequence() {
  TweenManager& m = Manager();
  return Sequence(&m, m.Add(std::make_unique<detail::SequenceCore>()));
}

// A bare TweenCore has no value to animate, so waiting out the delay and then completing is all it
// does. No target is set, so a callback that uses an object should be tied to it with SetLink.
Tween Tweens::DelayedCall(float delaySeconds, std::function<void()> callback) {
  TweenManager& m = Manager();
  auto core = std::make_unique<detail::TweenCore>();
  // Negative delays become 0, and so does NaN, because it fails the comparison.
  core->delay = delaySeconds > 0.0f ? delaySeconds : 0.0f;
  core->onComplete = std::move(callback);
  return Tween(&m, m.Add(std::move(core)));
}

// A null target returns 0 before the manager is looked up.
int Tweens::KillTweensOf(const Object* target, bool complete) {
  return target ? Manager().KillTweensOf(target->Id(), complete) : 0;
}

// Counts tweens inside sequences too if CountTweensOf does; paused ones are not singled out here.
bool Tweens::IsTweening(const Object* target) { return target && Manager().CountTweensOf(target->Id()) > 0; }

}  // namespace platform
