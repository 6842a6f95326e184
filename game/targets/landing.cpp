/*
 * Decides whether the flying player has landed or crashed. LandBox tests the speed on every stay
 * event, so a player who enters too fast can still brake inside and land. In ap_damage, roll and
 * collision checks both lead to playerfall(), which other code may call too, and which switches on
 * the LookAtTarget of the camera and fails the level.
 */
#include "game/targets/landing.h"

#include <cmath>

#include "game/targets/guidance.h"
#include "game/targets/mission_end.h"
#include "game/targets/ragdoll.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/reflect.h"
#include "platform/ui/panel_animation.h"

namespace game {
namespace {

void PlayFade(const platform::Ref<platform::SceneObject>& fade) {
  if (platform::SceneObject* f = fade.Get()) {
    // The panel's object is activated first, so the toggle acts on an active panel.
    f->SetActive(true);
    if (auto* panel = f->GetComponent<platform::PanelAnimation>()) panel->Toggle();
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// LandBox

void LandBox::Awake() { levelcompletecall = false; }

void LandBox::OnTriggerStay(platform::Collider& other) {
  platform::SceneObject& who = BodyObjectOf(other);
  if (!who.CompareTag("Player") && !who.CompareTag("Player2")) return;
  active_player = &who;
  platform::Rigidbody* body = other.attachedRigidbody();
  // A collider without a rigid body counts as standing still and lands at once.
  const float speed = body ? body->speed() : 0.0f;
  // At exactly 10 the hint shows and nothing lands; at 9.9 the hint hides and the landing goes on.
  mission::SetActive(showtext.Get(), speed >= kLandingSpeed);
  if (speed >= kLandingSpeed) return;
  levelcompletecall = true;
  if (body) body->constraints = platform::RigidbodyConstraints::FreezeAll;
  // The flag and the freeze above repeat on each stay event, but the sequence starts once.
  if (fadecall) return;
  fadecall = true;
  // The routine runs on the landing zone, so hiding the player at its end does not cut it short.
  StartRoutine(Landing());
}

void LandBox::fadeout() { PlayFade(fade); }

platform::Routine LandBox::Landing() {
  fadeout();
  co_await platform::WaitForSeconds{kSecondFadeSeconds};
  fadeout();
  if (platform::SceneObject* cam = camera_player.Get()) {
    cam->SetActive(true);
    if (auto* a = cam->GetComponentInChildren<platform::Animator>()) a->Play(animplay);
  }
  mission::SetActive(active_player.Get(), false);
}

void LandBox::Describe(platform::TypeBuilder<LandBox>& t) {
  t.Field("showtext", &LandBox::showtext)
      .Field("fade", &LandBox::fade)
      .Field("fadecall", &LandBox::fadecall)
      .Field("camera_player", &LandBox::camera_player)
      .Field("active_player", &LandBox::active_player)
      .Field("animplay", &LandBox::animplay);
  t.Call("fadeout", &LandBox::fadeout);
}

// ---------------------------------------------------------------------------------------------------
// ap_damage

void ap_damage::Update() {
  float roll = std::fmod(transform().localEulerAngles().z, 360.0f);
  // fmod keeps the sign of its input, so negative angles are shifted into 0..360: -30 becomes 330
  // and is fine, -100 becomes 260 and is a crash.
  if (roll < 0.0f) roll += 360.0f;
  if (IsCrashRoll(roll)) playerfall();
}

void ap_damage::OnCollisionEnter(const platform::Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag("buildings")) playerfall();
}

void ap_damage::playerfall() {
  platform::SceneObject* mesh = player_mesh.Get();
  RagdollHelper* helper = mesh ? mesh->GetComponent<RagdollHelper>() : nullptr;
  // Update() calls this on every frame the roll stays in the crash range, so a fall already begun,
  // or a body already limp, must return here.
  if (fallen_ || (helper && helper->ragdolled())) return;
  fallen_ = true;
  if (mesh) {
    mesh->transform().SetParent(nullptr);
    // The animator stops before the model goes limp, so clips no longer pose the bones.
    if (auto* a = mesh->GetComponentInChildren<platform::Animator>()) a->SetEnabled(false);
  }
  if (platform::SceneObject* cam = camera_move.Get())
    if (auto* look = cam->GetComponent<LookAtTarget>()) look->SetEnabled(true);
  if (helper) helper->SetRagdolled(true);
  if (platform::AudioSource* s = death_sound.Get(); s && !s->isPlaying()) s->Play();
  // If the level already has a result, this request is ignored.
  mission::FailLevel(kFailDelay);
}

void ap_damage::Describe(platform::TypeBuilder<ap_damage>& t) {
  t.Field("camera_move", &ap_damage::camera_move)
      .Field("player_mesh", &ap_damage::player_mesh)
      .Field("death_sound", &ap_damage::death_sound)
      .Field("fcamera", &ap_damage::fcamera);
  t.Call("playerfall", &ap_damage::playerfall);
}

// ---------------------------------------------------------------------------------------------------
// LookAtTarget

void LookAtTarget::LateUpdate() {
  if (platform::SceneObject* t = target.Get()) transform().LookAt(t->transform().position());
}

void LookAtTarget::Describe(platform::TypeBuilder<LookAtTarget>& t) { t.Field("target", &LookAtTarget::target); }

}  // namespace game
