#include "game/core/level_selection.h"

#include "game/core/constants.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"

namespace game {

std::string StoreLevelSelection(int map, int mode, int level, const MapScripableObject& record, const Constants* constants) {
  PrefManager::SaveInt(pref_keys::kCurrentMap, map);
  PrefManager::SaveInt(pref_keys::kCurrentMode, mode);
  PrefManager::SaveInt(pref_keys::kCurrentLevel, level);
  PrefManager::SaveBool(pref_keys::kNextHeli, false);
  PrefManager::SaveBool(pref_keys::kNextBoat, false);
  PrefManager::SaveBool(pref_keys::kNextJeep, false);
  const LevelData& data = record.modes[static_cast<size_t>(mode)].levelDescriptions[static_cast<size_t>(level)];
  const char* rideFlag = data.levelType == LevelType::Jeep   ? pref_keys::kNextJeep
                         : data.levelType == LevelType::Boat ? pref_keys::kNextBoat
                         : data.levelType == LevelType::Heli ? pref_keys::kNextHeli
                                                             : nullptr;
  if (rideFlag) {
    PrefManager::SaveBool(rideFlag, true);
    PrefManager::SaveInt(pref_keys::kLevelKills, data.targetKills);
  }
  return SceneForLevel(mode, level, record, constants);
}

std::string SceneForLevel(int mode, int level, const MapScripableObject& record, const Constants* constants) {
  const LevelData& data = record.modes[static_cast<size_t>(mode)].levelDescriptions[static_cast<size_t>(level)];
  switch (data.levelType) {
    case LevelType::Jeep: return constants ? constants->scene_Desert : std::string();
    case LevelType::Boat:
    case LevelType::Heli: return constants ? constants->scene_Jungle : std::string();
    case LevelType::Normal: break;
  }
  return record.sceneToLoad;
}

}  // namespace game
