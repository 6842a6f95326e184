/*
 * Keeps the bite count and plays the idle attack state, through direct calls or through animation
 * events that arrive by name with an optional value. Start() resets the count and looks up only
 * those references that were left unset.
 */
#include "game/targets/animation_event_caller.h"

#include <variant>

#include "game/targets/anim_lookup.h"
#include "game/targets/attacker_move.h"
#include "platform/anim/animator.h"
#include "platform/scene/reflect.h"

namespace game {

void AnimationEventCaller::Start() {
  // hitCount is also a described field, so a value set there is overwritten here.
  hitCount = 0;
  if (!animator) animator = detail::FindStateMachine(gameObject());
  if (!attackerScript) attackerScript = GetComponentInParent<AttackerMove>();
}

void AnimationEventCaller::PlayIdleAttackAnimation() {
  if (platform::Animator* a = animator.Get()) a->Play("IdleAtk1");
}

void AnimationEventCaller::Describe(platform::TypeBuilder<AnimationEventCaller>& t) {
  t.Field("animator", &AnimationEventCaller::animator)
      .Field("attackerScript", &AnimationEventCaller::attackerScript)
      .Field("hitCount", &AnimationEventCaller::hitCount);
  t.Call("PlayIdleAttackAnimation", &AnimationEventCaller::PlayIdleAttackAnimation);
  // An animation event may carry a count or nothing (then it is one bite).
  t.type().calls["HitcountIncrement"] = [](platform::Behaviour& b, const platform::Value& v) {
    auto& self = static_cast<AnimationEventCaller&>(b);
    // std::monostate marks an event without an argument. From a count of 4, such an event gives 5,
    // while one carrying 2 gives 6.
    if (std::holds_alternative<std::monostate>(v)) self.HitcountIncrement();
    else self.HitcountIncrement(platform::ValueAsInt(v));
  };
  t.type().calls["HitCountAccess"] = [](platform::Behaviour& b, const platform::Value& v) {
    // The overload with an argument adds to the count, while the one without only reads it.
    static_cast<AnimationEventCaller&>(b).HitCountAccess(platform::ValueAsInt(v));
  };
}

}  // namespace game
