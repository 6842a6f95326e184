#pragma once
// DamageManager: a guard's hit points and death.
//   ApplyDamage(damage, velosity, distance)   while hp > 0: remember the distance, take the damage
//   ApplyDamage(..., suffix, pos, dir)        the same, and Dead(suffix, pos, dir) once hp is gone
//   Dead(suffix, pos, dir)                    the body is thrown (StairDismount), the guard stops and is
//                                             untagged, `EnemiesLeft` drops by one; when the witness rule
//                                             holds the alarm goes up (AfterDeath); the guard goes 2.75 s
//                                             later and the prisoner it held (`prisonmove`) walks off;
//                                             the last target down wins the level (2 s) unless the alarm
//                                             went up
//   AfterDeath()                              the alarm: every guard stops, aims at the player, the alert
//                                             "Police has seen you killing !" shows and the level fails
//   Death2()                                  a quiet death: untagged, `EnemiesLeft` drops, the last one
//                                             wins the level
//   AfterDead(suffix)                         the kill's score for a score display (none in this game)
// The rifle's shot reaches a guard through the hit zones of its body: their ShotBinding calls the
// one-argument "ApplyDamage"(damage), which measures the shot from the player's view (distance,
// direction) and runs the long form.
// A guard dies once: a guard already dead (shot, or crushed by a falling load) takes no more damage,
// so a body still lying there cannot be counted twice.
// Relies on: GameManager (`EnemiesLeft`, `player`), Enemy, WatchedBy, StairDismount, guidance, the mission
// end helpers. Never: counts as a kill on the HUD's counter (guards lower the target instead).
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class GameManager;

class DamageManager final : public platform::Behaviour {
 public:
  static constexpr float kRemoveSeconds = 2.75f;  // scaled time from death to removal
  static constexpr int32_t kHeadSuffix = 2;       // AfterDead: a head shot's score counts five times
  static constexpr const char* kAlarmText = "Police has seen you killing !";

  bool isDead = false;
  std::vector<platform::Ref<platform::SceneObject>> deadbody;
  std::vector<platform::AudioClipRef> hitsound;
  int32_t hp = 100;
  int32_t Score = 10;
  float distancedamage = 0.0f;
  platform::Ref<platform::SceneObject> prisonmove;  // carries a guidance walker
  platform::Ref<GameManager> gm;

  void Start() override;

  void ApplyDamage(int32_t damage, const platform::Vec3& velosity, float distance);
  void ApplyDamage(int32_t damage, const platform::Vec3& velosity, float distance, int32_t suffix,
                   const platform::Vec3& pos, const platform::Vec3& dir);
  // The shot's form: measured from the player's view.
  void ApplyShotDamage(int32_t damage);
  void Dead(int32_t suffix, const platform::Vec3& pos, const platform::Vec3& dir);
  void AfterDead(int32_t suffix);
  void Death2();
  void AfterDeath();

  static void Describe(platform::TypeBuilder<DamageManager>& t);

 private:
  void MarkBodyDead();
};

}  // namespace game
