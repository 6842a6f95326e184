// The unlock rules of maps and levels: stored marks and in-run wins decide what is open, and a level
// once opened stays open after a restart (the mark is raised past it: "levels below it are open").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/map_records.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/unlock_rules.h"
#include "platform/prefs/prefs_store.h"
#include "tests/game/core/gameplay_host.h"

namespace {

using game::LevelData;
using game::MapScripableObject;
using game::PrefManager;
namespace keys = game::pref_keys;

// Two maps of three modes with four levels each; level 0 of every mode waits on map 0, mode 2.
struct TwoMaps {
  TwoMaps() {
    for (int m = 0; m < 2; ++m) {
      auto map = std::make_unique<MapScripableObject>();
      map->mapName = m == 0 ? "Jungle" : "Desert";
      map->mapUnlocked = m == 0;
      map->mapToCheckForUnlock = 0;
      map->modeToCheckForUnlock = 2;
      map->levelToCheckForUnlock = 3;
      for (int n = 0; n < 3; ++n) {
        game::ModeData mode;
        for (int i = 0; i < 4; ++i) mode.levelDescriptions.push_back(LevelData{});
        map->modes.push_back(mode);
      }
      maps.push_back(map.get());
      owned.push_back(std::move(map));
    }
  }
  std::vector<std::unique_ptr<MapScripableObject>> owned;
  std::vector<MapScripableObject*> maps;
};

TEST(UnlockRules, StoredMarksAndWinsDecideWhichLevelIsOpen) {
  struct Case {
    const char* name;
    int mark;           // mark(0, 2) stored before; -2: none stored
    int otherMark;      // mark(0, 0) stored before (what level 2 depends on in the rows that say so)
    bool prevWon;       // level 1 of map 0, mode 2 won in this run
    bool dependsOnOther;  // level 2 waits on map 0, mode 0 reaching level 1 instead of its predecessor
    bool open;          // level 2 of map 0, mode 2
    int markAfter;      // mark(0, 2) stored after
  };
  const Case cases[] = {
      {"no mark, predecessor not won", -2, -1, false, false, false, -1},
      {"mark below the level", 2, -1, false, false, false, 2},
      {"mark past the level", 3, -1, false, false, true, 3},
      {"predecessor won: opened and the mark raised past it", 1, -1, true, false, true, 3},
      {"waits on another mode that has not got there", -2, 0, false, true, false, -1},
      {"waits on another mode that got there: the mark is raised past it", -2, 1, false, true, true, 3},
      {"a higher mark is never lowered", 5, 1, false, true, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gameplay_test::GameplayHost game;
    TwoMaps content;
    if (c.mark != -2) PrefManager::SaveInt(keys::UnlockedLevelMap(0, 2), c.mark);
    PrefManager::SaveInt(keys::UnlockedLevelMap(0, 0), c.otherMark);
    auto& levels = content.maps[0]->modes[2].levelDescriptions;
    levels[1].completed = c.prevWon;
    if (c.dependsOnOther) {
      levels[2].checkForPrev = false;
      levels[2].mapToCheckForUnlock = 0;
      levels[2].modeToCheckForUnlock = 0;
      levels[2].levelToCheckForUnlock = 1;
    }
    EXPECT_EQ(game::LevelRuleOpen(content.maps, 0, 2, 2), c.open);
    EXPECT_EQ(game.engine().prefs().GetInt(keys::UnlockedLevelMap(0, 2), -1), c.markAfter);
  }
}

TEST(UnlockRules, ALevelOpenedByItsPredecessorsWinStaysOpenAfterARestart) {
  gameplay_test::GameplayHost game;
  TwoMaps content;
  auto& levels = content.maps[0]->modes[2].levelDescriptions;
  PrefManager::SaveInt(keys::UnlockedLevelMap(0, 2), 1);
  levels[1].completed = true;
  ASSERT_TRUE(game::LevelRuleOpen(content.maps, 0, 2, 2));
  // A restart: wins are forgotten, only the store remains.
  levels[1].completed = false;
  PrefManager::ForgetCachesForTests();
  EXPECT_TRUE(game::LevelRuleOpen(content.maps, 0, 2, 2));
  EXPECT_FALSE(game::LevelRuleOpen(content.maps, 0, 2, 3));
}

TEST(UnlockRules, AMapOpensByItsRecordItsFlagOrTheLevelItWaitsOn) {
  struct Case {
    const char* name;
    bool flag;      // "UnlockedMap1" stored
    int mark;       // mark(0, 2)
    bool won;       // level 3 of map 0, mode 2 won in this run
    bool open;
  };
  const Case cases[] = {
      {"nothing yet", false, 1, false, false},
      {"flag stored before", true, -1, false, true},
      {"the level it waits on is open by the mark", false, 3, false, true},
      {"the level it waits on is won", false, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gameplay_test::GameplayHost game;
    TwoMaps content;
    if (c.flag) PrefManager::SaveBool(keys::UnlockedMap(1), true);
    PrefManager::SaveInt(keys::UnlockedLevelMap(0, 2), c.mark);
    content.maps[0]->modes[2].levelDescriptions[3].completed = c.won;
    EXPECT_TRUE(game::MapRuleOpen(content.maps, 0));  // open by its record
    EXPECT_EQ(game::MapRuleOpen(content.maps, 1), c.open);
    EXPECT_EQ(game.engine().prefs().GetInt(keys::UnlockedMap(1), 0), c.open ? 1 : 0);
    EXPECT_FALSE(game::MapRuleOpen(content.maps, 2));
  }
}

}  // namespace
