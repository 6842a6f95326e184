#pragma once
// Private to game/targets: where an animal's animation is. An animal carries a legacy clip player or a
// state-machine animator on its own object, or on its model below it; the object's own comes first.
namespace platform {
class Animator;
class LegacyAnimation;
class SceneObject;
}  // namespace platform

namespace game::detail {

[[nodiscard]] platform::LegacyAnimation* FindClips(const platform::SceneObject& object);
[[nodiscard]] platform::Animator* FindStateMachine(const platform::SceneObject& object);

}  // namespace game::detail
