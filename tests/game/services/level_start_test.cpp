// Starting a level from the command line: refusal of bad selections, and the level's start in a real run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/core/constants.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/services/fb_analytics.h"
#include "game/services/level_start.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/content_library.h"
#include "tests/game/core/gameplay_host.h"

namespace {

// Runs the command-line level start on the game's own scene list with an empty temporary data
// folder for each test. The fixture loads that list into the scene manager first, since the start
// has to find the level's scene in it. One test feeds in bad selections and checks that nothing
// was touched; the other starts a level, steps two frames, then checks the stored selection, the
// game manager and the event written to disk.
class LevelStart : public ::testing::Test {
 protected:
  LevelStart() : game(platform::EngineConfig{dir.path()}) {
    std::vector<std::string> scenes;
    EXPECT_TRUE(game.engine().content().LoadSceneList(scenes, nullptr));
    game.scenes().SetSceneList(scenes);
  }
  // Declared before game, because the constructor hands its path to the engine; the folder also
  // outlives the engine that writes into it.
  testing_support::TempDir dir;
  gameplay_test::GameplayHost game;
};

TEST_F(LevelStart, ASelectionOutsideTheContentIsRefusedWithAClearMessageAndNothingWritten) {
  struct Case {
    const char* selection;
    const char* expected;
  };
  // The first three rows fail on their form, including the fraction in 1.5, and get the format
  // message. The others are well formed but out of range, and the message names the first part
  // that does not fit. Numbers start at 0, so mode 3 would be a fourth mode.
  const Case cases[] = {
      {"0,2", "MAP,MODE,LEVEL"},
      {"a,b,c", "MAP,MODE,LEVEL"},
      {"0,2,1.5", "MAP,MODE,LEVEL"},
      {"9,0,0", "there is no map 9"},
      {"-1,0,0", "there is no map -1"},
      {"0,3,0", "has no mode 3"},
      {"0,2,99", "has no level 99"},
      {"0,1,-1", "has no level -1"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(game::StartLevelFromCommandLine(c.selection, error)) << c.selection;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.selection << ": " << error;
  }
  // The checks have to come before any write: after eight refusals the store is still empty and no
  // facade was made.
  EXPECT_EQ(game.engine().prefs().Size(), 0u);
  EXPECT_EQ(game::FbAnalytics::Instance(), nullptr);
}

TEST_F(LevelStart, TheLevelStartsAsFromTheMenuAndLogsItsStart) {
  std::string error;
  ASSERT_TRUE(game::StartLevelFromCommandLine("0,2,1", error)) << error;
  ASSERT_NE(game::Constants::Instance(), nullptr);
  ASSERT_NE(game::FbAnalytics::Instance(), nullptr);
  EXPECT_TRUE(game::FbAnalytics::Instance()->ready());  // waited for before the level
  EXPECT_EQ(game.scenes().activeScene().name(), "Jungle");  // loaded before the first frame
  game.Step(2);

  const platform::PrefsStore& prefs = game.engine().prefs();
  // The fallback of -1 makes a missing key fail here; with 0 it would pass for map 0.
  EXPECT_EQ(prefs.GetInt(game::pref_keys::kCurrentMap, -1), 0);
  EXPECT_EQ(prefs.GetInt(game::pref_keys::kCurrentMode, -1), 2);
  EXPECT_EQ(prefs.GetInt(game::pref_keys::kCurrentLevel, -1), 1);
  for (const char* flag : {game::pref_keys::kNextHeli, game::pref_keys::kNextBoat, game::pref_keys::kNextJeep})
    EXPECT_EQ(prefs.GetInt(flag, -1), 0) << flag;
  EXPECT_FALSE(prefs.HasKey(game::pref_keys::kLevelKills));  // a normal level leaves it alone

  ASSERT_NE(game::GameManager::instance, nullptr);
  EXPECT_TRUE(game::GameManager::instance->levelReady());
  EXPECT_EQ(game::GameManager::instance->levelModes, game::GameManager::LevelType::SurvivalMode);

  std::ifstream in(dir.path() + "/analytics.jsonl");
  std::stringstream text;
  text << in.rdbuf();
  // The event name counts from one: mode 2 and level 1 of the selection become Mode3 and Level2.
  EXPECT_NE(text.str().find("\"event\":\"LevelStartJungleMode3Level2\""), std::string::npos) << text.str();
}

}  // namespace
