/*
 * Binds the fields of the level, mode and map records to the names their content uses, and sets or
 * clears a map's progress in memory. The tables nest: a map's table names its modes and a mode's
 * table names its levels.
 */
#include "game/core/map_records.h"

#include "platform/scene/reflect.h"

namespace game {

// The quoted names are the content format, odd spellings included, so changing one means changing
// the content files too.
void LevelData::Describe(platform::StructBuilder<LevelData>& b) {
  b.Field("levelDescription", &LevelData::levelDescription)
      .Field("levelLockedDiscription", &LevelData::levelLockedDiscription)
      .Field("completed", &LevelData::completed)
      .Field("checkForPrev", &LevelData::checkForPrev)
      .Field("mapToCheckForUnlock", &LevelData::mapToCheckForUnlock)
      .Field("modeToCheckForUnlock", &LevelData::modeToCheckForUnlock)
      .Field("levelToCheckForUnlock", &LevelData::levelToCheckForUnlock)
      .Field("levelType", &LevelData::levelType)
      .Field("targetKills", &LevelData::targetKills);
}

void ModeData::Describe(platform::StructBuilder<ModeData>& b) {
  b.Field("modeName", &ModeData::modeName).Field("levelDescriptions", &ModeData::levelDescriptions);
}

void MapScripableObject::Describe(platform::StructBuilder<MapScripableObject>& b) {
  b.Field("mapName", &MapScripableObject::mapName)
      .Field("displayName", &MapScripableObject::displayName)
      .Field("mapLockedDiscription", &MapScripableObject::mapLockedDiscription)
      .Field("mapImage", &MapScripableObject::mapImage)
      .Field("sceneToLoad", &MapScripableObject::sceneToLoad)
      .Field("enviromentToLoad", &MapScripableObject::enviromentToLoad)
      .Field("mapUnlocked", &MapScripableObject::mapUnlocked)
      .Field("mapToCheckForUnlock", &MapScripableObject::mapToCheckForUnlock)
      .Field("modeToCheckForUnlock", &MapScripableObject::modeToCheckForUnlock)
      .Field("levelToCheckForUnlock", &MapScripableObject::levelToCheckForUnlock)
      .Field("modes", &MapScripableObject::modes)
      .Field("mapColor", &MapScripableObject::mapColor)
      .Field("heliScene", &MapScripableObject::heliScene)
      .Field("boatScene", &MapScripableObject::boatScene)
      .Field("jeepScene", &MapScripableObject::jeepScene);
}

// Clears the map's own unlock flag and the completed flag of each level in each mode. Unlock
// conditions and stored preferences are not touched.
void MapScripableObject::ResetData() {
  mapUnlocked = false;
  for (ModeData& m : modes)
    for (LevelData& l : m.levelDescriptions) l.completed = false;
}

// The mirror of ResetData. Where the record comes from MapStore, the menu and the gameplay scenes
// share it, so they see the change too.
void MapScripableObject::UnlockData() {
  mapUnlocked = true;
  for (ModeData& m : modes)
    for (LevelData& l : m.levelDescriptions) l.completed = true;
}

}  // namespace game
