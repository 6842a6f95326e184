#pragma once
// sniperAnimationsPlay: the rifle showcase model of the menu. Each time it is enabled it hides the
// muzzle flash, waits delayPlay seconds of real time, plays the assembly state, and a second later the
// "Fire" state. Fire() (an animation event or a button) restarts the muzzle flash and plays the shot.
// Relies on: the Animator and AudioSource on its object. Never: touches the selection or the rifle.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class sniperAnimationsPlay final : public platform::Behaviour {
 public:
  float delayPlay = 0.1f;                          // seconds of real time before the assembly
  std::string assembleAnimations = "assemble";     // the animator state of the assembly
  platform::Ref<platform::SceneObject> muzzleObject;  // the muzzle flash object
  platform::AudioClipRef fireSound;

  void OnEnable() override;
  void Fire();

  static void Describe(platform::TypeBuilder<sniperAnimationsPlay>& t);

 private:
  platform::Routine Showcase();
};

}  // namespace game
