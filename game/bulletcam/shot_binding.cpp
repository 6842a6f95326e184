/*
 * Runs a configurable list of calls on request, passing the object's name along as a label for
 * their origin.
 */
#include "game/bulletcam/shot_binding.h"

#include "platform/scene/reflect.h"

namespace game {

void ShotBinding::Shot() {
  if (!isActiveAndEnabled()) return;
  platform::InvokeBoundCalls(onShot, {}, name() + " (ShotBinding.onShot)");
}

void ShotBinding::Describe(platform::TypeBuilder<ShotBinding>& t) {
  t.Field("onShot", &ShotBinding::onShot);
  t.Call("Shot", &ShotBinding::Shot);
}

}  // namespace game
