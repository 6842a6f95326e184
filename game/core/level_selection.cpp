/*
 * Stores the chosen map, mode and level in the preferences, sets the ride flag that fits the
 * level's type, and works out which scene to load. The store step ends by asking the scene lookup,
 * so both give the same answer for the same level.
 */
#include "game/core/level_selection.h"

#include "game/core/constants.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"

namespace game {

std::string StoreLevelSelection(int map, int mode, int level, const MapScripableObject& record, const Constants* constants) {
  PrefManager::SaveInt(pref_keys::kCurrentMap, map);
  PrefManager::SaveInt(pref_keys::kCurrentMode, mode);
  PrefManager::SaveInt(pref_keys::kCurrentLevel, level);
  // All flags are cleared first, so an earlier ride choice cannot stay set and at most one flag is
  // true afterwards.
  PrefManager::SaveBool(pref_keys::kNextHeli, false);
  PrefManager::SaveBool(pref_keys::kNextBoat, false);
  PrefManager::SaveBool(pref_keys::kNextJeep, false);
  const LevelData& data = record.modes[static_cast<size_t>(mode)].levelDescriptions[static_cast<size_t>(level)];
  const char* rideFlag = data.levelType == LevelType::Jeep   ? pref_keys::kNextJeep
                         : data.levelType == LevelType::Boat ? pref_keys::kNextBoat
                         : data.levelType == LevelType::Heli ? pref_keys::kNextHeli
                                                             : nullptr;
  // A normal level has no flag and leaves the stored kill count untouched.
  if (rideFlag) {
    PrefManager::SaveBool(rideFlag, true);
    PrefManager::SaveInt(pref_keys::kLevelKills, data.targetKills);
  }
  return SceneForLevel(mode, level, record, constants);
}

std::string SceneForLevel(int mode, int level, const MapScripableObject& record, const Constants* constants) {
  const LevelData& data = record.modes[static_cast<size_t>(mode)].levelDescriptions[static_cast<size_t>(level)];
  // A map that carries its own rides names their scenes; the others ride in the scenes Constants names.
  auto ride = [&](const std::string& own, const std::string Constants::*shared) {
    // The map's own scene wins. For example, a Heli level with an empty heliScene gives
    // scene_Jungle, or an empty string when constants is null.
    if (!own.empty()) return own;
    return constants ? constants->*shared : std::string();
  };
  switch (data.levelType) {
    case LevelType::Jeep: return ride(record.jeepScene, &Constants::scene_Desert);
    case LevelType::Boat: return ride(record.boatScene, &Constants::scene_Jungle);
    case LevelType::Heli: return ride(record.heliScene, &Constants::scene_Jungle);
    case LevelType::Normal: break;
  }
  return record.sceneToLoad;
}

}  // namespace game
