/*
 * Moves a charging dinosaur along its local forward axis, steering by waypoints while `test` is
 * true and reversing while it is false. Other code controls the charge through the public Speed
 * and `test`: a Speed of 0 counts as frozen, and Update() then only runs a timer until Recover()
 * restores the saved speed. OnEnable() has to run first, because it saves that speed and fills in
 * the waypoint.
 */
#include "game/targets/attacker_move.h"

#include "game/targets/anim_lookup.h"
#include "game/targets/dino_triggers.h"
#include "game/targets/play_animation_script.h"
#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/reflect.h"

namespace game {

void AttackerMove::OnEnable() {
  platform::SceneManager& scenes = manager();
  dE = scenes.FindObjectOfType<ZideInPlayerAreaChecker>();
  test = true;
  // Only a positive speed is saved, so enabling the component while it is frozen at 0 keeps the
  // earlier value for Recover().
  if (Speed > 0.0f) chargeSpeed_ = Speed;
  frozenFor_ = 0.0f;
  if (platform::LegacyAnimation* clips = Clips()) clips->CrossFade(animation_name_walking);
  else if (platform::Animator* states = StateMachine()) states->CrossFade(animation_name_walking, 0.3f);
  // An empty list gets one unset slot, so that Waypoints[0] exists and can be filled by tag below.
  if (Waypoints.empty()) Waypoints.emplace_back();
  if (!Waypoints[0]) {
    Waypoints[0] = scenes.FindWithTag("path");
    if (!Waypoints[0]) platform::LogWarning("AttackerMove on %s: no waypoint and no object tagged \"path\"", name().c_str());
  }
  if (auto* idle = gameObject().GetComponent<PlayAnimationScript>()) idle->SetEnabled(false);
  else if (auto* below = gameObject().GetComponentInChildren<PlayAnimationScript>(true)) below->SetEnabled(false);
}

void AttackerMove::Update() {
  if (isdead) return;
  const float dt = engine()->clock().deltaTime();
  if (IsFrozen()) {
    // With the default delay of 3.5 and frames of 0.5 s, the seventh frozen frame reaches 3.5 and
    // recovers. That frame still returns without moving.
    frozenFor_ += dt;
    if (delaySec > 0.0f && frozenFor_ >= delaySec) Recover();
    return;
  }
  // Any frame that is not frozen clears the timer, so separate short freezes do not add up.
  frozenFor_ = 0.0f;

  platform::Transform& self = transform();
  const int32_t n = static_cast<int32_t>(Waypoints.size());
  if (currentWaypoint < 0 || currentWaypoint >= n) currentWaypoint = 0;
  platform::SceneObject* waypoint = n > 0 ? Waypoints[static_cast<size_t>(currentWaypoint)].Get() : nullptr;
  if (waypoint) {
    platform::Vec3 to = waypoint->transform().position() - self.position();
    to.y = 0.0f;
    if (test && to.SqrLength() > 1e-8f) self.SetRotation(platform::Quat::LookRotation(to));
    // This check does not depend on `test`, so the waypoint can also advance while the dinosaur
    // backs away.
    if (to.Length() < kWaypointReach) currentWaypoint = (currentWaypoint + 1) % n;
  }
  const float step = Speed * dt;
  // With Speed 6 and a frame of 0.5 s the step is 3, applied as +3 forward or -3 backward. A
  // missing waypoint skips only the steering above, and the dinosaur keeps moving straight.
  self.Translate({0.0f, 0.0f, test ? step : -step});
}

void AttackerMove::Recover() {
  // The frozen charge runs at the player again; the next entry into the armed area leaps again.
  Speed = chargeSpeed_;
  test = true;
  frozenFor_ = 0.0f;
  // The animator is fetched first because its speed is restored even when a legacy clip player
  // takes over the running animation.
  platform::Animator* states = StateMachine();
  if (states) states->SetSpeed(1.0f);  // the freeze stopped it
  if (platform::LegacyAnimation* clips = Clips()) clips->CrossFade(animation_name_walking);
  else if (states) states->CrossFade(animation_name_walking, 0.3f);
}

platform::Animator* AttackerMove::StateMachine() const { return detail::FindStateMachine(gameObject()); }
platform::LegacyAnimation* AttackerMove::Clips() const { return detail::FindClips(gameObject()); }

void AttackerMove::Describe(platform::TypeBuilder<AttackerMove>& t) {
  t.Field("Waypoints", &AttackerMove::Waypoints)
      .Field("currentWaypoint", &AttackerMove::currentWaypoint)
      .Field("Speed", &AttackerMove::Speed)
      .Field("animation_name_walking", &AttackerMove::animation_name_walking)
      .Field("attack_anim", &AttackerMove::attack_anim)
      .Field("isdead", &AttackerMove::isdead)
      .Field("test", &AttackerMove::test)
      .Field("distanceCheckBool", &AttackerMove::distanceCheckBool)
      .Field("delaySec", &AttackerMove::delaySec)
      .Field("dE", &AttackerMove::dE);
}

}  // namespace game
