// The game's process-wide state: the names the rules use read and write the one store, and one reset
// brings back a fresh start of the game (the map records stay, their run-time flags cleared).
#include "game/core/process_state.h"

#include <gtest/gtest.h>

#include "game/bulletcam/as_action_camera.h"
#include "game/core/game_manager.h"
#include "game/core/map_store.h"
#include "game/core/pref_manager.h"
#include "game/hud/ui_controller.h"
#include "game/targets/landing.h"
#include "game/targets/object_collision.h"
#include "game/services/logo_intro.h"
#include "game/weapon/weaponselection.h"
#include "tests/support/test_host.h"

namespace {

TEST(ProcessState, OneResetBringsBackAFreshStartOfTheGameAndKeepsTheMapRecords) {
  testing_support::TestHost host;
  game::MapStore& store = game::MapStore::Shared();
  ASSERT_TRUE(store.ok()) << store.error();
  ASSERT_FALSE(store.maps().empty());
  game::LevelData& level = store.maps()[0]->modes[0].levelDescriptions[0];
  const game::MapScripableObject* record = store.maps()[0];

  game::weaponselection::gunumber = 3;
  game::weaponselection::skinnumber = 2;
  game::UIController::isPause = true;
  game::UIController::gamestart = true;
  game::AS_ActionCamera::initialFixedTimeStep = 0.02f;
  game::ObjectCollision::failedtrue = true;
  game::LandBox::levelcompletecall = true;
  game::LogoIntro::GameStart = false;
  game::PrefManager::intPrefs()["CurrentMap"] = 4;
  level.completed = true;
  EXPECT_EQ(game::TheProcessState().gunumber, 3);  // the names are the store

  game::ResetProcessState();
  EXPECT_EQ(game::weaponselection::gunumber, 1);
  EXPECT_EQ(game::weaponselection::skinnumber, 1);
  EXPECT_FALSE(game::UIController::isPause);
  EXPECT_FALSE(game::UIController::gamestart);
  EXPECT_FLOAT_EQ(game::AS_ActionCamera::initialFixedTimeStep, 1.0f);
  EXPECT_FALSE(game::ObjectCollision::failedtrue);
  EXPECT_FALSE(game::LandBox::levelcompletecall);
  EXPECT_TRUE(game::LogoIntro::GameStart);
  EXPECT_TRUE(game::PrefManager::intPrefs().empty());
  EXPECT_EQ(game::GameManager::instance.Get(), nullptr);
  EXPECT_EQ(game::MapStore::Shared().maps()[0], record);  // the same records, still shared
  EXPECT_FALSE(level.completed);
}

}  // namespace
