#pragma once
// The rules that decide which maps and levels of the menu are open, over the map records and the unlock
// marks of the preferences store. mark(m, n) is "UnlockedLevelMap" + m + "Mode" + n (default -1): the
// levels of mode n of map m whose index is below it are open.
//   level rule  level i of (map, mode) is open when the mark has passed it; else, when it depends on its
//               predecessor, while that predecessor is won in this run (and the mark is raised past i so
//               that it stays open after a restart); else when the mark of the map and mode it names has
//               reached the level it names (the mark is raised past i then too)
//   map rule    a map is open when its record says so, when it was opened before ("UnlockedMap" + m),
//               or once the level it names is open by its mark or won (then "UnlockedMap" + m is stored)
// A mark is only ever raised here, never lowered. A selection outside the content is locked.
// Relies on: PrefManager, pref_keys, the map records. Never: changes a level record.
#include <vector>

#include "game/core/map_records.h"

namespace game {

[[nodiscard]] int UnlockMark(int map, int mode);
// Raises mark(map, mode) to `value` when it is lower.
void RaiseUnlockMark(int map, int mode, int value);

[[nodiscard]] bool LevelRuleOpen(const std::vector<MapScripableObject*>& maps, int map, int mode, int level);
[[nodiscard]] bool MapRuleOpen(const std::vector<MapScripableObject*>& maps, int map);

}  // namespace game
