// Writing the level choice as the menu does when a level starts.
#include <gtest/gtest.h>

#include "game/core/constants.h"
#include "game/core/level_selection.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "platform/prefs/prefs_store.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::LevelType;
using game::PrefManager;
namespace keys = game::pref_keys;

// The fixed choice is mode 1, level 2, and the rows differ just in that level's kind. The stale
// jeep flag and kill count written beforehand matter: a boat level must turn the jeep flag off as
// well as turn its own on, and a normal level must leave none of the three set.
TEST(LevelSelection, EachLevelKindStoresItsRideFlagAndPicksItsScene) {
  struct Case {
    LevelType type;
    const char* flag;  // the one flag left true, or nullptr
    const char* scene;
  };
  const Case cases[] = {{LevelType::Normal, nullptr, "MapScene"},
                        {LevelType::Heli, keys::kNextHeli, "JungleScene"},
                        {LevelType::Boat, keys::kNextBoat, "JungleScene"},
                        {LevelType::Jeep, keys::kNextJeep, "DesertScene"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    gameplay_test::GameplayHost game;
    auto* constants = game.scenes().CreateObject("Constants")->AddComponent<game::Constants>();
    constants->scene_Jungle = "JungleScene";
    constants->scene_Desert = "DesertScene";
    game::MapScripableObject map;
    map.sceneToLoad = "MapScene";
    // Both lists are sized before indexing, since the level under test is at mode 1, index 2.
    map.modes.resize(3);
    map.modes[1].levelDescriptions.resize(3);
    map.modes[1].levelDescriptions[2].levelType = c.type;
    map.modes[1].levelDescriptions[2].targetKills = 6;
    // What an earlier level left behind.
    PrefManager::SaveBool(keys::kNextJeep, true);
    // The leftover 2 differs from the record's target of 6, so the final check can tell an
    // overwritten count from an untouched one.
    PrefManager::SaveInt(keys::kLevelKills, 2);

    // Asking for the scene and storing the choice must agree on the scene name.
    EXPECT_EQ(game::SceneForLevel(1, 2, map, constants), c.scene);
    EXPECT_EQ(game::StoreLevelSelection(0, 1, 2, map, constants), c.scene);
    const platform::PrefsStore& store = game.engine().prefs();
    // Read from the store itself with a default of -1, so a missing write cannot pass for map 0.
    EXPECT_EQ(store.GetInt(keys::kCurrentMap, -1), 0);
    EXPECT_EQ(store.GetInt(keys::kCurrentMode, -1), 1);
    EXPECT_EQ(store.GetInt(keys::kCurrentLevel, -1), 2);
    for (const char* flag : {keys::kNextHeli, keys::kNextBoat, keys::kNextJeep})
      EXPECT_EQ(PrefManager::LoadBool(flag, false), c.flag && std::string(flag) == c.flag) << flag;
    // A ride level copies its target, giving 6; a normal level leaves the earlier 2 alone.
    EXPECT_EQ(PrefManager::LoadInt(keys::kLevelKills, 0), c.flag ? 6 : 2);
  }
}

// The map's own ride scene takes precedence over the one in the constants. Here the heli level
// rides in Snow although the constants offer JungleScene, while the boat level, for which the map
// names nothing, falls back to JungleScene.
TEST(LevelSelection, AMapWithItsOwnRideScenesRidesThereAndTheOthersRideWhereConstantsSay) {
  gameplay_test::GameplayHost game;
  auto* constants = game.scenes().CreateObject("Constants")->AddComponent<game::Constants>();
  constants->scene_Jungle = "JungleScene";
  constants->scene_Desert = "DesertScene";
  game::MapScripableObject map;
  map.sceneToLoad = "Snow";
  map.heliScene = "Snow";
  map.jeepScene = "SnowJeep";
  map.modes.resize(3);
  map.modes[2].levelDescriptions.resize(3);
  map.modes[2].levelDescriptions[0].levelType = LevelType::Heli;
  map.modes[2].levelDescriptions[1].levelType = LevelType::Boat;  // no boat scene of its own
  map.modes[2].levelDescriptions[2].levelType = LevelType::Jeep;
  EXPECT_EQ(game::SceneForLevel(2, 0, map, constants), "Snow");
  EXPECT_EQ(game::SceneForLevel(2, 1, map, constants), "JungleScene");
  EXPECT_EQ(game::SceneForLevel(2, 2, map, constants), "SnowJeep");
  // Null constants are accepted when the map names the ride scene itself; this does not cover a
  // null together with a needed fallback.
  EXPECT_EQ(game::SceneForLevel(2, 2, map, nullptr), "SnowJeep");
}

}  // namespace
