/*
 * Registers the fields of the target behaviours, and one callable method, by name for reflection.
 */
#include "game/core/pending/targets_pending.h"

#include "platform/scene/reflect.h"

namespace game {

void carmove::Describe(platform::TypeBuilder<carmove>& t) {
  t.Field("Waypoints", &carmove::Waypoints)
      .Field("exitPoint", &carmove::exitPoint)
      .Field("isdead", &carmove::isdead)
      .Field("health", &carmove::health);
}

void animalMove::Describe(platform::TypeBuilder<animalMove>& t) { t.Field("Waypoints", &animalMove::Waypoints); }

void AnimationEventCaller::Describe(platform::TypeBuilder<AnimationEventCaller>& t) {
  t.Field("animator", &AnimationEventCaller::animator).Field("hitCount", &AnimationEventCaller::hitCount);
  // Registered as a call rather than a field, so the counter can be raised through this name;
  // renaming the string breaks whatever refers to it.
  t.Call("HitcountIncrement", &AnimationEventCaller::HitcountIncrement);
}

}  // namespace game
