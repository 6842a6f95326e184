/*
 * Decides whether a menu map or level is open by combining the map records with marks and flags
 * held by PrefManager. The two queries may write as well as read: a rule found to hold can be
 * stored as a raised mark or a map flag, which lets later calls answer early.
 */
#include "game/menu/unlock_rules.h"

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "platform/core/log.h"

namespace game {
namespace {

// Returns a pointer into the record itself, or null for a bad index or an empty map slot, so the
// result lasts only while that record's lists stay unchanged.
const std::vector<LevelData>* LevelsOf(const std::vector<MapScripableObject*>& maps, int map, int mode) {
  if (map < 0 || map >= static_cast<int>(maps.size()) || !maps[static_cast<size_t>(map)]) return nullptr;
  const MapScripableObject& m = *maps[static_cast<size_t>(map)];
  if (mode < 0 || mode >= static_cast<int>(m.modes.size())) return nullptr;
  return &m.modes[static_cast<size_t>(mode)].levelDescriptions;
}

}  // namespace

int UnlockMark(int map, int mode) { return PrefManager::LoadInt(pref_keys::UnlockedLevelMap(map, mode), -1); }

void RaiseUnlockMark(int map, int mode, int value) {
  if (UnlockMark(map, mode) < value) PrefManager::SaveInt(pref_keys::UnlockedLevelMap(map, mode), value);
}

bool LevelRuleOpen(const std::vector<MapScripableObject*>& maps, int map, int mode, int level) {
  const std::vector<LevelData>* list = LevelsOf(maps, map, mode);
  if (!list || level < 0 || level >= static_cast<int>(list->size())) {
    platform::LogWarning("menu: map %d, mode %d has no level %d; it counts as locked", map, mode, level);
    return false;
  }
  const LevelData& item = (*list)[static_cast<size_t>(level)];
  // A mark of 4 opens levels 0 to 3, so level 3 needs at least 4.
  if (UnlockMark(map, mode) >= level + 1) return true;
  const LevelData* prev = level >= 1 ? &(*list)[static_cast<size_t>(level - 1)] : nullptr;
  // The mark means "levels below it are open": a level opened here is kept open by a mark of level + 1.
  if (prev && item.checkForPrev && prev->completed) {
    if (UnlockMark(item.mapToCheckForUnlock, item.modeToCheckForUnlock) < level) RaiseUnlockMark(map, mode, level + 1);
    return true;
  }
  // A level tied to its predecessor never falls through to the named mark. Level 0 with
  // checkForPrev set has no predecessor and opens only by its own mark.
  if (item.checkForPrev) return false;
  // An unset mark reads as -1 and fails a requirement of 0 or more.
  if (UnlockMark(item.mapToCheckForUnlock, item.modeToCheckForUnlock) < item.levelToCheckForUnlock) return false;
  RaiseUnlockMark(map, mode, level + 1);
  return true;
}

bool MapRuleOpen(const std::vector<MapScripableObject*>& maps, int map) {
  if (map < 0 || map >= static_cast<int>(maps.size()) || !maps[static_cast<size_t>(map)]) return false;
  const MapScripableObject& m = *maps[static_cast<size_t>(map)];
  if (m.mapUnlocked || PrefManager::LoadBool(pref_keys::UnlockedMap(map), false)) return true;
  const int a = UnlockMark(m.mapToCheckForUnlock, m.modeToCheckForUnlock);
  const std::vector<LevelData>* list = LevelsOf(maps, m.mapToCheckForUnlock, m.modeToCheckForUnlock);
  const int needed = m.levelToCheckForUnlock;
  // The range test comes before the indexing; an index outside the list leaves the mark as the
  // only way through.
  const bool won = list && needed >= 0 && needed < static_cast<int>(list->size()) && (*list)[static_cast<size_t>(needed)].completed;
  if (a < needed && !won) return false;
  PrefManager::SaveBool(pref_keys::UnlockedMap(map), true);
  return true;
}

}  // namespace game
