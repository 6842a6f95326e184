/*
 * Takes damage off a guard's hit points and carries its death through to the level's outcome. A
 * shot enters at ApplyShotDamage, which works out distance and direction, and goes through the
 * long ApplyDamage to the short one; the long form then calls Dead if hp has run out. Dead lowers
 * the shared EnemiesLeft, and a witnessed death raises the alarm before the win is considered, an
 * order the outcome depends on. The level manager is looked up at each use and may be absent, in
 * which case the counting is skipped.
 */
#include "game/targets/damage_manager.h"

#include "game/core/game_manager.h"
#include "game/services/debug_manager.h"
#include "game/targets/enemy.h"
#include "game/targets/guidance.h"
#include "game/targets/mission_end.h"
#include "game/targets/ragdoll.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"

namespace game {
namespace {

GameManager* Gm() { return GameManager::instance.Get(); }

// Where the player looks from: the player's camera when it has one, else the player object.
platform::Vec3 PlayerEye() {
  platform::SceneObject* player = nullptr;
  if (GameManager* gm = Gm()) player = gm->player.Get();
  if (!player) player = platform::Engine::Current().scenes().Find("Player");
  // With neither a camera nor a player to measure from, the world origin stands in.
  if (!player) return {};
  if (auto* cam = player->GetComponentInChildren<platform::Camera>()) return cam->transform().position();
  return player->transform().position();
}

}  // namespace

void DamageManager::Start() { gm = GameManager::instance; }

void DamageManager::ApplyDamage(int32_t damage, const platform::Vec3& /*velosity*/, float distance) {
  // This form only lowers hp and never calls Dead; that is left to the long form.
  if (isDead || hp <= 0) return;
  distancedamage = distance;
  hp -= damage;
}

void DamageManager::ApplyDamage(int32_t damage, const platform::Vec3& velosity, float distance, int32_t suffix,
                                const platform::Vec3& pos, const platform::Vec3& dir) {
  // Tested before the subtraction so that only the hit that crosses zero kills: hp 30 less 50
  // gives -20 and calls Dead, and a further hit returns here.
  if (isDead || hp <= 0) return;
  ApplyDamage(damage, velosity, distance);
  if (hp <= 0) Dead(suffix, pos, dir);
}

void DamageManager::ApplyShotDamage(int32_t damage) {
  const platform::Vec3 eye = PlayerEye();
  // Aimed one unit above the guard's origin. With the eye at (0, 1, 0) and the guard at (0, 0, 10)
  // this gives (0, 0, 10): distance 10, direction (0, 0, 1).
  const platform::Vec3 to = transform().position() + platform::Vec3{0.0f, 1.0f, 0.0f} - eye;
  const float distance = to.Length();
  // Dividing by a length near zero would give a useless direction, so the guard's own forward is
  // used instead.
  const platform::Vec3 dir = distance > 1e-4f ? to / distance : transform().forward();
  ApplyDamage(damage, dir, distance, 0, eye, dir);
}

void DamageManager::Dead(int32_t suffix, const platform::Vec3& pos, const platform::Vec3& dir) {
  // Dead is public and can be reached without ApplyDamage, so it needs its own test against
  // counting a guard twice.
  if (isDead) return;
  (void)suffix;
  if (StairDismount* body = GetComponent<StairDismount>()) body->RagdollHit(pos, dir);
  if (Enemy* guard = GetComponent<Enemy>()) guard->SetEnabled(false);
  // Comes before AfterDeath, which gathers guards by tag; this one is then no longer found and is
  // not turned or animated as a living guard.
  gameObject().SetTag("Untagged");
  GameManager* g = Gm();
  if (g) g->EnemiesLeft -= 1;
  // A guard without a WatchedBy component never raises the alarm.
  if (WatchedBy* watched = GetComponent<WatchedBy>(); watched && watched->IsSeen(true)) AfterDeath();
  // The last target down, unseen: the level is won (after an alarm the loss stands).
  if (g && g->EnemiesLeft < 1) mission::CompleteLevel();
  // The removal is delayed, so the object still exists for the steps below and the body stays in
  // view for a while.
  manager().Destroy(&gameObject(), kRemoveSeconds);
  // The inner search covers the prisoner's children too, and a prisoner without a walker is simply
  // left alone.
  if (platform::SceneObject* prisoner = prisonmove.Get())
    if (guidance* walker = prisoner->GetComponentInChildren<guidance>(true)) walker->isRoam = true;
  isDead = true;
  MarkBodyDead();
}

void DamageManager::MarkBodyDead() {
  // What is left is a body: the rifle's aim and the bot no longer take it for a target.
  for (platform::Collider* c : gameObject().GetComponentsInChildren<platform::Collider>(true))
    if (c->gameObject().CompareTag("Animal")) c->gameObject().SetTag("IgnoreTagThis");
}

// With the default Score of 10, suffix 2 gives 50 points and other suffixes give 10; the result
// only goes to the log.
void DamageManager::AfterDead(int32_t suffix) {
  // The score of the kill (five times for a head shot) goes to a score display; this game has none.
  const int32_t points = suffix == kHeadSuffix ? Score * 5 : Score;
  DebugManager::CustomLog("DamageManager: kill worth " + std::to_string(points) + " at " +
                              std::to_string(distancedamage) + " units; no score display",
                          this);
}

void DamageManager::Death2() {
  gameObject().SetTag("Untagged");
  if (GameManager* g = Gm()) {
    g->EnemiesLeft -= 1;
    // Only the drop that lands exactly on zero wins, so a count already below zero does not
    // complete the level again.
    if (g->EnemiesLeft == 0) mission::CompleteLevel();
  }
  if (Enemy* guard = GetComponent<Enemy>()) guard->SetEnabled(false);
}

void DamageManager::AfterDeath() {
  platform::SceneManager& scenes = manager();
  platform::SceneObject* player = scenes.Find("Player");
  // The object named "Player" is preferred, with the level manager's reference as the fallback. If
  // both are missing the guards still stop and play "Fire", but do not turn.
  if (!player)
    if (GameManager* g = Gm()) player = g->player.Get();
  for (platform::SceneObject* o : scenes.FindGameObjectsWithTag("EnemyParent")) {
    Enemy* guard = o->GetComponent<Enemy>();
    if (!guard) continue;
    guard->SetEnabled(false);
    if (platform::Animator* a = guard->FindAnimator()) a->Play("Fire");
    if (player) {
      platform::Vec3 to = player->transform().position() - o->transform().position();
      // Flattened so that the guards turn without tilting; the length test below skips one
      // standing exactly over or under the player.
      to.y = 0.0f;
      if (to.SqrLength() > 1e-8f) o->transform().SetRotation(platform::Quat::LookRotation(to));
    }
  }
  mission::ShowAlertLater(kAlarmText);
  mission::FailLevel();
}

void DamageManager::Describe(platform::TypeBuilder<DamageManager>& t) {
  t.Field("isDead", &DamageManager::isDead)
      .Field("deadbody", &DamageManager::deadbody)
      .Field("hitsound", &DamageManager::hitsound)
      .Field("hp", &DamageManager::hp)
      .Field("Score", &DamageManager::Score)
      .Field("distancedamage", &DamageManager::distancedamage)
      .Field("prisonmove", &DamageManager::prisonmove);
  // Called by name, "ApplyDamage" runs ApplyShotDamage and neither of the C++ overloads that share
  // the name.
  t.Call("ApplyDamage", &DamageManager::ApplyShotDamage)
      .Call("AfterDead", &DamageManager::AfterDead)
      .Call("Death2", &DamageManager::Death2)
      .Call("AfterDeath", &DamageManager::AfterDeath);
}

}  // namespace game
