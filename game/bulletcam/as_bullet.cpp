/*
 * Settles a rifle shot with one ray at spawn and flies a visible bullet only for the shot that may
 * end the level. Awake casts the ray; an ordinary hit is applied and the bullet removed at once,
 * while a final shot is handed to the replay camera and accelerated by the Flight routine. From
 * then on trigger callbacks decide the outcome through Contact: a living target zone is struck,
 * scenery ends the replay, and other volumes only set camera flags or are ignored. The finalShot
 * and gone_ flags limit those callbacks to a bullet in flight.
 */
#include "game/bulletcam/as_bullet.h"

#include "game/bulletcam/as_bullet_hiter.h"
#include "game/bulletcam/bullet_fire_camera.h"
#include "game/bulletcam/haptic_feedback.h"
#include "game/bulletcam/shot_binding.h"
#include "game/core/game_manager.h"
#include "game/hud/ui_controller.h"
#include "game/services/debug_manager.h"
#include "game/targets/carmove.h"      // the target root: health, isdead, SlowEnemy
#include "game/targets/attacker_move.h"  // completes enemy_death.h, whose inline AttackPlayer() needs it
#include "game/targets/enemy_death.h"    // the hit zone: death_enemy, headshot
#include "game/weapon/gun.h"           // the rifle: Active, shootStart
#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_source.h"
#include "platform/core/color.h"
#include "platform/core/mathf.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;
using platform::SetActive;

void PlayHitSound() {
  if (GameManager* gm = GameManager::instance.Get())
    if (platform::AudioSource* s = gm->playerHit.Get()) s->Play();
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Spawn

void AS_Bullet::Awake() {
  SetActive(bulletModel, false);
  if (platform::TrailRenderer* trail = bulletTrail.Get()) {
    trail->SetEnabled(true);
    trail->emitting = true;
  }
  // The camera and body must be looked up before the ray is resolved, because a final shot uses
  // the camera straight away and starts Flight, which needs the body.
  fireCamera = manager().FindObjectOfType<BulletFireCamera>();
  rb = GetComponent<platform::Rigidbody>();

  CastStartRay();
  if (hit.any) {
    if (IsFinalShot()) {
      LaunchFinalShot();
    } else {
      ApplyOrdinaryHit();
    }
  }
  // A shot that hits nothing is removed only by this timer; it also bounds how long a replayed
  // bullet can exist.
  manager().Destroy(&gameObject(), kLifetimeSeconds);
}

void AS_Bullet::CastStartRay() {
  platform::RaycastHit result;
  platform::PhysicsWorld& physics = engine()->physics();
  // Reset first, so a miss leaves hit.any false and no stale collider behind.
  hit = {};
  if (!physics.Raycast(transform().position(), transform().forward(), result, platform::PhysicsWorld::kInfinity,
                       ignoreLyer))
    return;
  hit.any = true;
  hit.point = result.point;
  hit.distance = result.distance;
  hit.collider = result.collider;
  hit.gameObject = result.gameObject;
}

// Needs at most one enemy left, a hit farther than kFinalShotMinDistance and a target that one
// more hit can finish: health 1 qualifies, 1.5 does not. If the manager returns no remaining
// enemy, the health test is skipped.
bool AS_Bullet::IsFinalShot() const {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->RemainingEnemyCount() > 1 || hit.distance <= kFinalShotMinDistance) return false;
  carmove* remaining = gm->GetRemianingEnemy();
  if (remaining && remaining->health > 1.0f) return false;
  // The charging dinosaur shrugs off the first hit on a zone (it only provokes the charge): that shot
  // cannot end the level, so it is not replayed (the replay would wait for a death that never comes).
  if (SceneObject* struck = hit.gameObject.Get())
    if (EnemyDeath* zone = struck->GetComponent<EnemyDeath>())
      if (zone->AttackPlayer() && !zone->featureUpdate && zone->counter == 0) return false;
  return true;
}

// Tries the replay and falls back in two ways. Without a camera or a hit zone only the struck
// object's ShotBinding is told; without both paths the hit is applied as an ordinary one. The
// controls are touched only after these checks, so neither fallback leaves the rifle switched off.
void AS_Bullet::LaunchFinalShot() {
  SceneObject* struck = hit.gameObject.Get();
  EnemyDeath* zone = struck ? struck->GetComponent<EnemyDeath>() : nullptr;
  BulletFireCamera* camera = fireCamera.Get();
  if (!camera || !zone) {
    // Not a target zone (or no camera to replay it): the shot goes nowhere.
    if (struck)
      if (ShotBinding* binding = struck->GetComponent<ShotBinding>()) binding->Shot();
    Remove();
    return;
  }
  if (paths.size() < 2) {
    // The template is missing its camera paths: the kill still counts, without a replay.
    DebugManager::CustomLog("AS_Bullet: the bullet template needs two camera paths (head, body); the final "
                            "shot is applied at once",
                            this);
    ApplyOrdinaryHit();
    return;
  }
  // Contact ignores everything until this is set.
  finalShot = true;
  const CurvePath& path = zone->headshot ? paths[0] : paths[1];
  platform::Transform* parent = struck->transform().parent();
  // The camera gets the zone's parent object, or the zone itself when it has no parent.
  camera->ShootBullet(this, parent ? &parent->gameObject() : struck, path);
  if (UIController* hud = UIController::instance.Get()) SetActive(hud->targetsPanel, false);
  Gun* rifle = Gun::InUse(manager());
  if (rifle) rifle->Active = false;
  if (carmove* target = struck->GetComponentInParent<carmove>()) target->SlowEnemy();
  if (rifle) rifle->shootStart = false;
  StartRoutine(Flight());
}

// The effect, the damage and the sound need an AS_BulletHiter on the struck object, whereas a
// ShotBinding fires with or without one. The bullet is removed in every case, even if the struck
// object is already gone.
void AS_Bullet::ApplyOrdinaryHit() {
  SceneObject* struck = hit.gameObject.Get();
  platform::Collider* collider = hit.collider.Get();
  if (struck && collider) {
    if (AS_BulletHiter* hiter = struck->GetComponent<AS_BulletHiter>()) {
      if (hiter->ParticleHit.IsSet()) SpawnImpact(hiter->ParticleHit, *collider);
      if (EnemyDeath* zone = struck->GetComponent<EnemyDeath>()) zone->death_enemy();
      PlayHitSound();
    }
    if (ShotBinding* binding = struck->GetComponent<ShotBinding>()) binding->Shot();
  }
  Remove();
}

// ---------------------------------------------------------------------------------------------------
// Flight

platform::Routine AS_Bullet::Flight() {
  // Waits in real time, so slow motion doesn't stretch the hold.
  co_await platform::WaitForSecondsRealtime{kLaunchHoldSeconds};
  float speed = 0.0f;  // units/s
  while (true) {
    if (platform::Rigidbody* body = rb.Get()) {
      body->mass = 1.0f;
      body->drag = 0.0f;
      body->angularDrag = 0.0f;
      // The direction is read again on each physics step, so turning the transform steers the
      // bullet. Speed is raised afterwards: with a maximum of 100 and a gain of 30 the steps fly
      // at 0, 30, 60 and 90, then the routine ends and the body keeps its last velocity.
      body->velocity = transform().forward() * speed;
    }
    speed = platform::MoveTowards(speed, MuzzleVelocityMax, kSpeedGainPerStep);
    if (speed >= MuzzleVelocityMax) {
      ShowModel();
      co_return;
    }
    co_await platform::WaitForFixedUpdate{};
  }
}

// ---------------------------------------------------------------------------------------------------
// Contacts of the flying bullet

void AS_Bullet::OnTriggerEnter(platform::Collider& other) { Contact(other); }
// Stay reports the same overlap repeatedly, so what Contact does must bear repeating: camera flags
// are simply set again, and gone_ prevents a second strike.
void AS_Bullet::OnTriggerStay(platform::Collider& other) { Contact(other); }

void AS_Bullet::Contact(platform::Collider& other) {
  // Only the flying bullet reacts: an ordinary or missed shot was settled by its ray.
  if (!finalShot || gone_) return;
  BulletFireCamera* camera = fireCamera.Get();
  SceneObject& o = other.gameObject();
  // The tag tests come first, so a collider tagged Finish or Flesh is never treated as a zone to
  // strike, whatever components it carries.
  if (o.CompareTag("Finish")) {
    if (camera) camera->animalEnterTrigger = true;
    return;
  }
  if (o.CompareTag("Flesh")) {
    if (camera) camera->gunExitTrigger = true;
    ShowModel();
    return;
  }
  carmove* target = o.GetComponentInParent<carmove>();
  if (o.GetComponent<AS_BulletHiter>() && target && !target->isdead) {
    StrikeLivingZone(other);
    return;
  }
  // A non-null target here is either dead or was touched on a part without an AS_BulletHiter; the
  // bullet passes through both.
  if (o.CompareTag("Player") || o.CompareTag("IgnoreTagThis") || o.CompareTag("Bullet") || target) return;
  // Trigger volumes (the dinosaur's areas, the player's bite checker) are not scenery: the bullet flies
  // through them, as it flies out of the ones it starts in.
  if (other.ActsAsTrigger()) return;
  MeetScenery();
}

// Counterpart of ApplyOrdinaryHit for the replayed bullet. targetStruck is set before the damage
// is dealt, so the camera's flag is already up during whatever death_enemy sets off.
void AS_Bullet::StrikeLivingZone(platform::Collider& zone) {
  BulletFireCamera* camera = fireCamera.Get();
  SceneObject& o = zone.gameObject();
  if (camera) {
    camera->ChangeTime(1.0f);
    camera->targetStruck = true;
  }
  if (AS_BulletHiter* hiter = o.GetComponent<AS_BulletHiter>())
    if (hiter->ParticleHit.IsSet()) SpawnImpact(hiter->ParticleHit, zone);
  if (EnemyDeath* death = o.GetComponent<EnemyDeath>()) death->death_enemy();
  // Health is read after death_enemy, so it includes this hit; the zone is switched off only when
  // none is left.
  if (carmove* target = o.GetComponentInParent<carmove>())
    if (target->health <= 0.0f) o.SetActive(false);
  if (camera) camera->animalEnterTrigger = false;
  PlayHitSound();
  HapticFeedback::Play(HapticFeedback::Pulse::HeavyImpact);
  HapticFeedback::Play(HapticFeedback::Pulse::HeavyImpact);
  if (camera) camera->ChangeTime(1.0f);
  Remove();
}

// LaunchFinalShot switched the rifle off, so a bullet that misses must still end the replay; the
// static call covers a camera that has gone.
void AS_Bullet::MeetScenery() {
  if (BulletFireCamera* camera = fireCamera.Get()) camera->EndReplay();
  else BulletFireCamera::GiveControlsBack(manager());
  Remove();
}

// ---------------------------------------------------------------------------------------------------
// Helpers

void AS_Bullet::SpawnImpact(const platform::Prefab& effect, platform::Collider& on) {
  // Uses the point of the collider's bounds nearest the bullet, not hit.point. For an ordinary hit
  // the bullet is still where it spawned, so the effect appears on the side facing it.
  const platform::Vec3 at = on.ClosestPointOnBounds(transform().position());
  engine()->content().Instantiate(effect, at, platform::Quat::Identity(), &on.transform());
}

void AS_Bullet::ShowModel() { SetActive(bulletModel, true); }

void AS_Bullet::Remove() {
  // Makes Contact ignore callbacks that still arrive after removal was requested.
  gone_ = true;
  manager().Destroy(&gameObject());
}

// The editor's preview of the head-shot path: a camera on it at cameraRange, the path as a red line.
void AS_Bullet::LateUpdate() {
  if (debugCamera && !paths.empty()) DrawDebugPath();
}

// The caller must have checked debugCamera and that paths is not empty, since both are used here
// unchecked. An incomplete path leaves camera and line as they were.
void AS_Bullet::DrawDebugPath() {
  const CurvePath& head = paths[0];
  if (!head.IsComplete()) return;
  debugCamera->transform().SetPosition(head.PointAt(cameraRange));
  if (platform::LineRenderer* line = lineRenderer.Get()) {
    line->useWorldSpace = true;
    line->color = platform::Color::Red();
    // The line is rebuilt on each late update and would keep growing without this.
    line->positions.clear();
    // The inclusive bound puts a point on both ends: four segments would sample 0, 0.25, 0.5, 0.75
    // and 1.
    for (int i = 0; i <= kDebugPathSegments; ++i)
      line->positions.push_back(head.PointAt(static_cast<float>(i) / static_cast<float>(kDebugPathSegments)));
  }
}

void AS_Bullet::Describe(platform::TypeBuilder<AS_Bullet>& t) {
  t.Field("MuzzleVelocityMax", &AS_Bullet::MuzzleVelocityMax)
      .Field("bulletTrail", &AS_Bullet::bulletTrail)
      .Field("bulletModel", &AS_Bullet::bulletModel)
      .Field("paths", &AS_Bullet::paths)
      .Field("ignoreLyer", &AS_Bullet::ignoreLyer)
      .Field("debugCamera", &AS_Bullet::debugCamera)
      .Field("cameraRange", &AS_Bullet::cameraRange)
      .Field("ParticleHit", &AS_Bullet::ParticleHit)
      .Field("ParticleHitWound", &AS_Bullet::ParticleHitWound)
      .Field("MuzzleVelocityMin", &AS_Bullet::MuzzleVelocityMin)
      .Field("LifeTime", &AS_Bullet::LifeTime)
      .Field("HitForce", &AS_Bullet::HitForce)
      .Field("HitCountMax", &AS_Bullet::HitCountMax)
      .Field("DestroyWhenHit", &AS_Bullet::DestroyWhenHit)
      .Field("RunningRaylength", &AS_Bullet::RunningRaylength)
      .Field("FirstRaylength", &AS_Bullet::FirstRaylength)
      .Field("DetectorLength", &AS_Bullet::DetectorLength)
      .Field("lineRenderer", &AS_Bullet::lineRenderer)
      .Field("HitDistance", &AS_Bullet::HitDistance)
      .Field("bulletShell", &AS_Bullet::bulletShell)
      .Field("shellEjectSound", &AS_Bullet::shellEjectSound)
      .Field("zoomOn", &AS_Bullet::zoomOn)
      .Field("started", &AS_Bullet::started);
}

}  // namespace game
