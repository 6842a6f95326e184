/*
 * Walks a character from waypoint to waypoint, one leg at a time, and reacts when bodies enter,
 * stay in or leave trigger volumes. The walker clears `isRoam` on arrival, so the next leg starts
 * once the flag is set again. Volume handlers first turn the touching collider into its body's
 * object, so tags and names are checked there instead of on a limb.
 */
#include "game/targets/guidance.h"

#include "game/targets/carmove.h"
#include "game/targets/landing.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflect.h"

namespace game {

platform::SceneObject& BodyObjectOf(platform::Collider& c) {
  if (platform::Rigidbody* b = c.attachedRigidbody()) return b->gameObject();
  return c.gameObject();
}

// ---------------------------------------------------------------------------------------------------
// guidance

void guidance::PlayOnce(const char* state) {
  platform::Animator* a = gameObject().GetComponentInChildren<platform::Animator>();
  // Update() calls this every frame, so a state already playing is left alone instead of starting
  // over; a state the animator lacks is skipped.
  if (a && !a->IsInState(state) && a->HasState(state)) a->Play(state);
}

void guidance::Update() {
  if (!isRoam) {
    PlayOnce("Idle");
    return;
  }
  PlayOnce("Walk");
  const int32_t n = static_cast<int32_t>(Waypoints.size());
  if (n == 0) return;
  // The index is an exposed field and may be out of range: with 3 waypoints, 5 falls back to 0.
  // The empty list has already returned, so `% n` below cannot divide by zero.
  if (currentWaypoint < 0 || currentWaypoint >= n) currentWaypoint = 0;
  platform::SceneObject* waypoint = Waypoints[static_cast<size_t>(currentWaypoint)].Get();
  if (!waypoint) return;
  platform::Transform& self = transform();
  platform::Vec3 to = waypoint->transform().position() - self.position();
  // Height is dropped so the walker stays upright and only ground distance counts for arrival.
  to.y = 0.0f;
  // A near-zero direction gives no heading, so within 0.0001 units the old rotation stays.
  if (to.SqrLength() > 1e-8f) self.SetRotation(platform::Quat::LookRotation(to));
  if (to.Length() < kWaypointReach) {
    isRoam = false;
    currentWaypoint = (currentWaypoint + 1) % n;
    return;
  }
  self.Translate({0.0f, 0.0f, Speed * engine()->clock().deltaTime()});
}

void guidance::Describe(platform::TypeBuilder<guidance>& t) {
  t.Field("Waypoints", &guidance::Waypoints)
      .Field("currentWaypoint", &guidance::currentWaypoint)
      .Field("isRoam", &guidance::isRoam)
      .Field("Speed", &guidance::Speed);
}

// ---------------------------------------------------------------------------------------------------
// death_trigger

void death_trigger::OnTriggerStay(platform::Collider& other) {
  // The stay event repeats, so guards already inside when the flag is set are caught too.
  if (!death_true) return;
  platform::SceneObject& o = BodyObjectOf(other);
  if (!o.CompareTag("EnemyParent")) return;
  platform::Animator* a = o.GetComponentInChildren<platform::Animator>();
  if (a && !a->IsInState("death")) a->Play("death");
}

void death_trigger::Describe(platform::TypeBuilder<death_trigger>& t) { t.Field("death_true", &death_trigger::death_true); }

// ---------------------------------------------------------------------------------------------------
// enemyrun

void enemyrun::OnTriggerEnter(platform::Collider& other) {
  platform::SceneObject& o = BodyObjectOf(other);
  if (o.CompareTag("EnemyParent")) {
    if (carmove* animal = GetComponent<carmove>()) animal->SetEnabled(true);
    if (auto* box = GetComponent<platform::BoxCollider>()) box->SetEnabled(false);
    o.SetActive(false);
  } else if (o.name() == "carmove") {
    if (platform::SceneObject* a = active.Get()) a->SetActive(true);
    o.SetActive(false);
  }
}

void enemyrun::Describe(platform::TypeBuilder<enemyrun>& t) { t.Field("active", &enemyrun::active); }

// ---------------------------------------------------------------------------------------------------
// stay

void stay::OnTriggerExit(platform::Collider& other) {
  platform::SceneObject& o = BodyObjectOf(other);
  if (!o.CompareTag("Player")) return;
  // The crash component may sit below or above the body's object, so both directions are searched.
  ap_damage* crash = o.GetComponentInChildren<ap_damage>();
  if (!crash) crash = o.GetComponentInParent<ap_damage>();
  if (crash) crash->playerfall();
  if (platform::SceneObject* text = textShow.Get()) text->SetActive(true);
}

void stay::Describe(platform::TypeBuilder<stay>& t) { t.Field("textShow", &stay::textShow); }

}  // namespace game
