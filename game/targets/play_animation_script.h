#pragma once
// PlayAnimationScript: the idle pose an animal's model plays while nothing else drives it (a fixed state,
// or one picked at random each time it is enabled), and the herd alert: when an animal is killed, its
// alert partners that are still alive play their alert animation.
// Relies on: LegacyAnimation or Animator on its object (or below). Never: moves the animal.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Animator;
class LegacyAnimation;
template <class S>
class StructBuilder;
}  // namespace platform

namespace game {

class PlayAnimationScript final : public platform::Behaviour {
 public:
  struct AlertPartner {
    platform::Ref<PlayAnimationScript> Panimation;  // another animal's script
    std::string animName;                           // what that animal plays when alerted
    static void Describe(platform::StructBuilder<AlertPartner>& b);
  };

  platform::Ref<platform::Animator> animator;        // cached at enable
  platform::Ref<platform::LegacyAnimation> animation;  // cached at enable when there is no animator
  std::string stateName = "idle";
  std::vector<std::string> multipleStates;
  bool randomStates = false;
  std::vector<AlertPartner> alertPartners;
  bool isDeath = false;                              // set when this animal dies

  void OnEnable() override;
  // Every living partner plays its alert animation.
  void AlertPart();
  // Plays `name` on whichever animation component this animal has.
  void PlayNamed(const std::string& name);

  static void Describe(platform::TypeBuilder<PlayAnimationScript>& t);
};

}  // namespace game
