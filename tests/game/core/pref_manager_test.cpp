// The progress store's cache rules and its keys.
#include <gtest/gtest.h>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "platform/prefs/prefs_store.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::PrefManager;

// GoogleTest builds a new fixture for each test, so each one starts with its own host. The store()
// accessor reaches the stored values beneath PrefManager, which lets a test tell what was written
// from what is merely cached.
class PrefManagerTest : public ::testing::Test {
 protected:
  gameplay_test::GameplayHost game;
  platform::PrefsStore& store() { return game.engine().prefs(); }
};

// The first load of an absent key caches its default: after asking with 5, asking with 7 still
// gives 5. Saving 9 replaces the cached value and writes the store, after which neither default
// matters.
TEST_F(PrefManagerTest, FirstDefaultSticksUntilTheKeyIsSaved) {
  EXPECT_EQ(PrefManager::LoadInt("Absent", 5), 5);
  EXPECT_EQ(PrefManager::LoadInt("Absent", 7), 5);
  EXPECT_FALSE(store().HasKey("Absent"));  // a load never writes
  PrefManager::SaveInt("Absent", 9);
  EXPECT_EQ(PrefManager::LoadInt("Absent", 5), 9);
  EXPECT_EQ(PrefManager::LoadInt("Absent", 7), 9);
  EXPECT_EQ(store().GetInt("Absent", 0), 9);

  // Floats and strings follow the same first-default rule.
  EXPECT_FLOAT_EQ(PrefManager::LoadFloat("F", 1.5f), 1.5f);
  EXPECT_FLOAT_EQ(PrefManager::LoadFloat("F", 2.5f), 1.5f);
  EXPECT_EQ(PrefManager::LoadString("S", "first"), "first");
  EXPECT_EQ(PrefManager::LoadString("S", "second"), "first");
}

// Values go straight into the store under a fresh key per row, so no cached answer interferes. The
// default passed is true, so a false result for 0, 2 or -1 must come from the stored number.
TEST_F(PrefManagerTest, OnlyAStoredOneReadsAsTrue) {
  struct Case {
    const char* key;
    int stored;
    bool expected;
  };
  const Case cases[] = {{"b1", 1, true}, {"b0", 0, false}, {"b2", 2, false}, {"bm1", -1, false}};
  for (const Case& c : cases) {
    store().SetInt(c.key, c.stored);
    EXPECT_EQ(PrefManager::LoadBool(c.key, true), c.expected) << c.key;
  }
  // An absent key answers the default and stays absent.
  EXPECT_TRUE(PrefManager::LoadBool("bAbsent", true));
  EXPECT_FALSE(store().HasKey("bAbsent"));
}

TEST_F(PrefManagerTest, BoolAndIntOfOneKeyAreSeparateCachesOverOneStoredInteger) {
  PrefManager::SaveBool("k", true);
  EXPECT_EQ(store().GetInt("k", -1), 1);
  // This load fills the int cache with 1, which the later save of false does not refresh.
  EXPECT_EQ(PrefManager::LoadInt("k", 0), 1);
  PrefManager::SaveBool("k", false);
  EXPECT_EQ(store().GetInt("k", -1), 0);
  EXPECT_EQ(PrefManager::LoadInt("k", 0), 1);  // the int cache kept its first load
  EXPECT_FALSE(PrefManager::LoadBool("k", true));
}

// Even a default counts as cached: the first load remembers 3, so the 4 written behind
// PrefManager's back goes unnoticed. Code that changes a key already loaded has to go through
// PrefManager's save calls.
TEST_F(PrefManagerTest, AStoreWriteAfterCachingIsNotSeen) {
  EXPECT_EQ(PrefManager::LoadInt("direct", 3), 3);
  store().SetInt("direct", 4);
  EXPECT_EQ(PrefManager::LoadInt("direct", 3), 3);
}

// Two hosts over one directory stand for two runs. The first is destroyed at the end of the inner
// block, before the second opens the same files, and the later loads pass defaults unlike the
// saved values, so a lost value shows.
TEST(PrefManagerPersistence, SavedValuesComeBackInTheNextRun) {
  testing_support::TempDir dir;
  {
    gameplay_test::GameplayHost game(platform::EngineConfig{dir.path()});
    PrefManager::SaveInt(game::pref_keys::kTotalCoins, 1200);
    PrefManager::SaveFloat(game::pref_keys::kLevelUpProgress, 40.0f);
    PrefManager::SaveBool(game::pref_keys::kNextBoat, true);
    PrefManager::SaveString("note", "hello");
  }
  gameplay_test::GameplayHost next(platform::EngineConfig{dir.path()});
  EXPECT_EQ(PrefManager::LoadInt(game::pref_keys::kTotalCoins, 0), 1200);
  EXPECT_FLOAT_EQ(PrefManager::LoadFloat(game::pref_keys::kLevelUpProgress, 0.0f), 40.0f);
  EXPECT_TRUE(PrefManager::LoadBool(game::pref_keys::kNextBoat, false));
  EXPECT_EQ(PrefManager::LoadString("note", ""), "hello");
}

// These strings name saved progress, so a changed spelling would leave existing players' values
// unread. Indices go in as given, without adding one: skin 3 of gun 2 is "gun2skin3".
TEST(PrefKeys, ComposedKeysJoinTheirPartsWithoutSeparators) {
  using namespace game::pref_keys;
  EXPECT_EQ(UnlockedLevelMap(0, 2), "UnlockedLevelMap0Mode2");
  EXPECT_EQ(UnlockedLevelMap(12, 1), "UnlockedLevelMap12Mode1");
  EXPECT_EQ(UnlockedMap(3), "UnlockedMap3");
  EXPECT_EQ(ModeAdsWatched("Jungle", 1), "JMode1AdsWatched");
  EXPECT_EQ(GunSkin(2, 3), "gun2skin3");
  EXPECT_EQ(WeaponSkinAdsWatched(0, 4), "Weapon0Skin4AdsWatched");
}

}  // namespace
