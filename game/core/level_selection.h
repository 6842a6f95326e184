#pragma once
// Writing the level choice into the preferences store the way the menu does when a level starts, so the
// gameplay scene finds it: "CurrentMap", "CurrentMode", "CurrentLevel", all three ride flags false and
// then, for a ride level, its flag true and "LevelKills" = the level's targetKills. Answers the scene to
// load: the map's own scene for a normal level; for a ride level the scene the map record names for that
// vehicle (a map whose scene carries its own rides), else Constants' jungle scene for helicopter and boat
// levels and its desert scene for jeep levels.
// Relies on: PrefManager, the map records, Constants (may be null: a ride level then has no scene).
// Never: checks the indices (the caller has), or loads the scene itself.
#include <string>

#include "game/core/map_records.h"

namespace game {

class Constants;

// `level` must be a valid index of record.modes[mode].levelDescriptions. Returns the scene to load ("" for
// a ride level when there are no Constants).
std::string StoreLevelSelection(int map, int mode, int level, const MapScripableObject& record, const Constants* constants);
// The scene StoreLevelSelection would answer, without storing anything.
[[nodiscard]] std::string SceneForLevel(int mode, int level, const MapScripableObject& record, const Constants* constants);

}  // namespace game
