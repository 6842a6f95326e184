/*
 * Runs the animal from two flags, walking and isAttacking, that Update reads each frame. The loop
 * and the charge share one destination, movePosition: HeadFor sets it, Update measures the
 * distance to it, and WaypointCheck or ChargeCheck decides what follows. Either check may clear
 * walking, and from then on Update measures nothing, so a delayed step (ChangeWaypoint, Provoke,
 * ResumeCharge) or OnEnable has to set it again. The animal can die while such a step is pending,
 * so these steps test isdead when they run.
 */
#include "game/targets/carmove.h"

#include <cmath>
#include <limits>

#include "game/hud/ui_controller.h"
#include "game/targets/anim_lookup.h"
#include "game/targets/animal_spawner.h"
#include "game/targets/play_animation_script.h"
#include "game/targets/player_link.h"
#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"

namespace game {
namespace {
using platform::SceneObject;
using platform::Vec3;

float DeltaTime() { return platform::Engine::Current().clock().deltaTime(); }
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Engine callbacks

void carmove::OnEnable() {
  // An agent that is already set is kept. This has to come before HeadFor and SetMovementSpeed,
  // which both pass their values on to the agent.
  if (!agent) agent = GetComponent<platform::NavMeshAgent>();
  // A loop needs two ends: with no waypoint or a single one the animal stands idle until it is
  // provoked.
  if (Waypoints.size() < 2) {
    ChangeAnimation(animation_idle);
    walking = false;
  } else {
    // The walk starts over from the first waypoint; the index follows, so the loop goes on from there.
    currentWaypoint = 0;
    HeadFor(Waypoints[0].Get());
    ChangeAnimation(animation_name_walking);
    walking = true;
  }
  // currentSpeed starts at 0, so without this call an animal that has no agent would turn but
  // never move.
  SetMovementSpeed(1.0f);

  if (!healthBar) healthBar = gameObject().GetComponentInChildren<platform::Slider>(true);
  // The top of the range is the health held at this moment: an animal with 3 hit points gets a bar
  // ending at 3, and it starts full once Update writes the value.
  if (platform::Slider* bar = healthBar.Get()) bar->SetMinMax(bar->minValue, health);

  // One script at most is switched off; one on the animal's own object takes precedence over one
  // below it.
  if (auto* idle = gameObject().GetComponent<PlayAnimationScript>()) idle->SetEnabled(false);
  else if (auto* below = gameObject().GetComponentInChildren<PlayAnimationScript>(true)) below->SetEnabled(false);

  // A spawned animal is a little larger than the herd it joins.
  if (spawner) transform().SetLocalScale(transform().localScale() * 1.3f);
}

void carmove::Update() {
  // isdead is set from outside, so the agent is halted here, and again every frame in case
  // something resumed it. The return also leaves the health bar at its last value.
  if (isdead) {
    StopAgent();
    return;
  }
  if (walking) {
    platform::Transform* target = movePosition.Get();
    if (platform::NavMeshAgent* a = agent.Get()) {
      // The loop goes by the agent's remaining path, the charge by the straight horizontal
      // distance, so a player whom no path reaches exactly can still come within striking range.
      const float d = isAttacking ? FlatDistanceTo(target) : a->remainingDistance();
      if (isAttacking) ChargeCheck(d);
      else WaypointCheck(d);
      // The check above may just have cleared walking, hence the second test; without it a new
      // destination would be given to an animal that has arrived or is striking. Setting the
      // destination every frame makes the agent follow a moving player.
      if (walking && target) {
        platform::NavMeshHit hit;
        if (platform::NavMesh::SamplePosition(target->position(), hit, kDestinationSearch, platform::NavMesh::AllAreas))
          (void)a->SetDestination(hit.position);
      }
    } else {
      const float dt = DeltaTime();
      platform::Transform& self = transform();
      if (target) {
        // Dropping the height keeps the body level when the target stands higher or lower.
        Vec3 to = target->position() - self.position();
        to.y = 0.0f;
        // A direction of almost no length gives no usable rotation, so the animal keeps its
        // heading. The blend covers a share of the remaining angle: rotSpeed 3 at a 0.02 s frame
        // turns 6% of it, so the turn slows as it closes in.
        if (to.SqrLength() > 1e-8f)
          self.SetRotation(platform::Quat::Slerp(self.rotation(), platform::Quat::LookRotation(to), rotSpeed * dt));
      }
      const float d = FlatDistanceTo(target);
      if (isAttacking) ChargeCheck(d);
      else WaypointCheck(d);
      // Tested again because the check may have ended the walk in this same frame.
      if (walking && target) {
        const Vec3 here = self.position();
        Vec3 goal = target->position();
        goal.y = here.y;  // an animal walks on its own ground
        // MoveTowards stops at the goal instead of passing it. At speed 2 and a 0.02 s frame the
        // step is 0.04 units.
        self.SetPosition(Vec3::MoveTowards(here, goal, currentSpeed * dt));
      }
    }
  }
  // Done outside the walking branch, so a wound also shows while the animal stands.
  if (platform::Slider* bar = healthBar.Get()) bar->SetValue(health);
}

// ---------------------------------------------------------------------------------------------------
// Walking the loop

void carmove::WaypointCheck(float distance) {
  if (distance >= kWaypointReach || isAttacking || !walking) return;
  // Cleared before the pause is scheduled: Update then stops calling this check, so one arrival
  // queues one ChangeWaypoint and not one per frame.
  walking = false;
  ChangeAnimation(animation_idle);
  SceneObject* exit = exitPoint.Get();
  // The exit counts only when it is the current destination; passing close to it on the way to
  // another waypoint does nothing.
  if (exit && movePosition.Get() == &exit->transform()) {
    // The animal has left the level; no counter changes.
    StopAgent();
    // Destroying the container takes along whatever wraps the animal, not just the object this
    // component sits on.
    manager().Destroy(&container());
    return;
  }
  Invoke("ChangeWaypoint", waitBetweenWaypoint);
}

void carmove::ChangeWaypoint() {
  // The call comes after a pause in which the animal may have died or begun its charge, and a new
  // waypoint would overwrite the player as destination.
  if (isdead || isAttacking || Waypoints.empty()) return;
  const int32_t n = static_cast<int32_t>(Waypoints.size());
  // With three waypoints the index runs 0, 1, 2, 0. An index outside the list also goes back to 0,
  // so the access below stays in range.
  currentWaypoint = currentWaypoint < 0 || currentWaypoint >= n - 1 ? 0 : currentWaypoint + 1;
  HeadFor(Waypoints[static_cast<size_t>(currentWaypoint)].Get());
  walking = true;
  StartRoutine(WalkAnimationSoon());
}

// Movement resumes first and the walk clip follows a moment later.
platform::Routine carmove::WalkAnimationSoon() {
  co_await platform::WaitForSeconds(kWalkAnimDelay);
  if (!isdead) ChangeAnimation(animation_name_walking);
}

void carmove::HeadFor(SceneObject* target) {
  // A null target clears the destination, which leaves Update nothing to move towards even while
  // walking is set.
  movePosition = target ? &target->transform() : nullptr;
  if (!target) {
    platform::LogWarning("carmove on %s: a waypoint is missing; the animal stands", name().c_str());
    return;
  }
  // The agent is sent to ground found near the target, as the target itself may lie off the mesh.
  // If none is found within the search radius, the agent gets no new destination.
  if (platform::NavMeshAgent* a = agent.Get()) {
    platform::NavMeshHit hit;
    if (platform::NavMesh::SamplePosition(target->transform().position(), hit, kDestinationSearch,
                                          platform::NavMesh::AllAreas))
      (void)a->SetDestination(hit.position);
  }
}

// ---------------------------------------------------------------------------------------------------
// Provocation, charge and strike

void carmove::SetAttackPath() {
  if (isdead) return;
  // A pause at a waypoint must not send it back to its loop in the middle of the charge.
  CancelInvoke("ChangeWaypoint");
  if (SceneObject* icon = alert.Get()) icon->SetActive(true);
  // isAttacking stays false until Provoke has waited, so with walking off neither distance check
  // runs during the alert.
  walking = false;
  // The agent moves on its own; clearing walking only ends the steering in Update, so it has to be
  // stopped as well.
  StopAgent();
  ChangeAnimation(animation_idle);
  StartRoutine(Provoke());
}

platform::Routine carmove::Provoke() {
  co_await platform::WaitForSeconds(kProvokeSeconds);
  if (isdead) co_return;
  // Undoes the stop made by SetAttackPath.
  ResumeAgent();
  SceneObject* player = PlayerLink::Player();
  // Without a player the destination becomes null, FlatDistanceTo gives infinity and no strike
  // follows.
  if (!player) platform::LogWarning("carmove on %s: there is no player to charge", name().c_str());
  HeadFor(player);
  ChangeAnimation(animation_name_walking);
  isAttacking = true;
  walking = true;
}

void carmove::ChargeCheck(float distance) {
  // The bounds are exclusive. With the defaults, 2.9 units strikes, 3.0 up to just under 8 creeps
  // at 2 × 0.2 = 0.4 units per second, and 8 or more runs at the full 2.
  if (distance < attackDistance) {
    // Keeps the next frame from launching the strike again; ResumeCharge sets it back after the
    // wait.
    walking = false;
    StopAgent();
    attack();
    // An Animator may still run at the slowed speed of the approach; this brings it back to normal
    // halfway through. With animationWait 1 the reset comes at 0.5 s and the claw marks at 1 s.
    Invoke("ResetTime", animationWait * 0.5f);
    Invoke("ShowClawMarks", animationWait);
  } else if (distance < slowMoDistance) {
    SetAnimationSpeed(kSlowChargeFactor);
    SetMovementSpeed(kSlowChargeFactor);
    ResumeAgent();  // after a strike the agent was stopped; the slowed charge still moves
  } else {
    SetAnimationSpeed(1.0f);
    SetMovementSpeed(1.0f);
    walking = true;
    ResumeAgent();
  }
}

void carmove::attack() {
  if (isdead) return;
  // Recorded here because this path bypasses ChangeAnimation; SetAnimationSpeed uses the name to
  // find the clip to speed up or slow down.
  currentAnim = attack_anim;
  if (platform::LegacyAnimation* clips = Clips()) clips->CrossFade(attack_anim);
  else if (platform::Animator* states = StateMachine()) states->CrossFade(attack_anim, 0.2f);
}

void carmove::ShowClawMarks() {
  if (isdead) return;  // killed during the strike: the claws never land
  UIController* hud = UIController::instance.Get();
  if (hud)
    if (SceneObject* marks = hud->clawMarks.Get()) marks->SetActive(true);
  ChangeAnimation(animation_idle);

  float before = 0.0f;
  // With no health to read nothing is taken, but the animal goes on charging.
  if (!PlayerLink::Health(before)) {
    platform::LogWarning("carmove on %s: the player has no look controller to take health from", name().c_str());
    StartRoutine(ResumeCharge());
    return;
  }
  const float after = before - 1.0f;
  PlayerLink::SetHealth(after);
  if (hud) hud->UpdatePlayerHealth(after);
  // Going from 1 to 0 ends the level. A second animal striking afterwards goes from 0 to -1 and
  // only returns. In both cases ResumeCharge is not started, so the animal stays standing.
  if (after <= 0.0f) {
    // Only the strike that takes the last health ends the level; another animal's later strike does not
    // end it again.
    if (before > 0.0f) StartRoutine(FailLevel());
    return;
  }
  StartRoutine(ResumeCharge());
}

platform::Routine carmove::FailLevel() {
  // The controls go off at once, the panel comes later. The HUD is fetched again after the wait
  // since it may be gone by then.
  UIController* hud = UIController::instance.Get();
  if (hud)
    if (SceneObject* stick = hud->joystick.Get()) stick->SetActive(false);
  if (platform::Behaviour* look = PlayerLink::LookController()) look->SetEnabled(false);
  // Real time: the loss shows even while the game runs in slow motion.
  co_await platform::WaitForSecondsRealtime(animationWait);
  if (UIController* h = UIController::instance.Get()) h->ShowLevelFailed();
}

platform::Routine carmove::ResumeCharge() {
  co_await platform::WaitForSeconds(attackWait);
  if (isdead) co_return;
  SceneObject* player = PlayerLink::Player();
  // A player still in range leaves the animal idle, and the next Update strikes again; with the
  // defaults that is 1 + 2 = 3 s from strike to strike. A missing player counts as infinitely far.
  if (FlatDistanceTo(player ? &player->transform() : nullptr) > attackDistance) ChangeAnimation(animation_name_walking);
  walking = true;
}

// ---------------------------------------------------------------------------------------------------
// Speed factors and animation

void carmove::SetMovementSpeed(float factor) {
  // The factor applies to Speed, not to the current speed, so repeated calls do not add up: 0.5
  // twice still gives 1.0 from a Speed of 2.
  currentSpeed = Speed * factor;
  if (platform::NavMeshAgent* a = agent.Get()) a->speed = currentSpeed;
}

void carmove::SetAnimationSpeed(float factor) {
  currentTimeSpeed = factor;
  platform::LegacyAnimation* clips = Clips();
  // Legacy clips carry their own speed, so only the current clip changes; an Animator is set as a
  // whole. The Animator is also used when the legacy component lacks the current clip.
  if (clips && clips->HasClip(currentAnim)) clips->SetSpeed(currentAnim, factor);
  else if (platform::Animator* states = StateMachine()) states->SetSpeed(factor);
}

// Holds until the next change of factor: while a charge is moving, ChargeCheck sets both factors
// anew every frame.
void carmove::SlowEnemy() {
  SetAnimationSpeed(0.5f);
  SetMovementSpeed(0.5f);
}

void carmove::ResetTime() {
  SetAnimationSpeed(1.0f);
  SetMovementSpeed(1.0f);
}

void carmove::ChangeAnimation(const std::string& animName) {
  // Late calls cannot replace whatever plays after death, and an empty name leaves currentAnim
  // untouched.
  if (isdead || animName.empty()) return;
  currentAnim = animName;
  if (platform::LegacyAnimation* clips = Clips()) clips->CrossFade(animName);
  else if (platform::Animator* states = StateMachine()) states->CrossFade(animName, 0.3f);
}

// ---------------------------------------------------------------------------------------------------
// Helpers

void carmove::StopAgent() {
  // Has no effect on an animal without an agent; there, clearing walking is what halts it.
  if (platform::NavMeshAgent* a = agent.Get()) a->isStopped = true;
}

void carmove::ResumeAgent() {
  if (platform::NavMeshAgent* a = agent.Get()) a->isStopped = false;
}

float carmove::FlatDistanceTo(const platform::Transform* target) const {
  // Infinity fails every "closer than" test, so a missing target is never reached or struck.
  if (!target) return std::numeric_limits<float>::infinity();
  Vec3 d = target->position() - transform().position();
  // A player 10 units up and 2 units away across the ground measures 2.
  d.y = 0.0f;
  return d.Length();
}

// Neither lookup is cached here, so each call searches the object again.
platform::LegacyAnimation* carmove::Clips() const { return detail::FindClips(gameObject()); }
platform::Animator* carmove::StateMachine() const { return detail::FindStateMachine(gameObject()); }

SceneObject& carmove::container() const {
  // A copy of the animal alone (not of its container) sits directly under whatever it was spawned into:
  // that parent is the level, not the animal's.
  if (SceneObject* own = spawnedAs.Get()) return *own;
  platform::Transform* parent = transform().parent();
  return parent ? parent->gameObject() : gameObject();
}

platform::CanvasGroup* carmove::AimHealthBar() {
  platform::Slider* bar = healthBar.Get();
  // Null when there is no bar or the bar has no group, so callers must test the result.
  return bar ? bar->gameObject().GetComponent<platform::CanvasGroup>() : nullptr;
}

// spawnedAs is not registered, as it is set in code by whoever spawns the animal.
void carmove::Describe(platform::TypeBuilder<carmove>& t) {
  t.Field("spawnPoint", &carmove::spawnPoint)
      .Field("Waypoints", &carmove::Waypoints)
      .Field("exitPoint", &carmove::exitPoint)
      .Field("currentWaypoint", &carmove::currentWaypoint)
      .Field("Speed", &carmove::Speed)
      .Field("animation_idle", &carmove::animation_idle)
      .Field("animation_name_walking", &carmove::animation_name_walking)
      .Field("animation_name_alert", &carmove::animation_name_alert)
      .Field("attack_anim", &carmove::attack_anim)
      .Field("currentAnim", &carmove::currentAnim)
      .Field("isdead", &carmove::isdead)
      .Field("agent", &carmove::agent)
      .Field("rotSpeed", &carmove::rotSpeed)
      .Field("attackDistance", &carmove::attackDistance)
      .Field("slowMoDistance", &carmove::slowMoDistance)
      .Field("animationWait", &carmove::animationWait)
      .Field("attackWait", &carmove::attackWait)
      .Field("waitBetweenWaypoint", &carmove::waitBetweenWaypoint)
      .Field("health", &carmove::health)
      .Field("isAttacking", &carmove::isAttacking)
      .Field("walking", &carmove::walking)
      .Field("movePosition", &carmove::movePosition)
      .Field("currentSpeed", &carmove::currentSpeed)
      .Field("currentTimeSpeed", &carmove::currentTimeSpeed)
      .Field("radar", &carmove::radar)
      .Field("alert", &carmove::alert)
      .Field("spawner", &carmove::spawner)
      .Field("healthBar", &carmove::healthBar)
      .Field("ragdoll", &carmove::ragdoll)
      .Field("mesh", &carmove::mesh)
      .Field("previousRotation", &carmove::previousRotation)
      .Field("desiredRotation", &carmove::desiredRotation)
      .Field("currentRotation", &carmove::currentRotation)
      .Field("terrainLayermask", &carmove::terrainLayermask);
  // The delayed calls above name their methods as strings, so an entry renamed here must be
  // renamed there too.
  t.Call("SetAttackPath", &carmove::SetAttackPath)
      .Call("SlowEnemy", &carmove::SlowEnemy)
      .Call("attack", &carmove::attack)
      .Call("ChangeWaypoint", &carmove::ChangeWaypoint)
      .Call("ResetTime", &carmove::ResetTime)
      .Call("ShowClawMarks", &carmove::ShowClawMarks);
}

}  // namespace game
