#pragma once
// The menu's side of the game's content: maps, their three modes and each mode's ordered levels, and
// the kind of a level as the menu sees it (which scene it runs in, which ride flag it stores). The map
// records are content files (content/maps/), loaded once per process by MapStore and shared by the menu
// and every gameplay scene; run-time changes to them (`completed`, unlocks granted by advertisements)
// last until the process ends and are never written back.
// Relies on: the content codec (Describe tables, defined in map_records.cpp). Never: persists anything.
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace platform {
template <class S>
class StructBuilder;
template <class E>
struct EnumNames;
}  // namespace platform

namespace game {

// The kind of a level in the menu: which scene is loaded for it and which ride flag is stored.
enum class LevelType : int32_t { Normal = 0, Heli = 1, Boat = 2, Jeep = 3 };

struct LevelData {
  std::string levelDescription;        // shown when the level is selected
  std::string levelLockedDiscription;  // shown instead of the generated text while locked, when not empty
  bool completed = false;              // won in this run of the game (never persisted)
  bool checkForPrev = true;            // unlocks when the previous level of the mode is completed
  int32_t mapToCheckForUnlock = 0;     // used when checkForPrev is false
  int32_t modeToCheckForUnlock = 0;
  int32_t levelToCheckForUnlock = 0;
  LevelType levelType = LevelType::Normal;
  int32_t targetKills = 0;             // kills that win a ride level (stored in "LevelKills")

  static void Describe(platform::StructBuilder<LevelData>& b);
};

struct ModeData {
  std::string modeName;
  std::vector<LevelData> levelDescriptions;  // by level index from 0

  static void Describe(platform::StructBuilder<ModeData>& b);
};

struct MapScripableObject {
  std::string mapName;               // internal name: part of analytics events; first letter in a key
  std::string displayName;           // shown in the menu
  std::string mapLockedDiscription;  // shown while locked; the menu builds one when empty
  std::string mapImage;              // sprite name of the menu picture
  std::string sceneToLoad;           // scene of this map's normal levels
  int32_t enviromentToLoad = 0;      // index into the gameplay scene's environments and level objects
  bool mapUnlocked = false;          // open without any condition
  int32_t mapToCheckForUnlock = 0;
  int32_t modeToCheckForUnlock = 0;
  int32_t levelToCheckForUnlock = 0;
  std::vector<ModeData> modes;       // by mode number; three are expected
  platform::Color mapColor = platform::Color::White();
  // The scenes that hold this map's helicopter, boat and jeep rides, when the map has rides of its own
  // (each map's gameplay scene carries its own); empty: the ride scenes named by Constants. They match
  // the `heliScene`, `boatScene` and `jeepScene` of the level controller in the map's scene, so the menu
  // and the next-level flow load the same scene for a ride level.
  std::string heliScene, boatScene, jeepScene;

  // Editor tools: lock the map and forget every win / open the map and mark every level won.
  void ResetData();
  void UnlockData();

  static void Describe(platform::StructBuilder<MapScripableObject>& b);
};

}  // namespace game

namespace platform {
template <>
struct EnumNames<game::LevelType> {
  static inline const std::vector<std::string> names = {"Normal", "Heli", "Boat", "Jeep"};
};
}  // namespace platform
