/*
 * Runs one rifle: firing, bolt, reload, scope, crosshair and the model's sway. While shootStart is
 * set, FixedUpdate calls Shoot, which spawns the bullets and moves gunState on; Update then steps
 * that state through cooldown, bolt and reload, mostly by the progress of the animation clips.
 * AmmoIn is the chamber, Clip the magazine and AmmoPack the reserve, and cartridges move from the
 * last towards the first. Update also starts TargetCheck, which colours the crosshair, fades the
 * target's health bar and, with autoShoot, writes shootStart itself.
 */
#include "game/weapon/gun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/hud/audio_turn_off_game_pause.h"
#include "game/hud/ui_controller.h"
#include "game/weapon/aim_target.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/gun_handdle.h"
#include "game/weapon/gunstate.h"
#include "platform/anim/legacy_animation.h"
#include "platform/audio/audio_clip_codec.h"  // clip fields in content
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/gui.h"

namespace game {

namespace {
constexpr float kBoltDoneAt = 0.9f;    // normalized clip time at which a bolt or reload is complete
constexpr float kTargetCheckDelay = 0.1f;  // seconds of scaled time before the aim is checked again
constexpr float kHealthBarFade = 0.5f;     // seconds

double Now() { return platform::Engine::Current().clock().time(); }

// A bound call's true/false argument (numbers count as true when not 0; nothing counts as false).
bool AsBool(const platform::Value& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return platform::ValueAsFloat(v, 0.0f) != 0.0f;
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Start

void Gun::Awake() { RecordRestPose(); }

// Awake, Start and SetActive all call this, since a rifle may be switched on or off before its
// Awake has run. Only the first call may record: the model is lowered right after, and a second
// reading would take the lowered place for the rest pose and sink the rifle by one more unit.
void Gun::RecordRestPose() {
  if (restRecorded_) return;
  restRecorded_ = true;
  rotationTemp = transform().localRotation();
  positionTemp = transform().localPosition();
  // The model starts lowered; the bob raises it to the rest pose.
  transform().SetLocalPosition(positionTemp - platform::Vec3::Up());
}

void Gun::Start() {
  RecordRestPose();
  // The engine has no off-screen culling of clips, so the clip player always keeps animating.
  platform::Transform& root = transform().root();
  // Searched from the top of the hierarchy, so the look controller need not be a parent of the
  // rifle.
  FPSmotor = root.gameObject().GetComponentInChildren<FPSController>(true);
  Zooming = false;
  audiosource = GetComponent<platform::AudioSource>();
  // The unzoomed field of view, which Update eases back to and SetActive restores.
  if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
  // The chamber holds one cartridge at most, so a content value of 5 becomes 1.
  if (AmmoIn > 1) AmmoIn = 1;
  LinkHud();
}

// ---------------------------------------------------------------------------------------------------
// Queries and small helpers

platform::LegacyAnimation* Gun::Clips() const { return GetComponent<platform::LegacyAnimation>(); }

// True only when cam is set, carries a camera and that camera is enabled; a rifle without one is
// never paused by it.
bool Gun::CutAwayCameraOn() const {
  if (!cam) return false;
  const auto* c = cam->GetComponent<platform::Camera>();
  return c && c->enabled();
}

// Gives the direction of a shot and, when shootPos is not set, its starting point too.
platform::Transform& Gun::AimTransform() const { return NormalCamera ? NormalCamera->transform() : transform(); }

// Each sound of the rifle passes through here, so the HUD's sound switch mutes them all. An unset
// clip or a missing audio source is silently skipped.
void Gun::PlayOnce(const platform::AudioClipRef& clip) {
  if (!clip.IsSet() || !audiosource || !SoundOn()) return;
  audiosource->PlayOneShot(clip);
}

// Without a ray origin this reports no hit, which callers treat as aiming at nothing. The hit may
// be read only after a true result.
bool Gun::CastAim(platform::RaycastHit& hit) const {
  if (!rayCastOrigin) return false;
  const platform::Transform& origin = rayCastOrigin->transform();
  const platform::Ray ray{origin.position(), origin.forward()};
  return engine()->physics().Raycast(ray, hit, std::numeric_limits<float>::infinity(), ignoreLyer);
}

bool Gun::IsAimableAnimal(const platform::RaycastHit& hit) {
  if (!hit.collider || !hit.collider->CompareTag("Animal")) return false;
  // The charging dinosaur is never a target of the crosshair.
  const platform::Transform* parent = hit.collider->transform().parent();
  // Only the collider's direct parent is looked at; the tag further up the hierarchy does not
  // exclude the animal.
  return !(parent && parent->gameObject().CompareTag("AttackZide"));
}

// ---------------------------------------------------------------------------------------------------
// The shot

void Gun::Shoot() {
  const double now = Now();
  // FixedUpdate calls this on every step while fire is held, so this test sets the rate of fire.
  // With FireRate 0.5 and a shot at 10.0, a call at 10.5 is still refused and one at 10.52 passes.
  // A bolt or reload in progress refuses it as well.
  if (!Active || !(now > timefire + static_cast<double>(FireRate)) || gunState != kReady) return;

  if (AmmoIn > 0) {
    if (FPSmotor) FPSmotor->Stun(KickPower);
    PlayOnce(SoundGunFire);

    if (Bullets.IsSet()) {
      platform::Engine& engine = *this->engine();
      const platform::Transform& aim = AimTransform();
      const platform::Vec3 forward = aim.forward();
      const platform::Vec3 muzzle = shootPos ? shootPos->transform().position() : aim.position();
      platform::Random& random = platform::Random::Global();
      for (int i = 0; i < BulletNum; ++i) {
        // Each bullet draws its own spread, so a BulletNum above 1 scatters several from one
        // muzzle point. One unit is a thousandth of the forward axis: a total of 10 across the aim
        // turns the shot by about 0.6 degrees.
        const auto rx = static_cast<float>(random.Range(-Spread, Spread));
        const auto ry = static_cast<float>(random.Range(-Spread, Spread));
        const auto rz = static_cast<float>(random.Range(-Spread, Spread));
        // The spread is added to the unit forward axis without normalizing again.
        const platform::Vec3 direction =
            forward + platform::Vec3{(Offset.x + rx) * 0.001f, (Offset.y + ry) * 0.001f, rz * 0.001f};
        platform::SceneObject* bullet =
            engine.content().Instantiate(Bullets, muzzle, platform::Quat::LookRotation(direction, platform::Vec3::Up()));
        if (bullet) engine.scenes().Destroy(bullet, LifeTimeBullet);
      }
    }

    // This shot's case is still in the rifle; RunBolt ejects it once and sets the flag.
    boltout = false;
    if (fireParticle) fireParticle->Play();
    if (platform::LegacyAnimation* clips = Clips()) {
      clips->Stop();
      clips->Play(ShootPose);
    }
    // Two stamps of the same moment: timefire serves the rate of fire and the HUD's timer,
    // cooldowntime the wait in RunCooldown.
    timefire = now;
    cooldowntime = now;

    // A semi-automatic rifle skips the bolt: the case flies at once, the next cartridge moves from
    // magazine to chamber (Clip 5 becomes 4, AmmoIn stays 1) and the state remains ready.
    if (SemiAuto) {
      EjectCase();
      if (Clip <= 0) {
        gunState = kReloadRequested;
      } else {
        AmmoIn = 1;
        Clip -= 1;
      }
    } else {
      // A bolt-action rifle is left with an empty chamber, which makes RunReady work the bolt once
      // the cooldown is over.
      gunState = kCooldown;
      AmmoIn -= 1;
    }
  }
  // With an empty magazine the reload request replaces the cooldown set above, so the reload
  // begins without that wait.
  if (Clip <= 0) gunState = kReloadRequested;
}

// Called at the shot by a semi-automatic rifle and from RunBolt by a bolt-action one. A rifle
// without a case model or spawn point ejects nothing.
void Gun::EjectCase() {
  if (!Shell.IsSet() || !ShellSpawn) return;
  platform::Engine& engine = *this->engine();
  const platform::Transform& spawn = ShellSpawn->transform();
  platform::SceneObject* shell = engine.content().Instantiate(Shell, spawn.position(), spawn.rotation());
  if (!shell) return;
  // A case without a rigid body still appears, but is not thrown.
  if (auto* body = shell->GetComponent<platform::Rigidbody>()) {
    body->AddForce(spawn.right() * 2.0f);
    platform::Random& random = platform::Random::Global();
    const platform::Quat spin = platform::Quat::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f),
                                                      random.Range(0.0f, 360.0f));
    // The random Euler angles serve merely as a torque vector, so each case tumbles differently.
    body->AddTorque(spin.EulerAngles() * 10.0f);
  }
  engine.scenes().Destroy(shell, 5.0f);
}

// Only sets the held flag; the shot itself comes from the next FixedUpdate that Shoot accepts.
void Gun::ChangeShoot(bool on) { shootStart = on; }

void Gun::ChangeShootDelay(bool on) { StartRoutine(ShootAfterDelay(on)); }

platform::Routine Gun::ShootAfterDelay(bool on) {
  // Real time, so the delay stays the same in slow motion and while paused.
  co_await platform::WaitForSecondsRealtime{0.25f};
  shootStart = on;
}

void Gun::Reload() {
  // A bolt or reload under way is not interrupted.
  if (gunState != kReady) return;
  // The emptied chamber makes RunReady work the bolt after the reload. What was loaded is not
  // returned to AmmoPack.
  AmmoIn = 0;
  Clip = 0;
  gunState = kReloadRequested;
}

// ---------------------------------------------------------------------------------------------------
// Scope

void Gun::Zoom() {
  // Does nothing when no object named "GunView" is found.
  if (manager().Find("GunView")) StartRoutine(ZoomDelay());
}

// On the way in the gunstate object is told first and Zooming follows a quarter of a second later;
// on the way out both change after the wait. The model, the sensitivity and the field of view
// follow Zooming, so they switch at the end in either case.
platform::Routine Gun::ZoomDelay() {
  if (!Zooming) {
    if (auto* config = manager().FindObjectOfType<gunstate>()) config->ZoomIn();
    co_await platform::WaitForSeconds{0.25f};
    Zooming = true;
  } else {
    co_await platform::WaitForSeconds{0.25f};
    if (auto* config = manager().FindObjectOfType<gunstate>()) config->ZoomOut();
    Zooming = false;
  }
}

void Gun::ZoomToggle() {
  Zooming = true;
  // Only the list's length counts. With three entries IndexZoom goes 0, 1, 2, and the next call
  // returns it to 0 and leaves the scope. An empty list leaves the scope at once.
  if (IndexZoom < static_cast<float>(ZoomFOVLists.size()) - 1.0f) {
    IndexZoom += 1.0f;
  } else {
    Zooming = false;
    IndexZoom = 0.0f;
  }
}

// Replaces the zoom rather than adding to it, and is ignored while the rifle is not active.
void Gun::ZoomDelta(float plus) {
  if (Active) IndexZoom = plus;
}

// Steps add up without a limit and shift later shots only; Shoot scales them by a thousandth.
void Gun::OffsetAdjust(float x, float y) { Offset += platform::Vec2{x, y}; }

void Gun::SetActive(bool active) {
  // Must come before the lowering below, which needs the recorded position even if Awake has not
  // run yet.
  RecordRestPose();
  // Switches the scene object; the Active field, which gates firing and the cycle, is not touched
  // here.
  gameObject().SetActive(active);
  Zooming = false;
  IndexZoom = 0.0f;
  transform().SetLocalPosition(positionTemp - platform::Vec3::Up());
  // The camera may still be zoomed by the scope, and an inactive rifle no longer eases it back.
  if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

// RunReady reaches this by name through Invoke, so a rename must also change the string there and
// the one in Describe.
void Gun::PlayReloadSound() { PlayOnce(SoundBoltStart); }

// ---------------------------------------------------------------------------------------------------
// Each frame

void Gun::Update() {
  // 1. Scope block: the model hides while zoomed and the aiming ray looks for animals.
  if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled()) {
    // Despite its name HideGun takes whether to show the model, hence the negation.
    FPSmotor->HideGun(!Zooming);
    crossHairSize = crossHairNormalSize;
    if (rayCastOrigin) {
      platform::RaycastHit hit;
      if (!CastAim(hit)) {
        drawCursorRed = false;
      } else if (IsAimableAnimal(hit) && gunState != kBolt) {
        // Started on every frame the aim rests on an animal, so several checks overlap. Those
        // still waiting when the aim moves away are the ones that notice it and let the target go.
        // No new checks start while the bolt is worked.
        StartRoutine(TargetCheck());
      }
    }
  }

  // 2. The cycle pauses while inactive or while a cut-away camera shows.
  platform::LegacyAnimation* clips = Clips();
  // This return also skips the sensitivity and field of view below, so a rifle without a clip
  // player gets neither.
  if (!clips || !Active || CutAwayCameraOn()) return;

  // 3. Bolt and reload.
  RunCycle(*clips, Now());

  // 4. Look sensitivity and scope sway.
  if (FPSmotor) {
    // Written on every frame, so a value set elsewhere lasts only until the next one.
    const float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
    FPSmotor->sensitivityXMult = mult;
    FPSmotor->sensitivityYMult = mult;
    FPSmotor->Noise = Zooming;
  }

  // 5. Field of view: the scope's zoom, or easing back to the start value.
  if (NormalCamera) {
    // IndexZoom 0 gives 30 degrees, 0.5 gives 17.5 and 1 gives 5. Unzoomed, each frame covers a
    // tenth of the difference: from 5 back to 60, the first frame adds 5.5.
    if (Zooming) NormalCamera->fieldOfView = 30.0f - 25.0f * IndexZoom;
    else NormalCamera->fieldOfView += (fovTemp - NormalCamera->fieldOfView) / 10.0f;
  }
}

// One handler runs per frame, so a state set by a handler is acted on in the next frame. A
// bolt-action shot with cartridges left passes through cooldown, ready, bolt and ready again.
void Gun::RunCycle(platform::LegacyAnimation& clips, double now) {
  switch (gunState) {
    case kReady: RunReady(clips); break;
    case kCooldown: RunCooldown(now); break;
    case kBolt: RunBolt(clips); break;
    case kReloadRequested: RunReloadRequested(clips); break;
    case kReloading: RunReloading(clips); break;
    default: break;
  }
}

// An empty chamber starts the bolt, or asks for a reload when the magazine is empty too.
void Gun::RunReady(platform::LegacyAnimation& clips) {
  if (AmmoIn > 0) return;
  if (Clip <= 0) {
    gunState = kReloadRequested;
    return;
  }
  // The clip is also made the player's current one, not just faded in.
  clips.SetClip(BoltPose);
  clips.CrossFade(BoltPose, 0.5f);
  gunState = kBolt;
  CooldownTime = 0.0f;
  if (FPSmotor && Zooming) FPSmotor->Stun(0.2f);
  // The bolt sound comes a second after the clip starts.
  Invoke("PlayReloadSound", 1.0f);
  // The cartridge leaves the magazine here and reaches the chamber in FinishBolt. After a reload
  // to 5 the first bolt leaves 4, and the fifth shot finds Clip at 0 and asks for the next reload.
  Clip -= 1;
}

// A bolt-action rifle waits CooldownTime after a shot.
void Gun::RunCooldown(double now) {
  // The two names differ only in case: cooldowntime is the moment of the last shot, CooldownTime
  // the length of the wait.
  if (now >= cooldowntime + static_cast<double>(CooldownTime)) {
    gunState = kReady;
    ShowFireBlock(false);
  } else {
    ShowFireBlock(true);
  }
}

// The bolt clip plays; the case is ejected at BoltTime, the next cartridge chambered near the end.
void Gun::RunBolt(platform::LegacyAnimation& clips) {
  const platform::LegacyClipState* bolt = clips.State(BoltPose);
  if (!bolt) {
    // Without a bolt clip the bolt is worked at once rather than never.
    if (!warnedNoBoltClip_) {
      platform::LogWarning("%s: Gun has no clip \"%s\" (BoltPose); the bolt completes at once", name().c_str(),
                           BoltPose.c_str());
      warnedNoBoltClip_ = true;
    }
    if (!boltout) {
      EjectCase();
      boltout = true;
    }
    FinishBolt(clips);
    return;
  }
  const float t = bolt->normalizedTime();
  // BoltTime is a share of the clip's length and must stay below kBoltDoneAt, or the bolt can
  // finish with the case still inside. Ejection is tested before completion, so a long frame that
  // jumps past both marks still does both.
  if (t > BoltTime) {
    if (toggleScope && !CutAwayCameraOn()) RaiseScopeAgain();
    // The clip stays past BoltTime for many frames; the flag lets only the first of them eject.
    if (!boltout) {
      EjectCase();
      boltout = true;
      if (FPSmotor && Zooming) FPSmotor->Stun(0.1f);
    }
  }
  if (t > kBoltDoneAt) {
    FinishBolt(clips);
  } else if (!clips.IsPlaying(BoltPose)) {
    clips.Play(BoltPose);  // keep the bolt going
  }
}

// The reload clip starts when there is something to reload; else the rifle is ready again.
void Gun::RunReloadRequested(platform::LegacyAnimation& clips) {
  if (clips.HasClip(ReloadPose) && (AmmoPack > 0 || InfinityAmmo)) {
    // The HUD offers one toggle for both directions, so the scope must be known to be up before it
    // is lowered. toggleScope remembers that the reload lowered it, so that it is raised again
    // afterwards.
    if (ScopeUpOnHud() && !CutAwayCameraOn()) {
      LowerScope();
      toggleScope = true;
    }
    clips.SetClip(ReloadPose);
    clips.CrossFade(ReloadPose, 0.5f);
    gunState = kReloading;
    PlayOnce(SoundReloadStart);
  } else {
    // With chamber and magazine empty RunReady asks again on the next frame, so a refilled
    // AmmoPack starts the reload without another call.
    gunState = kReady;
  }
}

// The reload clip plays; the magazine is refilled near its end.
void Gun::RunReloading(platform::LegacyAnimation& clips) {
  if (!clips.HasClip(ReloadPose)) {
    gunState = kReady;
    return;
  }
  const platform::LegacyClipState* reload = clips.State(ReloadPose);
  // If another clip has become the player's current one, its progress says nothing about the
  // reload, and the reload clip is started again below.
  const bool current = clips.clip() == ReloadPose;
  // Completion is read before a restart, so a clip that ended between two frames still counts.
  if (current && reload && reload->normalizedTime() > kBoltDoneAt) {
    if (toggleScope) RaiseScopeAgain();
    gunState = kReady;
    if (InfinityAmmo) {
      Clip = ClipSize;
    } else {
      // Clip must be set before AmmoPack is reduced. With ClipSize 5 and 7 in reserve, the first
      // reload gives 5 and leaves 2, the next gives 2 and leaves 0.
      Clip = std::min(AmmoPack, ClipSize);
      AmmoPack = AmmoPack < ClipSize ? 0 : AmmoPack - ClipSize;
    }
    if (Clip > 0) PlayOnce(SoundReloadEnd);
  } else if (!current || !clips.IsPlaying(ReloadPose)) {
    clips.SetClip(ReloadPose);
    clips.CrossFade(ReloadPose, 0.2f);
  }
}

// Reached with or without a bolt clip. It chambers the cartridge that RunReady took from the
// magazine.
void Gun::FinishBolt(platform::LegacyAnimation& clips) {
  gunState = kReady;
  AmmoIn = 1;
  clips.CrossFade(IdlePose);
  PlayOnce(SoundBoltEnd);
}

// ---------------------------------------------------------------------------------------------------
// The aim resting on a target

platform::Routine Gun::TargetCheck() {
  co_await platform::WaitForSeconds{kTargetCheckDelay};
  platform::RaycastHit hit;
  // The ray is cast anew because the view may have turned during the wait.
  if (!CastAim(hit) || !IsAimableAnimal(hit)) {
    // The aim left the animal, onto something else or into the open: the target is forgotten and
    // automatic fire stops.
    drawCursorRed = false;
    ForgetTarget();
    crossHairSize = crossHairNormalSize;
    // Without autoShoot the flag belongs to the fire button and is left alone.
    if (autoShoot) shootStart = false;
    co_return;
  }
  drawCursorRed = true;
  platform::Behaviour* target = FindAimTarget(*hit.collider);
  // Overlapping checks keep finding the same animal; only a change of target starts a fade. An
  // animal without an AimTarget gives null here, which fades out the previous bar and still turns
  // the crosshair red.
  if (target != lastCarMove.Get()) {
    if (lastCarMove) FadeHealthBar(lastCarMove.Get(), 0.0f);
    lastCarMove = target;
    if (target) FadeHealthBar(target, 1.0f);
  }
  crossHairSize = crossHairAimSize;
  if (autoShoot) shootStart = true;
}

// Walks from the hit collider up through its parents, and the nearest AimTarget wins. AimTarget
// does not derive from Behaviour, so it takes a dynamic_cast here and again in FadeHealthBar.
platform::Behaviour* Gun::FindAimTarget(const platform::Collider& zone) {
  for (const platform::Transform* t = &zone.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->IsBehaviour() && dynamic_cast<AimTarget*>(c.get())) return static_cast<platform::Behaviour*>(c.get());
  return nullptr;
}

void Gun::ForgetTarget() {
  // The fade needs the pointer, so it comes before the reference is cleared.
  if (lastCarMove) FadeHealthBar(lastCarMove.Get(), 0.0f);
  lastCarMove = nullptr;
}

void Gun::FadeHealthBar(platform::Behaviour* target, float alpha) {
  auto* aimTarget = dynamic_cast<AimTarget*>(target);
  platform::CanvasGroup* group = aimTarget ? aimTarget->AimHealthBar() : nullptr;
  // A target without a health bar ends here, with nothing to fade.
  if (!group) return;
  platform::TweenFloat(
      group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, alpha, kHealthBarFade);
}

// ---------------------------------------------------------------------------------------------------
// Each physics step

void Gun::FixedUpdate() {
  // An inactive rifle neither sways nor fires, even with shootStart still set.
  if (!FPSmotor || !Active) return;
  const platform::Clock& clock = engine()->clock();
  const float step = clock.fixedDeltaTime();

  // 1. Bob with the player's speed.
  float speed = 0.0f;
  if (const auto* controller = FPSmotor->GetComponent<platform::CharacterController>())
    speed = controller->velocity().Length();
  // Half the speed selects the bob: a speed above 4 gives the strong one, 2 to 4 the light one.
  // Below 2 the frequency is 0, so sine is 0 and cosine 1, and the model aims for a steady 0.015
  // above its rest pose.
  const float s = platform::Clamp(0.5f * speed, 0.0f, 10.0f);
  float amplitude = 0.05f, frequency = 0.0f;
  if (s > 2.0f) {
    amplitude = 0.2f;
    frequency = 1.4f;
  } else if (s >= 1.0f) {
    amplitude = 0.1f;
    frequency = 1.0f;
  }
  const auto t = static_cast<float>(clock.time());
  const platform::Vec3 bob{positionTemp.x + 0.2f * amplitude * std::sin(5.0f * frequency * t),
                           positionTemp.y + 0.3f * amplitude * std::cos(10.0f * frequency * t), positionTemp.z};
  // Covers four times the step length of the remaining way, 8% at a step of 0.02 s, which smooths
  // the change between bobs.
  transform().SetLocalPosition(platform::Vec3::Lerp(transform().localPosition(), bob, platform::Clamp01(4.0f * step)));

  // 2. Lag behind the view's turn and roll with the walking input.
  const platform::Vec3 rest = rotationTemp.EulerAngles();
  // The angles are added to the rest pose, not to the current one, so the model swings back once
  // the view stops turning. Full sideways input of 1 rolls it by 7 degrees.
  const platform::Quat lag = platform::Quat::Euler(rest.x + FPSmotor->rotationDif.x, rest.y + FPSmotor->rotationDif.y,
                                                   rest.z + 7.0f * FPSmotor->direction.x);
  transform().SetLocalRotation(platform::Quat::Slerp(transform().localRotation(), lag, 3.0f * step));

  // 3. The fire-block indicator shows the wait of a slow rifle.
  UpdateFireBlock(clock.time());

  // 4. Fire held.
  if (shootStart) Shoot();
}

// ---------------------------------------------------------------------------------------------------
// Crosshair

void Gun::OnGUI() {
  if (!Active || !NormalCamera || !NormalCamera->enabled()) return;
  // Through the scope the crosshair is not drawn.
  if (Zooming || CrosshairImg.empty() || hideCursor) return;
  const auto width = static_cast<float>(platform::Gui::ScreenWidth());
  const auto height = static_cast<float>(platform::Gui::ScreenHeight());
  // The size is a share of the screen width and used for both sides, so the picture stays square:
  // 0.05 on a width of 1920 gives 96 pixels.
  const float edge = crossHairSize * width;
  const platform::Color tint = drawCursorRed ? platform::Color{1.0f, 0.0f, 0.0f, 0.8f} : platform::Color{0.0f, 1.0f, 0.0f, 0.8f};
  platform::Gui::DrawTexture(platform::Rect{(width - edge) * 0.5f, (height - edge) * 0.5f, edge, edge}, CrosshairImg,
                             tint);
}

// ---------------------------------------------------------------------------------------------------
// The HUD's side

void Gun::LinkHud() {
  // Runs in Start, so the HUD's instance must be set by then. Without it the fire block, the timer
  // and the scope toggle are skipped.
  uc = UIController::instance;
  audioToggle = uc ? uc->GetComponent<AudioTurnOffGamePause>() : nullptr;
}

// Without the HUD's sound switch (a scene without a HUD) sounds play.
bool Gun::SoundOn() const { return !audioToggle || audioToggle->Toggle; }

void Gun::ShowFireBlock(bool show) {
  UIController* hud = uc.Get();
  if (!hud) return;
  if (hud->fireBlock) hud->fireBlock->SetActive(show);
  if (hud->fireTimer) hud->fireTimer->gameObject().SetActive(show);
}

void Gun::UpdateFireBlock(double now) {
  // A rifle with a FireRate below 0.5 never shows the indicator here, as it would only flicker.
  if (now > timefire + static_cast<double>(FireRate) || FireRate < 0.5f) {
    startReloading = false;
    ShowFireBlock(false);
  } else if (!startReloading) {
    // Marks the wait as already shown, so the timer starts once per wait and not on every step. It
    // has nothing to do with the reload states.
    startReloading = true;
    ShowFireBlock(true);
    StartFireTimer();
  }
}

void Gun::StartFireTimer() {
  UIController* hud = uc.Get();
  platform::Image* timer = hud ? hud->fireTimer.Get() : nullptr;
  if (!timer) return;
  // A timer still running from an earlier shot would write the same fill amount.
  platform::Tweens::KillTweensOf(timer);
  timer->fillAmount = 0.0f;
  // Linear over FireRate seconds, so the fill equals the share of the wait that has passed: half
  // full after 1 s of a 2 s wait.
  platform::TweenFloat(
      timer, [timer] { return timer->fillAmount; }, [timer](float v) { timer->fillAmount = v; }, 1.0f, FireRate)
      .SetEase(platform::Ease::Linear);
}

void Gun::RaiseScopeAgain() {
  // Cleared before the HUD is asked, so a request is used up even without a HUD.
  toggleScope = false;
  if (UIController* hud = uc.Get()) hud->ScopeToggle();
}

// Calls the same toggle as RaiseScopeAgain, so the caller must first check ScopeUpOnHud, or the
// scope would go up instead.
void Gun::LowerScope() {
  if (UIController* hud = uc.Get()) hud->ScopeToggle();
}

bool Gun::ScopeUpOnHud() const {
  const UIController* hud = uc.Get();
  return hud && hud->scopeActive;
}

// ---------------------------------------------------------------------------------------------------
// Content

Gun* Gun::InUse(const platform::SceneManager& scenes) {
  // The holder's current rifle comes first; without a holder or a chosen rifle, the search for a
  // Gun decides.
  if (GunHanddle* holder = scenes.FindObjectOfType<GunHanddle>(true))
    if (Gun* current = holder->CurrentGun.Get()) return current;
  return scenes.FindObjectOfType<Gun>(true);
}

void Gun::Describe(platform::TypeBuilder<Gun>& t) {
  // Running state such as gunState, timefire and shootStart is left out of the described fields.
  t.Field("Active", &Gun::Active)
      .Field("Bullets", &Gun::Bullets)
      .Field("LifeTimeBullet", &Gun::LifeTimeBullet)
      .Field("Shell", &Gun::Shell)
      .Field("ShellSpawn", &Gun::ShellSpawn)
      .Field("NormalCamera", &Gun::NormalCamera)
      .Field("FireRate", &Gun::FireRate)
      .Field("KickPower", &Gun::KickPower)
      .Field("ZoomFOVLists", &Gun::ZoomFOVLists)
      .Field("IndexZoom", &Gun::IndexZoom)
      .Field("Offset", &Gun::Offset)
      .Field("CooldownTime", &Gun::CooldownTime)
      .Field("BoltTime", &Gun::BoltTime)
      .Field("CrosshairImg", &Gun::CrosshairImg)
      .Field("CrosshairZoom", &Gun::CrosshairZoom)
      .Field("HideGunWhileZooming", &Gun::HideGunWhileZooming)
      .Field("SoundGunFire", &Gun::SoundGunFire)
      .Field("SoundBoltEnd", &Gun::SoundBoltEnd)
      .Field("SoundBoltStart", &Gun::SoundBoltStart)
      .Field("SoundReloadStart", &Gun::SoundReloadStart)
      .Field("SoundReloadEnd", &Gun::SoundReloadEnd)
      .Field("MouseSensitive", &Gun::MouseSensitive)
      .Field("Zooming", &Gun::Zooming)
      .Field("SemiAuto", &Gun::SemiAuto)
      .Field("InfinityAmmo", &Gun::InfinityAmmo)
      .Field("BulletNum", &Gun::BulletNum)
      .Field("Spread", &Gun::Spread)
      .Field("Clip", &Gun::Clip)
      .Field("ClipSize", &Gun::ClipSize)
      .Field("AmmoIn", &Gun::AmmoIn)
      .Field("AmmoPack", &Gun::AmmoPack)
      .Field("AmmoPackMax", &Gun::AmmoPackMax)
      .Field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom)
      .Field("IdlePose", &Gun::IdlePose)
      .Field("ShootPose", &Gun::ShootPose)
      .Field("ReloadPose", &Gun::ReloadPose)
      .Field("BoltPose", &Gun::BoltPose)
      .Field("rayCastOrigin", &Gun::rayCastOrigin)
      .Field("hideCursor", &Gun::hideCursor)
      .Field("fireParticle", &Gun::fireParticle)
      .Field("cam", &Gun::cam)
      .Field("shootPos", &Gun::shootPos)
      .Field("ignoreLyer", &Gun::ignoreLyer)
      .Field("autoShoot", &Gun::autoShoot)
      .Field("crossHairNormalSize", &Gun::crossHairNormalSize)
      .Field("crossHairAimSize", &Gun::crossHairAimSize);
  t.Call("Shoot", &Gun::Shoot)
      .Call("Reload", &Gun::Reload)
      .Call("Zoom", &Gun::Zoom)
      .Call("ZoomToggle", &Gun::ZoomToggle)
      .Call("ZoomDelta", &Gun::ZoomDelta)
      .Call("PlayReloadSound", &Gun::PlayReloadSound);
  // Operations with a true/false argument (bound to the fire button's press and release).
  auto& calls = t.type().calls;
  // Because AsBool also reads numbers, a bound 1 starts firing and 0 or no argument stops it.
  calls["ChangeShoot"] = [](platform::Behaviour& b, const platform::Value& v) {
    static_cast<Gun&>(b).ChangeShoot(AsBool(v));
  };
  calls["ChangeShootDelay"] = [](platform::Behaviour& b, const platform::Value& v) {
    static_cast<Gun&>(b).ChangeShootDelay(AsBool(v));
  };
  t.RoutineNamed("ZoomDelay", &Gun::ZoomDelay);
}

}  // namespace game
