#pragma once
// AS_Bullet: one shot of the rifle. The moment it is spawned (aimed along the view) it decides the shot
// with one ray of unlimited length against the layers of ignoreLyer:
//   ordinary hit  (any shot but the one below) a hit zone's impact effect is spawned, the zone takes one
//                 hit (EnemyDeath.death_enemy) and the hit sound plays; the bullet goes at once
//   final shot    fired while at most one target is left, more than 2 units away, and that target has at
//                 most 1 hit point left (or none is left): when the ray found a hit zone and the scene has
//                 a bullet camera, the bullet becomes visible and flies there under physics while the
//                 bullet camera replays it (head zones use paths[0], other zones paths[1]); the rifle is
//                 locked and the target slowed. Without a zone or a camera the shot is a silent miss.
//   miss          nothing is hit; the bullet simply expires
// Every bullet is removed 1 s of scaled time after it is spawned (many real seconds in slow motion).
// The flight waits 0.1 s of real time, then gains 1 unit/s of speed per physics step up to
// MuzzleVelocityMax. While it flies, its trigger reports what it touches, in this order: "Finish" and
// "Flesh" only set the camera's flags (the latter shows the model); a living target's hit zone takes the
// hit at normal speed (effect, death_enemy, the zone hidden once the target is dead, sound, two heavy
// haptic pulses) and the bullet goes; the player, dead bodies ("IgnoreTagThis"), other bullets and any
// other part of a target are passed through; anything else is scenery: the view, the in-game controls
// and the rifle go back to the player and the bullet goes.
// A hit object that carries a ShotBinding (a set piece such as a rope knot) runs its bindings when the
// shot does not fly.
// Relies on: the level controller (targets left, the hit sound), the targets' EnemyDeath and carmove,
// AS_BulletHiter, the rifle (the scene's only Gun), the HUD controller, BulletFireCamera, the physics
// rays, the bullet's own Rigidbody and trigger collider, HapticFeedback. Never: decides damage or death
// (the hit zone does).
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/layers.h"
#include "game/bulletcam/curve_path.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
class Camera;
class Collider;
class LineRenderer;
class Rigidbody;
class TrailRenderer;
}  // namespace platform

namespace game {

class BulletFireCamera;

class AS_Bullet final : public platform::Behaviour {
 public:
  static constexpr float kLifetimeSeconds = 1.0f;        // scaled time
  static constexpr float kFinalShotMinDistance = 2.0f;   // units: closer kills are ordinary hits
  static constexpr float kLaunchHoldSeconds = 0.1f;      // real time before the flight starts
  static constexpr float kSpeedGainPerStep = 1.0f;       // units/s gained per physics step
  static constexpr int kDebugPathSegments = 100;

  // The result of the start ray. The camera measures the flight by the distance to `point`.
  struct RayHit {
    bool any = false;
    platform::Vec3 point;                          // world
    float distance = 0.0f;                         // units from the bullet
    platform::Ref<platform::Collider> collider;
    platform::Ref<platform::SceneObject> gameObject;
  };

  // --- Settings ---
  float MuzzleVelocityMax = 1000.0f;                 // units/s: the flying bullet's final speed
  platform::Ref<platform::TrailRenderer> bulletTrail;  // switched on at spawn
  platform::Ref<platform::SceneObject> bulletModel;    // hidden at spawn, shown once it flies
  std::vector<CurvePath> paths;                      // camera paths: [0] head shot, [1] any other zone
  uint32_t ignoreLyer = platform::LayerMask::DefaultRaycastLayers & platform::LayerMask::AllBut(kDeadBodyLayer);
  platform::Ref<BulletFireCamera> fireCamera;        // found at spawn
  platform::Ref<platform::Rigidbody> rb;             // own body, found at spawn
  platform::Ref<platform::Camera> debugCamera;       // preview: a camera on paths[0] at cameraRange
  float cameraRange = 0.0f;                          // 0..1
  // Kept for content; the shot does not read them.
  platform::Prefab ParticleHit, ParticleHitWound;
  float MuzzleVelocityMin = 0.0f;
  float LifeTime = 3.0f;
  float HitForce = 3000.0f;
  int32_t HitCountMax = 10;
  bool DestroyWhenHit = true;
  float RunningRaylength = 40.0f;
  float FirstRaylength = 20.0f;
  float DetectorLength = 2000.0f;
  platform::Ref<platform::LineRenderer> lineRenderer;  // the preview draws the head-shot path into it
  float HitDistance = 0.0f;
  platform::Prefab bulletShell;
  platform::AudioClipRef shellEjectSound;
  bool zoomOn = false;
  bool started = false;

  // --- State ---
  RayHit hit;
  bool finalShot = false;  // this bullet flies and is replayed

  void Awake() override;  // the spawn: the start ray decides the shot
  void LateUpdate() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;

  // The flight of a final shot (started at spawn).
  platform::Routine Flight();

  static void Describe(platform::TypeBuilder<AS_Bullet>& t);

 private:
  void CastStartRay();
  [[nodiscard]] bool IsFinalShot() const;
  void LaunchFinalShot();
  void ApplyOrdinaryHit();
  void Contact(platform::Collider& other);
  void StrikeLivingZone(platform::Collider& zone);
  void MeetScenery();
  void SpawnImpact(const platform::Prefab& effect, platform::Collider& on);
  void ShowModel();
  void Remove();
  void DrawDebugPath();
  bool gone_ = false;  // removed: later contacts of this physics step are not ours any more
};

}  // namespace game
