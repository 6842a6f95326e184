#pragma once
// MiniMap: the HUD's small round map, heading up. The player is the arrow in the middle; every living
// target (objects tagged "Animals" with a living animal behaviour below them) is a dot where it stands
// relative to the player, out to `range` metres at the rim (farther ones sit on the rim). The dots and the
// arrow are images made as children of this object ("circle" and "radar_arrow" sprites); the map's own
// image is its face. The HUD shows the map on levels where the player walks, unscoped.
// Relies on: Camera::main() (the player's eyes), carmove's isdead. Never: moves targets.
#include <vector>

#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

class MiniMap final : public platform::Behaviour {
 public:
  float range = 120.0f;   // metres from the middle to the rim
  float dotSize = 14.0f;  // interface units

  void Update() override;

  // Where a target `offset` metres from the player (x east, z north) goes on a heading-up map of `radius`
  // units, for a player facing `yawDegrees` (0 north, clockwise seen from above): x right, y up.
  [[nodiscard]] static platform::Vec2 Place(platform::Vec2 offset, float yawDegrees, float range, float radius);

  [[nodiscard]] int dots() const noexcept { return shown_; }

  static void Describe(platform::TypeBuilder<MiniMap>& t);

 private:
  platform::SceneObject* Dot(size_t index);
  std::vector<platform::Ref<platform::SceneObject>> dots_;
  platform::Ref<platform::SceneObject> player_;
  int shown_ = 0;
};

}  // namespace game
