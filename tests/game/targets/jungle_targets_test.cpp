// The first map's levels are played with the animal templates: every target has hit zones with a head
// shot, the charging raptor's level has its whole arena and the pterosaur boss flies over its own level.
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/core/cutscene_handler.h"
#include "game/core/level_selection.h"
#include "game/core/map_store.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/targets/animation_event_caller.h"
#include "game/targets/carmove.h"
#include "game/targets/dino_triggers.h"
#include "game/targets/damage_manager.h"
#include "game/targets/enemy_death.h"
#include "game/bulletcam/shot_binding.h"
#include "game/bulletcam/register_bulletcam.h"
#include "game/targets/register_targets.h"
#include "platform/nav/register_nav.h"
#include "platform/scene/content_library.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::GameManager;
using LT = GameManager::LevelType;
using platform::SceneObject;

// Fixture that plays one level of the first map. The host is a member, so it exists before the
// constructor body registers component types and loads the scene with it.
struct Loaded {
  gameplay_test::GameplayHost game;
  // Load steps are checked with EXPECT because gtest's ASSERT macros return from the function and
  // cannot be used in a constructor. A failed load is therefore reported, and the test body still
  // runs.
  Loaded(int mode, int level) {
    game::RegisterTargetsComponents();
    game::RegisterBulletcamComponents();
    platform::RegisterNavComponents();
    std::vector<std::string> scenes;
    EXPECT_TRUE(game.engine().content().LoadSceneList(scenes, nullptr));
    game.scenes().SetSceneList(scenes);
    // As the menu stores it: a ride level also sets its ride flag and "LevelKills".
    game::StoreLevelSelection(0, mode, level, *game::MapStore::Shared().maps().at(0), nullptr);
    // The same scene serves each mode and level, so the selection must be stored before this load.
    // It is what makes one Loaded differ from another.
    EXPECT_TRUE(game.scenes().LoadSceneNow("Jungle")) << game.scenes().lastLoadError();
    game.Step(2);
    // A ride's targets appear when its intro ends: skip it.
    for (game::CutsceneHandler* h : game.scenes().FindObjectsOfType<game::CutsceneHandler>()) h->StopCutscene();
    game.Step(2);
  }
};

// Walks every level of the three modes and sorts each target into one of two kinds: a guard,
// recognised by its DamageManager, or a moving animal, which must have a carmove. Both need at
// least two hit zones, one of them the head.
TEST(JungleTargets, EveryTargetOfEveryLevelHasHitZonesAndAHeadShot) {
  std::vector<int> levelsPerMode;
  {
    // A host built just to read how many levels each mode has. Its own scope ends it before the
    // first Loaded creates another host.
    gameplay_test::GameplayHost probe;
    for (const auto& m : game::MapStore::Shared().maps().at(0)->modes)
      levelsPerMode.push_back(static_cast<int>(m.levelDescriptions.size()));
  }
  // The loop indexes levelsPerMode with 0, 1 and 2, so map 0 must have at least three modes.
  for (int mode = 0; mode < 3; ++mode)
    for (int level = 0; level < levelsPerMode[static_cast<size_t>(mode)]; ++level) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
      Loaded scene(mode, level);
      std::vector<SceneObject*> targets = scene.game.scenes().FindGameObjectsWithTag("Animals");
      // An empty list would let the loop below pass without checking a target. As a fatal check it
      // also ends the whole test, so later levels are not visited after it fails.
      ASSERT_FALSE(targets.empty());
      for (SceneObject* t : targets) {
        SCOPED_TRACE(t->name());
        if (game::DamageManager* guard = t->GetComponentInChildren<game::DamageManager>()) {
          // A guard: its zones are wired to its hit points, and one of them is its head.
          bool head = false;
          int zones = 0;
          for (game::ShotBinding* z : t->GetComponentsInChildren<game::ShotBinding>()) {
            ++zones;
            head = head || z->gameObject().name() == "Headcollider";
            EXPECT_EQ(z->gameObject().tag(), "Animal");
            // Fatal, because the next two lines index onShot[0]. Exactly one binding also means
            // that one shot cannot apply its damage twice through the same zone.
            ASSERT_EQ(z->onShot.size(), 1u);
            EXPECT_EQ(z->onShot[0].target.Get(), &guard->gameObject());
            EXPECT_EQ(z->onShot[0].operation, "ApplyDamage");
          }
          EXPECT_GE(zones, 2);
          EXPECT_TRUE(head);
          continue;
        }
        game::carmove* mover = t->GetComponentInChildren<game::carmove>();
        ASSERT_NE(mover, nullptr);
        bool head = false;
        int zones = 0;
        for (game::EnemyDeath* z : t->GetComponentsInChildren<game::EnemyDeath>()) {
          ++zones;
          head = head || z->headshot;
          EXPECT_EQ(z->tag(), "Animal");
          // A zone must resolve to the mover found on this same target, so that a hit acts on the
          // animal that was shot and not on another one in the level.
          EXPECT_EQ(z->Mover(), mover);
        }
        EXPECT_GE(zones, 2);
        EXPECT_TRUE(head);
      }
    }
}

// Mode 0, level 0 must come up as a boss fight with the area checker, the waypoint trigger and the
// path present, and with the hit checker less than 2 units from the player.
TEST(JungleTargets, TheRaptorLevelHasItsArenaAroundThePlayer) {
  Loaded scene(0, 0);
  GameManager* gm = GameManager::instance.Get();
  ASSERT_EQ(gm->levelModes, LT::BossFightMode);
  platform::SceneManager& s = scene.game.scenes();
  auto* area = s.FindObjectOfType<game::ZideInPlayerAreaChecker>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->eD);
  EXPECT_TRUE(area->zidePos);
  EXPECT_NE(s.FindObjectOfType<game::WaypointTriggerChecker>(), nullptr);
  EXPECT_NE(s.FindWithTag("path"), nullptr);
  SceneObject* checker = s.Find("PlayerHitChecker");
  ASSERT_NE(checker, nullptr);
  EXPECT_LT((checker->transform().position() - gm->player->transform().position()).Length(), 2.0f);
  // The event caller is checked after a further 0.6 s of play, not straight after the load.
  scene.game.StepSeconds(0.6f);
  EXPECT_TRUE(gm->animEventCaller);
}

TEST(JungleTargets, ThePterosaurBossFliesOverItsOwnLevel) {
  Loaded scene(0, 2);
  GameManager* gm = GameManager::instance.Get();
  ASSERT_EQ(gm->levelModes, LT::BossFightMode);
  SceneObject* boss = scene.game.scenes().Find("PteroAnims");
  ASSERT_NE(boss, nullptr);
  EXPECT_GT(boss->transform().position().y, 10.0f);
  // Other animals need one head zone among several. Here each zone found must be a head shot and
  // must add score.
  for (game::EnemyDeath* z : boss->GetComponentsInChildren<game::EnemyDeath>()) {
    EXPECT_TRUE(z->headshot) << z->name();
    EXPECT_TRUE(z->scoreadd) << z->name();
  }
}

}  // namespace
