/*
 * Selects one of an environment's three level lists by mode number and, at start, logs an error
 * for each list that is empty.
 */
#include "game/core/level_object.h"

#include "platform/core/log.h"
#include "platform/scene/reflect.h"

namespace game {

// There is no invalid mode: 2, 7 and -1 all give the free roam list. The reference points into
// this object.
const std::vector<GameManager::LevelManager>& LevelObject::LevelsForMode(int32_t mode) const noexcept {
  if (mode == 0) return zideSeriesLevels;
  if (mode == 1) return jungleSafariLevels;
  return freeRoamLevels;
}

void LevelObject::Start() {
  // Must keep the order of LevelsForMode, because the mode number indexes both.
  const char* names[] = {"zideSeriesLevels", "jungleSafariLevels", "freeRoamLevels"};
  for (int mode = 0; mode < 3; ++mode)
    if (LevelsForMode(mode).empty())
      platform::LogError("LevelObject on %s: %s is empty; levels of mode %d cannot be played in this environment",
                         name().c_str(), names[mode], mode);
}

void LevelObject::Describe(platform::TypeBuilder<LevelObject>& t) {
  t.Field("env", &LevelObject::env)
      .Field("zideSeriesLevels", &LevelObject::zideSeriesLevels)
      .Field("jungleSafariLevels", &LevelObject::jungleSafariLevels)
      .Field("freeRoamLevels", &LevelObject::freeRoamLevels)
      .Field("heliWayPoints", &LevelObject::heliWayPoints)
      .Field("boatWayPoints", &LevelObject::boatWayPoints);
}

}  // namespace game
