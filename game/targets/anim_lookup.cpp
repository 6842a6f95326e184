/*
 * Searches the object itself and then its children for an animation component; the movement
 * classes test the result for null before they play anything on it.
 */
#include "game/targets/anim_lookup.h"

#include "platform/anim/animator.h"
#include "platform/anim/legacy_animation.h"
#include "platform/scene/scene_object.h"

namespace game::detail {

platform::LegacyAnimation* FindClips(const platform::SceneObject& object) {
  if (auto* own = object.GetComponent<platform::LegacyAnimation>()) return own;
  return object.GetComponentInChildren<platform::LegacyAnimation>(true);
}

platform::Animator* FindStateMachine(const platform::SceneObject& object) {
  if (auto* own = object.GetComponent<platform::Animator>()) return own;
  return object.GetComponentInChildren<platform::Animator>(true);
}

}  // namespace game::detail
