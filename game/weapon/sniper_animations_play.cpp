/*
 * Enabling the object starts a timed sequence of two animator states, while Fire runs separately
 * whenever it is called. Both skip components that are missing, so a model without sound or
 * animator still works.
 */
#include "game/weapon/sniper_animations_play.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_codec.h"  // clip fields in content
#include "platform/audio/audio_source.h"
#include "platform/render/effects.h"
#include "platform/scene/reflect.h"

namespace game {

void sniperAnimationsPlay::OnEnable() {
  if (muzzleObject) muzzleObject->SetActive(false);
  StartRoutine(Showcase());
}

platform::Routine sniperAnimationsPlay::Showcase() {
  // Real time is used, so the sequence does not depend on the game clock's speed.
  co_await platform::WaitForSecondsRealtime{delayPlay};
  if (auto* a = GetComponent<platform::Animator>()) a->Play(assembleAnimations);
  // The second counts from the start of the assembly state, whatever its length: with delayPlay at
  // 0.1, "Fire" plays about 1.1 seconds after enabling.
  co_await platform::WaitForSecondsRealtime{1.0f};
  if (auto* a = GetComponent<platform::Animator>()) a->Play("Fire");
}

void sniperAnimationsPlay::Fire() {
  if (muzzleObject) {
    // Switched off first so that a flash still showing from the last shot is cut short.
    muzzleObject->SetActive(false);
    muzzleObject->SetActive(true);
    // Switching the object back on does not replay a burst by itself here: its effects start again.
    for (auto* burst : muzzleObject->GetComponentsInChildren<platform::ParticleSystem>()) burst->Play();
  }
  if (auto* source = GetComponent<platform::AudioSource>(); source && fireSound.IsSet()) source->PlayOneShot(fireSound);
}

void sniperAnimationsPlay::Describe(platform::TypeBuilder<sniperAnimationsPlay>& t) {
  t.Field("delayPlay", &sniperAnimationsPlay::delayPlay)
      .Field("assembleAnimations", &sniperAnimationsPlay::assembleAnimations)
      .Field("muzzleObject", &sniperAnimationsPlay::muzzleObject)
      .Field("fireSound", &sniperAnimationsPlay::fireSound);
  t.Call("Fire", &sniperAnimationsPlay::Fire);
}

}  // namespace game
