/*
 * Plays a named animation on the object, once at each enable and again whenever PlayNamed is
 * called. OnEnable looks up the components and picks the name, while AlertPart reaches into other
 * instances of the class; both end in PlayNamed, where playback happens.
 */
#include "game/targets/play_animation_script.h"

#include "game/targets/anim_lookup.h"
#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/core/random.h"
#include "platform/scene/reflect.h"

namespace game {

void PlayAnimationScript::OnEnable() {
  animator = detail::FindStateMachine(gameObject());
  if (!animator) animation = detail::FindClips(gameObject());
  if (randomStates && !multipleStates.empty()) {
    const int pick = platform::Random::Global().Range(0, static_cast<int>(multipleStates.size()));
    PlayNamed(multipleStates[static_cast<size_t>(pick)]);
  } else {
    PlayNamed(stateName);
  }
}

void PlayAnimationScript::PlayNamed(const std::string& n) {
  if (n.empty()) return;
  // An alert can reach this object before its own OnEnable has run, so the lookup is repeated
  // while both refs are empty.
  if (!animator && !animation) {
    animator = detail::FindStateMachine(gameObject());
    animation = detail::FindClips(gameObject());
  }
  if (platform::LegacyAnimation* clips = animation.Get()) clips->Play(n);
  if (platform::Animator* states = animator.Get()) states->Play(n);
}

void PlayAnimationScript::AlertPart() {
  // A partner is skipped when its ref is empty or its isDeath is set. The caller's own isDeath is
  // not consulted, so an animal that has just died can still raise the alert.
  for (const AlertPartner& p : alertPartners)
    if (PlayAnimationScript* partner = p.Panimation.Get(); partner && !partner->isDeath) partner->PlayNamed(p.animName);
}

void PlayAnimationScript::AlertPartner::Describe(platform::StructBuilder<AlertPartner>& b) {
  b.Field("Panimation", &AlertPartner::Panimation).Field("animName", &AlertPartner::animName);
}

void PlayAnimationScript::Describe(platform::TypeBuilder<PlayAnimationScript>& t) {
  t.Field("animator", &PlayAnimationScript::animator)
      .Field("animation", &PlayAnimationScript::animation)
      .Field("stateName", &PlayAnimationScript::stateName)
      .Field("multipleStates", &PlayAnimationScript::multipleStates)
      .Field("randomStates", &PlayAnimationScript::randomStates)
      .Field("alertPartners", &PlayAnimationScript::alertPartners)
      .Field("isDeath", &PlayAnimationScript::isDeath);
  t.Call("AlertPart", &PlayAnimationScript::AlertPart);
}

}  // namespace game
