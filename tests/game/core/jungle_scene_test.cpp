// The first map's gameplay scene: every level of every mode sets up from the real content. And of every
// map's scene: the long-shot banner of a body kill reads a distance a shot there could have.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/level_selection.h"
#include "game/core/map_store.h"
#include "game/targets/animal_move.h"
#include "game/targets/animation_event_caller.h"
#include "game/targets/carmove.h"
#include "platform/anim/animator.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/hud/ui_controller.h"
#include "platform/ui/graphic.h"
#include "platform/scene/content_library.h"
#include "platform/scene/load_context.h"
#include "platform/scene/type_registry.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::GameManager;
using LT = GameManager::LevelType;

// A running copy of the first map's scene with the given mode and level chosen. The constructor
// steps one frame, so a test can look at the finished set-up right away.
struct Loaded {
  gameplay_test::GameplayHost game;
  // The selection must be stored before the scene loads, because the level controller reads it
  // during set-up. Failures are reported with EXPECT since gtest's ASSERT macros cannot be used in
  // a constructor; tests therefore still check what they use.
  Loaded(int mode, int level) {
    std::vector<std::string> scenes;
    EXPECT_TRUE(game.engine().content().LoadSceneList(scenes, nullptr));
    game.scenes().SetSceneList(scenes);
    // As the menu stores it: a ride level also sets its ride flag and "LevelKills".
    game::StoreLevelSelection(0, mode, level, *game::MapStore::Shared().maps().at(0), nullptr);
    EXPECT_TRUE(game.scenes().LoadSceneNow("Jungle")) << game.scenes().lastLoadError();
    game.Step();
  }
};

// Names of the component's reference fields that are unset.
std::vector<std::string> UnsetReferences(const platform::Component& c) {
  std::vector<std::string> unset;
  // The lookup goes through the type registry, so the component's class has to be registered;
  // GameplayHost does that before its engine is made.
  const platform::ComponentType* type = platform::TypeRegistry::Global().TypeOf(c);
  platform::SaveContext ctx;
  // A field counts as a reference when its type name contains "Ref", and as unset when it saves as
  // JSON null. Nothing is written to the component.
  for (const platform::FieldInfo& f : type->fields)
    if (f.typeName.find("Ref") != std::string::npos && f.save(c, ctx).is_null()) unset.push_back(f.name);
  return unset;
}

TEST(JungleScene, EveryLevelOfTheMapSetsUp) {
  std::vector<int> levelsPerMode;
  {
    // A short-lived engine used just to count the levels. The numbers are copied out, and it is
    // gone before the loop creates an engine per level.
    gameplay_test::GameplayHost probe;
    const game::MapScripableObject* map = game::MapStore::Shared().maps().at(0);
    for (const auto& m : map->modes) levelsPerMode.push_back(static_cast<int>(m.levelDescriptions.size()));
  }
  std::vector<LT> seen;
  for (int mode = 0; mode < 3; ++mode)
    for (int level = 0; level < levelsPerMode[static_cast<size_t>(mode)]; ++level) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
      // Declared before the scene, so it hears messages from loading and is still there while the
      // scene is torn down.
      gameplay_test::LogRecorder log;
      Loaded scene(mode, level);
      GameManager* gm = GameManager::instance.Get();
      ASSERT_NE(gm, nullptr);
      ASSERT_TRUE(gm->levelReady());
      EXPECT_GT(gm->EnemiesLeft, 0);
      EXPECT_TRUE(gm->Envs[0]->activeInHierarchy());
      EXPECT_TRUE(gm->currentPlayerPos);
      seen.push_back(gm->levelModes);
      // Warnings are let through; a line logged as an error fails the level named in the trace.
      for (const auto& l : log.lines) EXPECT_NE(l.first, platform::LogLevel::Error) << l.second;
    }
  // Guards the loop itself: if the content lost its last level of some type, the checks above
  // would still pass without having tried that type.
  for (LT t : {LT::JungleMode, LT::SurvivalMode, LT::ChallangeMode, LT::TimeAttackMode, LT::BossFightMode, LT::SneakMode,
               LT::HelicopterMode, LT::BoatMode, LT::JeepMode})
    EXPECT_NE(std::find(seen.begin(), seen.end(), t), seen.end()) << static_cast<int>(t);
}

TEST(JungleScene, TheHudHasEveryObjectItsControllerReferences) {
  Loaded scene(2, 0);
  game::UIController* hud = game::UIController::instance.Get();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(UnsetReferences(*hud).empty()) << ::testing::PrintToString(UnsetReferences(*hud));
  // The level controller leaves only the ride vehicles and the result banners unset in this scene.
  const std::vector<std::string> allowed = {"helicopter", "boat", "jeep", "heliPlayerPos", "boatPlayerPos",
                                            "jeepPlayerPos", "heliCutscene", "boatCutscene", "jeepCutscene",
                                            "victoryObj", "victoryStarObj"};
  GameManager& gm = *GameManager::instance;
  {  // the check sees references
    // Clears a reference on purpose and expects it to be reported, since a helper that found
    // nothing would make the checks in this test pass for no reason. The old value is put back
    // before the real reading.
    const auto heli = gm.helicopter;
    gm.helicopter = nullptr;
    const std::vector<std::string> without = UnsetReferences(gm);
    EXPECT_NE(std::find(without.begin(), without.end(), "helicopter"), without.end());
    gm.helicopter = heli;
  }
  const std::vector<std::string> unset = UnsetReferences(gm);
  for (const std::string& f : unset)
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), f), allowed.end()) << f;
}

TEST(JungleScene, TheChallengeLevelSpawnsAlongTheTrailAndTheBossLevelLinksItsAttacker) {
  {
    // The inner block ends this engine before the boss level loads, so GameManager::instance then
    // refers to the new scene's controller.
    Loaded challenge(1, 0);
    ASSERT_EQ(GameManager::instance->levelModes, LT::ChallangeMode);
    EXPECT_EQ(challenge.game.scenes().FindObjectsOfType<game::carmove>().size(), 4u);  // 3 along the path + 1
  }
  Loaded boss(0, 0);
  ASSERT_EQ(GameManager::instance->levelModes, LT::BossFightMode);
  // The controller links its attacker 0.5 s after the start, so the check has to wait a little
  // longer than that.
  boss.game.StepSeconds(0.6f);
  EXPECT_TRUE(GameManager::instance->animEventCaller);
}

}  // namespace

namespace {
TEST(GameplayScenes, TheLongShotBannerReadsADistanceOfTheMapsHuntingGround) {
  // Pairs a map's index in the store with the name of its scene; the two must agree, or the stored
  // selection would belong to another map than the one loaded.
  const struct {
    int map;
    const char* scene;
  } scenes[] = {{0, "Jungle"}, {1, "Snow"}, {2, "Canyon"}};
  for (const auto& s : scenes) {
    SCOPED_TRACE(s.scene);
    gameplay_test::GameplayHost game;
    std::vector<std::string> list;
    ASSERT_TRUE(game.engine().content().LoadSceneList(list, nullptr));
    game.scenes().SetSceneList(list);
    game::StoreLevelSelection(s.map, 2, 0, *game::MapStore::Shared().maps().at(static_cast<size_t>(s.map)), nullptr);
    ASSERT_TRUE(game.scenes().LoadSceneNow(s.scene)) << game.scenes().lastLoadError();
    game.Step();
    game::UIController* hud = game::UIController::instance.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->achievmentHitText.Get(), nullptr);
    // Several kills in a row also show that the banner gives a proper reading when it is used
    // again in the same scene.
    for (int kill = 0; kill < 5; ++kill) {
      hud->showAchievementText();  // as a body kill does
      game.StepSeconds(1.5f);      // the count runs its second
      const std::string& text = hud->achievmentHitText->text;
      ASSERT_NE(text.find("METERS"), std::string::npos) << text;
      // The last number in the text (the markup's colours come before it as letters and #).
      const size_t end = text.find_last_of("0123456789");
      ASSERT_NE(end, std::string::npos) << text;
      // Walks back from the last digit to the first of the same number. For a text ending in "85
      // METERS", end is at the 5 and begin stops at the 8.
      size_t begin = end;
      while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
      // Both positions are inclusive, hence the + 1: "85" gives a length of 2. At least one digit
      // is certain here, so stoi has something to read.
      const int metres = std::stoi(text.substr(begin, end - begin + 1));
      EXPECT_GE(metres, 10) << text;
      EXPECT_LE(metres, 200) << text;
    }
  }
}
}  // namespace
