// The win flow after the victory banner: the level-up bar and its coins, the mode-unlocked panel, the
// hand-over to the first-win reward or the coin panel, the won level's marks; and the loss panel's wait.
#include <gtest/gtest.h>

#include "game/core/completecall.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "tests/game/core/results_rig.h"

namespace {
using game::PrefManager;
using platform::SceneObject;
using gameplay_test::ResultsRig;
namespace keys = game::pref_keys;

TEST(LevelUpBar, FillsByOneWinsShareAndRaisesThePlayerLevelAtAHundred) {
  struct Case {
    float progress;
    int levelDelay;
    float bar;       // where the bar ends (a full bar at most)
    bool levelUp;
    float stored;    // "LevelUpProgress" afterwards
  };
  const Case cases[] = {{80, 5, 1.0f, true, 0}, {60, 5, 0.8f, false, 80}, {66, 3, 0.99f, false, 99}, {99, 3, 1.0f, true, 0}};
  for (const Case& c : cases) {
    ResultsRig rig;
    PrefManager::SaveFloat(keys::kLevelUpProgress, c.progress);
    PrefManager::SaveInt(keys::kPlayerLevel, 4);
    PrefManager::SaveInt(keys::kTotalCoins, 50);
    game::GameManager* gm = rig.Start(2, 1);
    gm->levelDelay = c.levelDelay;
    gm->StartRoutine("LevelComplete", 0.0f);
    rig.game.StepSeconds(2.1f);
    EXPECT_EQ(rig.playerLevelText->text, "4");
    EXPECT_NEAR(rig.bar->value(), c.progress / 100.0f, 1e-4f);  // the bar starts where the player stands
    rig.hud->EnableLevelUp();
    rig.game.StepSeconds(1.2f);
    EXPECT_TRUE(rig.hud->levelUpPanel->activeSelf());
    EXPECT_TRUE(rig.hud->bgPanel->activeSelf());
    rig.game.StepSeconds(1.6f);  // the panel's 0.5 s and the bar's 1 s
    EXPECT_NEAR(rig.bar->value(), c.bar, 1e-3f) << c.progress << " / " << c.levelDelay;
    EXPECT_FLOAT_EQ(PrefManager::LoadFloat(keys::kLevelUpProgress, -1), c.stored) << c.progress;
    EXPECT_EQ(PrefManager::LoadInt(keys::kPlayerLevel, 0), c.levelUp ? 5 : 4) << c.progress;
    EXPECT_EQ(rig.Coins(), c.levelUp ? 1050 : 50) << c.progress;
    EXPECT_EQ(rig.hud->levelUpReward->activeSelf(), c.levelUp);
    if (c.levelUp) {
      EXPECT_EQ(rig.playerLevelText->text, "5");
    }
  }
}

TEST(LevelUpBar, FillsWhileTheGameIsPaused) {
  ResultsRig rig;
  PrefManager::SaveFloat(keys::kLevelUpProgress, 40);
  rig.Start(2, 1);
  platform::Engine::Current().clock().SetTimeScale(0.0f);
  rig.hud->EnableLevelUp();
  rig.game.StepSeconds(2.8f);
  EXPECT_NEAR(rig.bar->value(), 0.6f, 1e-3f);
  EXPECT_FLOAT_EQ(PrefManager::LoadFloat(keys::kLevelUpProgress, -1), 60.0f);
}

TEST(ModeUnlockedPanel, ShowsAfterLevelsFiveAndTenOfTheThirdModeOnly) {
  struct Case {
    int mode, level;
    bool panel;
  };
  for (const Case c : {Case{2, 4, true}, Case{2, 9, true}, Case{0, 4, false}, Case{1, 9, false}, Case{2, 3, false}}) {
    ResultsRig rig;
    game::GameManager* gm = rig.Start(c.mode, c.level);
    gm->CheckLevelup();
    rig.game.StepSeconds(1.6f);  // 1 s, then 0.5 s, of real time
    EXPECT_EQ(rig.hud->modeUnlockedPanel->activeSelf(), c.panel) << c.mode << "," << c.level;
    EXPECT_EQ(rig.hud->safariUnlock->activeSelf(), c.panel && c.level == 4);
    EXPECT_EQ(rig.hud->trophyUnlock->activeSelf(), c.panel && c.level == 9);
    // Then the hand-over: 1 s of scaled time more when the panel showed, and 1.5 s to the result panel.
    rig.game.StepSeconds(c.panel ? 2.7f : 1.0f);
    EXPECT_TRUE(ResultsRig::Shown(rig.hud->coinsPanel) || ResultsRig::Shown(rig.hud->gunUnlockedPanel));
  }
}

TEST(HandOver, TheFirstWinOfAModesFirstLevelGivesASkinAndLaterWinsCoins) {
  struct Case {
    int level;
    bool firstLevelWon;
    bool reward;  // the rifle-skin reward, else the coin panel
  };
  for (const Case c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
    ResultsRig rig;
    rig.map.modes[1].levelDescriptions[0].completed = c.firstLevelWon;
    game::GameManager* gm = rig.Start(1, c.level);
    gm->StartRoutine(gm->VictoryFalse());
    rig.game.StepSeconds(1.6f);
    EXPECT_EQ(rig.hud->gunUnlockedPanel->activeSelf(), c.reward) << c.level << " " << c.firstLevelWon;
    EXPECT_EQ(rig.hud->coinsPanel->activeSelf(), !c.reward) << c.level << " " << c.firstLevelWon;
    EXPECT_FALSE(rig.victory->activeSelf());
    rig.game.StepSeconds(0.2f);
    EXPECT_TRUE(rig.map.modes[1].levelDescriptions[static_cast<size_t>(c.level)].completed);
  }
}

TEST(HandOver, AWinOpensTheNextLevelForGoodAndNeverLowersTheMark) {
  struct Case {
    int level;
    int before;  // the stored mark; -2: none stored
    int after;
  };
  // Three levels in the mode: the mark means "levels below it are open".
  for (const Case c : {Case{0, -2, 2}, Case{1, 2, 3}, Case{2, 3, 3}, Case{0, 3, 3}, Case{1, -1, 3}}) {
    ResultsRig rig;
    for (auto& m : rig.map.modes) m.levelDescriptions.resize(3);
    if (c.before != -2) PrefManager::SaveInt(keys::UnlockedLevelMap(0, 2), c.before);
    game::GameManager* gm = rig.Start(2, c.level);
    gm->StartRoutine(gm->VictoryFalse());
    rig.game.StepSeconds(1.8f);
    EXPECT_EQ(rig.game.engine().prefs().GetInt(keys::UnlockedLevelMap(0, 2), -2), c.after) << c.level << " from " << c.before;
  }
}

TEST(HandOver, RunsOnceThoughTheBannerAndTheLevelUpBothAskForIt) {
  ResultsRig rig;
  game::GameManager* gm = rig.Start(2, 1);
  rig.hud->DisableVictory();
  gm->CheckLevelup();
  rig.game.StepSeconds(2.0f);
  ASSERT_TRUE(rig.hud->coinsPanel->activeSelf());
  rig.hud->ShowLevelComplete();
  EXPECT_EQ(rig.Coins(), 200);
  rig.game.StepSeconds(2.0f);
  EXPECT_EQ(rig.Coins(), 200);
  EXPECT_TRUE(rig.hud->LevelCompleteP->activeSelf());
}

TEST(CompleteCall, EndsTheLevelEachTimeItIsShownAfterItsTimer) {
  ResultsRig rig;
  rig.Start(2, 1);
  SceneObject* hint = rig.Make("ui");
  SceneObject* trigger = rig.Make("destination", nullptr, false);
  auto* call = trigger->AddComponent<game::completecall>();
  call->ui = hint;
  call->timer = 2;
  trigger->SetActive(true);
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(rig.gun->Active);  // the win is decided: no more shots
  rig.game.StepSeconds(1.9f);
  EXPECT_FALSE(rig.victory->activeSelf());
  rig.game.StepSeconds(0.2f);
  EXPECT_TRUE(rig.victory->activeSelf());
}

TEST(LossPanel, WaitsItsDelayInScaledTime) {
  ResultsRig rig;
  game::GameManager* gm = rig.Start(2, 1);
  platform::Engine::Current().clock().SetTimeScale(0.5f);
  gm->StartRoutine("LevelFailed", 2.0f);
  rig.game.StepSeconds(3.9f);  // 1.95 s of scaled time
  EXPECT_FALSE(rig.hud->LevelFailedP->activeSelf());
  rig.game.StepSeconds(0.2f);
  EXPECT_TRUE(rig.hud->LevelFailedP->activeSelf());
  EXPECT_EQ(rig.ads.interstitials, 1);
  EXPECT_FLOAT_EQ(platform::Engine::Current().clock().timeScale(), 0.0f);
  EXPECT_EQ(rig.EventsNamed("LevelFailedTestMapMode3Level2"), 1);
}

}  // namespace
