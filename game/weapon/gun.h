#pragma once
// Gun: the scoped sniper rifle. A shot spawns copies of the bullet template at the muzzle, aimed along
// the view camera's forward axis with a small spread; the bullet itself finds what it hits. The firing
// cycle is a small state machine on gunState, advanced once per frame:
//   0 ready       an empty chamber starts the bolt (or asks for a reload when the magazine is empty)
//   1 cooldown    a bolt-action rifle waits CooldownTime after a shot
//   2 bolt        the bolt clip plays; the case is ejected at BoltTime, the next cartridge chambered at 0.9
//   3 reload      requested: the reload clip starts when there is something to reload, else back to 0
//   4 reloading   the reload clip plays; the magazine is refilled at 0.9
// A semi-automatic rifle (every rifle the configuration sets up) never enters 1 and 2: each shot takes
// the next cartridge at once and FireRate alone limits the rate. Every frame the aiming ray tells the
// crosshair whether it rests on an animal (and, with autoShoot, fires while it does); the scope sets the
// view's field of view (30 - 25 x IndexZoom degrees zoomed, easing back to the start value unzoomed).
// Every physics step the model bobs with the player's speed, lags behind the view's turn and rolls with
// the walking input, and the HUD's fire-block indicator shows the wait of a slow rifle.
// Relies on: the look controller (recoil, sensitivity, sway, hiding the model), the HUD controller
// (fire-block indicator, scope toggling around a reload), the rifle configuration (scope camera poses),
// the physics rays, the legacy clip player on the rifle object, its AudioSource, the tween module.
// Never: decides hits (the bullet does) and never reads input (the holder forwards it).
#include <string>
#include <vector>

#include "game/core/layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/quat.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace platform {
class AudioSource;
class Camera;
class Collider;
class LegacyAnimation;
class ParticleSystem;
class SceneManager;
struct RaycastHit;
}  // namespace platform

namespace game {

class FPSController;
class UIController;
class AudioTurnOffGamePause;

class Gun final : public platform::Behaviour {
 public:
  // --- Settings ---
  bool Active = true;                  // accepts shots and runs its firing cycle
  platform::Prefab Bullets;            // bullet template spawned per shot
  float LifeTimeBullet = 5.0f;         // seconds of scaled time before a spawned bullet is removed
  platform::Prefab Shell;              // spent case, spawned with physics
  platform::Ref<platform::SceneObject> ShellSpawn;  // where the case appears; its right axis ejects it
  platform::Ref<platform::Camera> NormalCamera;     // the player's view camera (the scope zoom)
  float FireRate = 0.2f;               // seconds of scaled time between two shots, at least
  float KickPower = 10.0f;             // recoil, degrees of pitch
  std::vector<float> ZoomFOVLists;     // only its length counts: the steps of ZoomToggle
  float IndexZoom = 0.0f;              // scope zoom position (0 = 30 degrees, 1 = 5 degrees)
  platform::Vec2 Offset;               // aim offset, thousandths of the forward axis
  float CooldownTime = 0.8f;           // seconds after a shot of a bolt-action rifle before the bolt
  float BoltTime = 0.35f;              // normalized bolt-clip time at which the case is ejected, 0..1
  std::string CrosshairImg;            // crosshair texture drawn while not zoomed
  std::string CrosshairZoom;           // kept for content; never drawn
  bool HideGunWhileZooming = true;     // hides the model while zoomed and runs the aiming ray
  platform::AudioClipRef SoundGunFire, SoundBoltEnd, SoundBoltStart, SoundReloadStart, SoundReloadEnd;
  float MouseSensitive = 1.0f;         // look sensitivity multiplier, not zoomed
  bool Zooming = false;                // the scope is up
  bool SemiAuto = false;               // a shot chambers the next cartridge at once
  bool InfinityAmmo = true;            // reloading does not use AmmoPack
  int32_t BulletNum = 1;               // bullets per shot
  int32_t Spread = 0;                  // random spread per axis, thousandths
  int32_t Clip = 30;                   // cartridges left in the magazine
  int32_t ClipSize = 30;               // magazine capacity
  int32_t AmmoIn = 1;                  // cartridge in the chamber, 0 or 1
  int32_t AmmoPack = 90;               // spare cartridges
  int32_t AmmoPackMax = 90;            // kept for content
  float MouseSensitiveZoom = 0.5f;     // look sensitivity multiplier, zoomed
  std::string IdlePose = "IdleCopy", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
  platform::Ref<platform::SceneObject> rayCastOrigin;  // origin and forward axis of the aiming ray
  bool hideCursor = false;             // no crosshair
  platform::Ref<platform::ParticleSystem> fireParticle;  // muzzle flash
  platform::Ref<platform::SceneObject> cam;  // a cut-away camera; while it is on the cycle pauses
  platform::Ref<platform::SceneObject> shootPos;  // muzzle: bullets start here
  uint32_t ignoreLyer = platform::LayerMask::DefaultRaycastLayers & platform::LayerMask::AllBut(kDeadBodyLayer);
  bool autoShoot = false;              // fire while the crosshair rests on an animal
  float crossHairNormalSize = 0.04f;   // crosshair edge, fraction of the screen width
  float crossHairAimSize = 0.06f;      // the same, on a target

  // --- State ---
  bool boltout = false;        // the case of the last shot is out
  double timefire = 0.0;       // scaled seconds of the last shot
  // The firing cycle's states (gunState stays an integer: content and callers use the numbers).
  static constexpr int32_t kReady = 0;
  static constexpr int32_t kCooldown = 1;
  static constexpr int32_t kBolt = 2;
  static constexpr int32_t kReloadRequested = 3;
  static constexpr int32_t kReloading = 4;
  int32_t gunState = kReady;  // see the file comment
  platform::Ref<platform::AudioSource> audiosource;
  float fovTemp = 60.0f;       // the view's field of view at start, degrees
  double cooldowntime = 0.0;   // scaled seconds of the last shot, for CooldownTime
  platform::Quat rotationTemp; // the model's local rest rotation
  platform::Vec3 positionTemp; // the model's local rest position
  platform::Ref<FPSController> FPSmotor;
  platform::Ref<UIController> uc;
  platform::Ref<AudioTurnOffGamePause> audioToggle;
  bool shootStart = false;     // fire held: every physics step tries a shot
  bool startReloading = false; // the HUD's fire-block indicator is shown
  bool drawCursorRed = false;  // the crosshair rests on an animal
  bool toggleScope = false;    // the scope was lowered for a bolt or reload and goes up again after it
  platform::Ref<platform::Behaviour> lastCarMove;  // the target whose health bar is shown
  float crossHairSize = 2.0f;  // current crosshair edge, fraction of the screen width

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnGUI() override;

  // One shot attempt.
  void Shoot();
  // Fire held (true) or released; ChangeShootDelay does the same after 0.25 s of real time.
  void ChangeShoot(bool on);
  void ChangeShootDelay(bool on);
  // Throws away the chambered cartridge and the magazine and reloads, unless a cycle is running.
  void Reload();
  // Raises or lowers the scope ("ZoomDelay"), when the scene has a "GunView" object.
  void Zoom();
  // Steps through the zoom steps and back to no scope.
  void ZoomToggle();
  void ZoomDelta(float plus);
  void OffsetAdjust(float x, float y);
  // Shows or hides the rifle, lowering the scope and the model.
  void SetActive(bool active);
  void PlayReloadSound();

  platform::Routine ZoomDelay();

  // The rifle in use in `scenes`: the holder's current rifle, else the first rifle there, shown or not
  // (before the holder has picked one); null when the scene has none.
  [[nodiscard]] static Gun* InUse(const platform::SceneManager& scenes);

  static void Describe(platform::TypeBuilder<Gun>& t);

 private:
  [[nodiscard]] platform::LegacyAnimation* Clips() const;
  [[nodiscard]] bool CutAwayCameraOn() const;
  [[nodiscard]] bool SoundOn() const;
  void PlayOnce(const platform::AudioClipRef& clip);
  [[nodiscard]] bool CastAim(platform::RaycastHit& hit) const;
  [[nodiscard]] static bool IsAimableAnimal(const platform::RaycastHit& hit);
  // The target root (carmove) on the hit zone or its parents.
  [[nodiscard]] static platform::Behaviour* FindAimTarget(const platform::Collider& zone);
  void EjectCase();
  void RunCycle(platform::LegacyAnimation& clips, double now);
  void RunReady(platform::LegacyAnimation& clips);
  void RunCooldown(double now);
  void RunBolt(platform::LegacyAnimation& clips);
  void RunReloadRequested(platform::LegacyAnimation& clips);
  void RunReloading(platform::LegacyAnimation& clips);
  void FinishBolt(platform::LegacyAnimation& clips);
  void ShowFireBlock(bool show);
  void UpdateFireBlock(double now);
  void RaiseScopeAgain();
  void LowerScope();
  [[nodiscard]] bool ScopeUpOnHud() const;
  void FadeHealthBar(platform::Behaviour* target, float alpha);
  void ForgetTarget();
  platform::Routine TargetCheck();
  platform::Routine ShootAfterDelay(bool on);
  [[nodiscard]] platform::Transform& AimTransform() const;
  void RecordRestPose();
  void LinkHud();
  void StartFireTimer();
  bool restRecorded_ = false;
  bool warnedNoBoltClip_ = false;
};

}  // namespace game
