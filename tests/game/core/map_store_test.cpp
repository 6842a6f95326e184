// The map records: the game's own content, bad content, defaults, and sharing across scenes.
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/map_store.h"
#include "platform/scene/content_library.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::MapStore;

// Runs against the game's real content, so a map edit that drops a mode or names a scene outside
// the scene list fails here.
TEST(MapStore, ReadsTheGamesMapsWithThreeModesEach) {
  gameplay_test::GameplayHost game;
  std::vector<std::string> scenes;
  ASSERT_TRUE(game.engine().content().LoadSceneList(scenes, nullptr));
  // The scene list must be installed before the loop, because BuildIndexOf looks the maps' scene
  // names up in it.
  game.scenes().SetSceneList(scenes);
  MapStore& store = MapStore::Shared();
  ASSERT_TRUE(store.ok()) << store.error();
  // Without this stop an empty store would skip the loop and pass with nothing checked.
  ASSERT_FALSE(store.maps().empty());
  for (const game::MapScripableObject* m : store.maps()) {
    EXPECT_FALSE(m->mapName.empty());
    EXPECT_EQ(m->modes.size(), 3u) << m->mapName;
    EXPECT_GE(game.scenes().BuildIndexOf(m->sceneToLoad), 0) << m->sceneToLoad;
  }
}

// The pointer taken under the first host is used again after that host is destroyed, so the
// records must outlive any one host. A later load that rebuilt them would lose the won mark and
// leave old pointers dangling.
TEST(MapStore, RecordsAreSharedForTheWholeProcessWithTheirRunTimeChanges) {
  game::MapScripableObject* first = nullptr;
  {
    gameplay_test::GameplayHost game;
    first = MapStore::Shared().maps().at(0);
    first->modes[2].levelDescriptions[0].completed = true;  // a won level
  }
  gameplay_test::GameplayHost later;  // a later scene of the same run, same content
  game::MapScripableObject* again = MapStore::Shared().maps().at(0);
  // Compares addresses, not contents: an equal copy would not do.
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->modes[2].levelDescriptions[0].completed);
  // The record is shared with later tests in this process, so the won mark has to be taken back
  // here.
  again->ResetData();
  EXPECT_FALSE(again->modes[2].levelDescriptions[0].completed);
  again->mapUnlocked = true;  // as the content says, for the other tests of this process
}

// Each row carries one fault, and the error must contain that row's expected text. For example,
// the record with two modes must be refused with a message that includes "exactly 3".
TEST(MapStore, BadContentFailsTheWholeStoreNamingFileAndProblem) {
  // A fragment without outer braces, spliced into a record below. Its three modes hold one level
  // each, so the mode rules are met and the fault under test is the one reported.
  const char* threeModes = R"("modes": [{"levelDescriptions": [{}]}, {"levelDescriptions": [{}]}, {"levelDescriptions": [{}]}])";
  struct Case {
    const char* name;
    std::string index;
    std::string map;  // content of maps/A.json ("" for none)
    const char* expected;
  };
  const Case cases[] = {
      {"no index", "", "", "index.json"},
      {"index not a list", R"({"maps": "A"})", "", "expected {\"maps\""},
      {"missing map file", R"({"maps": ["A"]})", "", "A.json"},
      {"two modes", R"({"maps": ["A"]})",
       R"({"mapName": "A", "sceneToLoad": "S", "modes": [{"levelDescriptions": [{}]}, {"levelDescriptions": [{}]}]})",
       "exactly 3"},
      {"empty mode", R"({"maps": ["A"]})",
       R"({"mapName": "A", "sceneToLoad": "S", "modes": [{"levelDescriptions": []}, {"levelDescriptions": [{}]}, {"levelDescriptions": [{}]}]})",
       "mode 0 has no levels"},
      {"unknown field", R"({"maps": ["A"]})", std::string(R"({"mapName": "A", "sceneToLoad": "S", "colour": 1, )") + threeModes + "}",
       "unknown record field \"colour\""},
      {"wrong type", R"({"maps": ["A"]})", std::string(R"({"mapName": 7, "sceneToLoad": "S", )") + threeModes + "}",
       "expected a string"},
  };
  for (const Case& c : cases) {
    // A new directory for each row keeps one row's A.json from being found by the next, which
    // matters for the missing-file row.
    testing_support::TempDir dir;
    if (!c.index.empty()) dir.WriteFile("maps/index.json", c.index);
    if (!c.map.empty()) dir.WriteFile("maps/A.json", c.map);
    gameplay_test::LogRecorder log;
    platform::ContentLibrary content(dir.path());
    // A local store is loaded instead of the shared one, whose records other tests in the process
    // use.
    MapStore store;
    EXPECT_FALSE(store.Load(content)) << c.name;
    // After a failed load the store must offer no maps, so callers cannot pick up a half-read
    // record.
    EXPECT_TRUE(store.maps().empty()) << c.name;
    EXPECT_NE(store.error().find(c.expected), std::string::npos) << c.name << ": " << store.error();
  }
}

// These defaults decide what a record means when its content omits a field, so changing one alters
// every level that relies on it: a level without a kind is Normal, and a setup without a reward
// pays 200 coins.
TEST(LevelRecords, UnsetFieldsTakeTheirDefaults) {
  const game::LevelData level;
  EXPECT_TRUE(level.levelDescription.empty());
  EXPECT_TRUE(level.checkForPrev);
  EXPECT_EQ(level.levelType, game::LevelType::Normal);
  const game::GameManager::LevelManager setup;
  EXPECT_EQ(setup.coinReward, 200);
  EXPECT_EQ(setup.Reverse_Time, 0.0f);
}

}  // namespace
