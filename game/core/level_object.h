#pragma once
// LevelObject: one per map environment in a gameplay scene. It holds that environment's three level lists
// (by mode number: 0 zideSeriesLevels, 1 jungleSafariLevels, anything else freeRoamLevels), each indexed
// by level index; the level controller's `levelObjects` is indexed by the map record's enviromentToLoad.
// An empty list is a content error, reported once as the scene starts (the level controller refuses to set
// up a level from it rather than reading past its end).
// Relies on: the GameManager::LevelManager record. Never: activates anything itself.
#include <vector>

#include "game/core/game_manager.h"

namespace game {

class LevelObject final : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> env;
  std::vector<GameManager::LevelManager> zideSeriesLevels;
  std::vector<GameManager::LevelManager> jungleSafariLevels;
  std::vector<GameManager::LevelManager> freeRoamLevels;
  std::vector<platform::Ref<platform::SceneObject>> heliWayPoints;  // not read
  std::vector<platform::Ref<platform::SceneObject>> boatWayPoints;  // not read

  // The list a mode number selects.
  [[nodiscard]] const std::vector<GameManager::LevelManager>& LevelsForMode(int32_t mode) const noexcept;

  void Start() override;  // reports empty lists (runs before the level controller's set-up)

  static void Describe(platform::TypeBuilder<LevelObject>& t);
};

}  // namespace game
