/*
 * Trigger volumes that switch a dinosaur's charge between leaping at the player and backing away.
 * ZideInPlayerAreaChecker goes through a cycle: a valid entry starts the leap, the next entry
 * turns the volume off through Rearm, and Update then waits for the dinosaur to back up to the
 * startPos that GetPosition recorded. Pause freezes it there and turns the volume on again.
 * WaypointTriggerChecker supplies the opposite signal by clearing the charge's test flag, which
 * the leap sets.
 */
#include "game/targets/dino_triggers.h"

#include "game/core/game_manager.h"
#include "game/targets/attacker_move.h"
#include "game/targets/enemy_death.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {
platform::SceneManager& Scenes() { return platform::Engine::Current().scenes(); }

// The charge of the dinosaur a watched zone belongs to.
AttackerMove* ChargeOf(const platform::Collider& zone) {
  // The link held by the zone's EnemyDeath comes first, and the search up the parents is the
  // fallback. The result is null when neither finds a charge.
  if (auto* death = zone.GetComponent<EnemyDeath>(); death && death->AttackPlayer()) return death->AttackPlayer();
  return zone.GetComponentInParent<AttackerMove>();
}
}  // namespace

// Name and tag must both match, so other colliders of the same animal do not set off the triggers.
bool IsZideZone(const platform::Collider& c) {
  const std::string& n = c.name();
  return (n == "Headcollider" || n == "Deathcollider") && (c.CompareTag("Animals") || c.CompareTag("Animal"));
}

// ---------------------------------------------------------------------------------------------------
// GetPosition

void GetPosition::OnTriggerEnter(platform::Collider& other) {
  // A level with no AttackerMove in it ignores every entry.
  if (!Scenes().FindObjectOfType<AttackerMove>() || !IsZideZone(other)) return;
  // Once set, zide is kept, so another dinosaur entering later does not replace it.
  if (!zide)
    if (AttackerMove* charge = ChargeOf(other)) zide = &charge->gameObject();
  // count is never put back to 0 here, so the start is recorded at the first entry only.
  if (count == 0) {
    (void)StartPositionZide();
    count = 1;
  } else {
    (void)EndPositionOfZide();
  }
}

float GetPosition::StartPositionZide() {
  // Only the world z is stored, which ties the later comparison in Update to movement along that
  // axis. Without a dinosaur the old value stays.
  if (platform::SceneObject* z = zide.Get()) startPos = z->transform().position().z + kBackAwayMargin;
  return startPos;
}

platform::Vec3 GetPosition::EndPositionOfZide() const {
  platform::SceneObject* z = zide.Get();
  return z ? z->transform().position() : platform::Vec3{};
}

void GetPosition::Describe(platform::TypeBuilder<GetPosition>& t) {
  t.Field("zide", &GetPosition::zide).Field("startPos", &GetPosition::startPos).Field("count", &GetPosition::count);
}

// ---------------------------------------------------------------------------------------------------
// ZideInPlayerAreaChecker

void ZideInPlayerAreaChecker::OnTriggerEnter(platform::Collider& other) {
  // Comes before the zone test, so after a leap any collider that enters starts the re-arming.
  if (triggerCalledOnce) {
    StartRoutine(Rearm());
    return;
  }
  if (!IsZideZone(other)) return;
  AttackerMove* charge = ChargeOf(other);
  // Only a charging dinosaur leaps; one still roaming its waypoints has its charge switched off.
  if (!charge || !charge->isActiveAndEnabled()) return;
  charge->test = true;
  // Movement and animator take their speed from the same value, so changing it alters both
  // together.
  charge->Speed = sharedSpeedWayPointAndAnimaton;
  platform::Animator* states = nullptr;
  // The animator known to the struck zone is preferred; the charge's own is used when the zone has
  // none.
  if (auto* death = other.GetComponent<EnemyDeath>()) states = death->animator.Get();
  if (!states) states = charge->StateMachine();
  if (states) {
    states->SetSpeed(sharedSpeedWayPointAndAnimaton * kLeapAnimatorFactor);
    states->Play("RunJumpStart");
    states->SetTrigger("AttackTrigger");
  }
  // Set only after a real leap, so entries rejected above do not use it up.
  triggerCalledOnce = true;
}

platform::Routine ZideInPlayerAreaChecker::Rearm() {
  // With the volume off no further entry can start a second Rearm during the wait.
  if (platform::Collider* v = Volume()) v->SetEnabled(false);
  co_await platform::WaitForSeconds(kRearmSeconds);
  // The flag is cleared while the volume is still off; turning it on again is left to Pause.
  triggerCalledOnce = false;
  firstRun = 1;
}

void ZideInPlayerAreaChecker::Update() {
  platform::Collider* v = Volume();
  // A volume that is on needs no work, firstRun holds this back until the first Rearm has
  // finished, and pausing_ keeps each frame from starting another Pause.
  if (!v || v->enabled() || firstRun != 1 || pausing_) return;
  GameManager* level = GameManager::instance.Get();
  GetPosition* approach = zidePos.Get();
  // The zone's root object is preferred, then the dinosaur that GetPosition remembered.
  platform::SceneObject* dino = nullptr;
  if (EnemyDeath* zone = eD.Get()) dino = zone->Root();
  if (!dino && approach) dino = approach->zide.Get();
  if (!level || !approach || !dino) return;  // the volume stays off
  // Backing away lowers z: with startPos 22 a dinosaur at z 30 is still too far forward, while at
  // 22 or less it has arrived. The level must also report that the reverse animation is running.
  if (approach->startPos >= dino->transform().position().z && level->reverseAnimIsRunning) StartRoutine(Pause());
}

platform::Routine ZideInPlayerAreaChecker::Pause() {
  // Set before the first wait, as Update tests it every frame while this routine is suspended.
  pausing_ = true;
  EnemyDeath* zone = eD.Get();
  AttackerMove* charge = zone ? zone->AttackPlayer() : nullptr;
  platform::Animator* states = zone ? zone->animator.Get() : nullptr;
  if (charge && states) {
    // Within this class only the next leap gives the charge and the animator a speed again.
    charge->Speed = 0.0f;  // the dinosaur freezes
    states->SetSpeed(0.0f);
  } else {
    co_await platform::NextFrame{};
  }
  // Cleared so that Update needs a new backing away before it can start the next pause.
  if (GameManager* level = GameManager::instance.Get()) level->reverseAnimIsRunning = false;
  co_await platform::WaitForSeconds(kPauseSeconds);
  if (platform::Collider* v = Volume()) v->SetEnabled(true);  // armed for the next leap
  pausing_ = false;
}

// Looked up on each call and null when the object has no collider, which is why the callers test
// it.
platform::Collider* ZideInPlayerAreaChecker::Volume() const { return GetComponent<platform::Collider>(); }

void ZideInPlayerAreaChecker::Describe(platform::TypeBuilder<ZideInPlayerAreaChecker>& t) {
  t.Field("triggerCalledOnce", &ZideInPlayerAreaChecker::triggerCalledOnce)
      .Field("sharedSpeedWayPointAndAnimaton", &ZideInPlayerAreaChecker::sharedSpeedWayPointAndAnimaton)
      .Field("zideTriggerCount", &ZideInPlayerAreaChecker::zideTriggerCount)
      .Field("startPosOfZide", &ZideInPlayerAreaChecker::startPosOfZide)
      .Field("endPosOfZide", &ZideInPlayerAreaChecker::endPosOfZide)
      .Field("zidePos", &ZideInPlayerAreaChecker::zidePos)
      .Field("eD", &ZideInPlayerAreaChecker::eD)
      .Field("secondAttack", &ZideInPlayerAreaChecker::secondAttack)
      .Field("zideIsInHisOriginalPos", &ZideInPlayerAreaChecker::zideIsInHisOriginalPos)
      .Field("firstRun", &ZideInPlayerAreaChecker::firstRun);
}

// ---------------------------------------------------------------------------------------------------
// WaypointTriggerChecker

void WaypointTriggerChecker::OnTriggerEnter(platform::Collider& other) {
  // Anything but a dinosaur's head or death zone passes through without effect.
  if (!IsZideZone(other)) return;
  if (AttackerMove* charge = ChargeOf(other)) charge->test = false;  // back away
}

void WaypointTriggerChecker::Describe(platform::TypeBuilder<WaypointTriggerChecker>&) {}

}  // namespace game
