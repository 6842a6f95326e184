#pragma once
// LevelBrief: a level's own briefing. Put on an object inside the level's objects (its `levelToOpen`):
// when the level's objects are switched on, at set-up or when a ride's intro ends, it writes the brief
// into the objective panel's text, so each level tells the player what this hunt asks of them. The ride
// levels of a map share one set of objects, so `levels` can give a brief per mode and level index; the
// entry matching the level being played wins over `brief`.
// Relies on: a Text (the objective panel's body), the level controller's selection. Never: shows or
// hides the panel itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Text;
template <class S>
class StructBuilder;
}  // namespace platform

namespace game {

class LevelBrief final : public platform::Behaviour {
 public:
  struct ForLevel {
    int32_t mode = 0;
    int32_t level = 0;
    std::string brief;
    static void Describe(platform::StructBuilder<ForLevel>& b);
  };

  platform::Ref<platform::Text> text;  // the objective panel's body
  std::string brief;                   // what the level asks, in a sentence or two
  std::vector<ForLevel> levels;        // briefs of particular levels that share these objects

  // The brief for mode `mode`, level `level`: its own entry, else `brief`.
  [[nodiscard]] const std::string& BriefFor(int32_t mode, int32_t level) const noexcept;

  void OnEnable() override;
  static void Describe(platform::TypeBuilder<LevelBrief>& t);
};

}  // namespace game
