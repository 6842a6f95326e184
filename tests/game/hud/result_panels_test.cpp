// The result panels: coins credited once whatever the rewarded advertisement does, the coin countdown's
// own request, the rifle-skin reward's choice, the next level's choice and what it stores, and no
// interstitial after a paid reward.
#include <gtest/gtest.h>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/hud/ui_controller.h"
#include "game/weapon/weaponselection.h"
#include "platform/engine/engine.h"
#include "tests/game/core/results_rig.h"

namespace {
using game::PrefManager;
using game::UIController;
using gameplay_test::FakeAds;
using gameplay_test::ResultsRig;
namespace keys = game::pref_keys;

// A won level (mode 2, level 1: no skin reward) showing its coin panel.
struct CoinPanel : ResultsRig {
  CoinPanel() {
    Start(2, 1);
    hud->ShowCoinsAddedPanel();
    game.Step();
  }
};

TEST(CoinPanel, CreditsTheLevelsCoinsOnceForEachRewardedOutcome) {
  enum class Tap { Watch5, Watch2ThenClaim, Claim };
  struct Case {
    const char* what;
    Tap tap;
    FakeAds::Answer answer;
    int coins;
    bool video;  // the reward was paid
  };
  const Case cases[] = {
      {"x5 paid", Tap::Watch5, FakeAds::Answer::Fill, 1000, true},
      {"x5 with nothing to show", Tap::Watch5, FakeAds::Answer::NoFill, 200, false},
      {"x5 closed early", Tap::Watch5, FakeAds::Answer::CloseEarly, 200, false},
      {"x2 paid, then claimed", Tap::Watch2ThenClaim, FakeAds::Answer::Fill, 400, true},
      {"x2 with nothing to show, then claimed", Tap::Watch2ThenClaim, FakeAds::Answer::NoFill, 200, false},
      {"claimed without an advertisement", Tap::Claim, FakeAds::Answer::Fill, 200, false},
  };
  for (const Case& c : cases) {
    CoinPanel rig;
    rig.ads.answer = c.answer;
    // The button tapped twice: the second tap, the offer under way or paid, asks for nothing more.
    for (int tap = 0; tap < 2; ++tap) {
      switch (c.tap) {
        case Tap::Watch5: rig.hud->WatchCoinAd(); break;
        case Tap::Watch2ThenClaim: rig.hud->WatchCoinAd2X(); break;
        case Tap::Claim: rig.hud->ShowLevelComplete(); break;
      }
    }
    if (c.answer == FakeAds::Answer::CloseEarly) {
      rig.game.StepSeconds(1.0f);
      rig.ads.heldFail();
    }
    rig.game.StepSeconds(2.2f);  // the reward's 2 s of real time, at time scale 0
    if (c.tap == Tap::Watch2ThenClaim) {
      EXPECT_FALSE(rig.hud->LevelCompleteP->activeSelf()) << c.what;  // the x2 reward stays on the panel
      rig.hud->ShowLevelComplete();
    }
    rig.hud->ShowLevelComplete();  // however often the panel is asked for, the coins go in once
    rig.game.StepSeconds(0.5f);
    EXPECT_EQ(rig.Coins(), c.coins) << c.what;
    // A failed x2 may be tried again; anything else asks once.
    const int asked = c.tap == Tap::Claim ? 0 : c.tap == Tap::Watch2ThenClaim && c.answer == FakeAds::Answer::NoFill ? 2 : 1;
    EXPECT_EQ(rig.ads.rewardedRequests, asked) << c.what;
    EXPECT_TRUE(rig.hud->LevelCompleteP->activeSelf()) << c.what;
    EXPECT_FALSE(rig.hud->coinsPanel->activeSelf()) << c.what;
    EXPECT_EQ(rig.hud->recievedCoin, c.video) << c.what;
    EXPECT_EQ(rig.EventsNamed("EnoughTestMapL2"), c.video ? 0 : 1) << c.what;
    EXPECT_EQ(rig.EventsNamed("LCBTestMapL2Video"), c.video && c.tap == Tap::Watch5 ? 1 : 0) << c.what;
    EXPECT_EQ(rig.EventsNamed("LCATestMapL2Video"), c.video && c.tap == Tap::Watch2ThenClaim ? 1 : 0) << c.what;
  }
}

TEST(CoinPanel, TheCountdownAsksForTheAdvertisementItselfAfterFiveSeconds) {
  CoinPanel rig;
  rig.ads.answer = FakeAds::Answer::NoFill;
  ASSERT_FLOAT_EQ(platform::Engine::Current().clock().timeScale(), 0.0f);  // the panel pauses the game
  rig.hud->StartCoinTimer();
  rig.game.StepSeconds(4.9f);
  EXPECT_EQ(rig.ads.rewardedRequests, 0);
  EXPECT_EQ(rig.hud->rIADTimerText->text, "1");
  rig.game.StepSeconds(0.2f);
  EXPECT_EQ(rig.ads.rewardedRequests, 1);
  EXPECT_TRUE(rig.hud->LevelCompleteP->activeSelf());
  EXPECT_EQ(rig.Coins(), 200);
}

TEST(CoinPanel, TheChestCountsTheCoinsUpWhileTheGameIsPaused) {
  CoinPanel rig;
  rig.game.StepSeconds(4.2f);  // the chest drops, shakes, opens
  EXPECT_TRUE(rig.hud->treasureChest->activeSelf());
  EXPECT_TRUE(rig.hud->coinParticle->activeSelf());
  rig.game.StepSeconds(0.8f);
  EXPECT_EQ(rig.coinText->text, "200");
}

TEST(SkinReward, GivesTheFirstSkinOfTheSelectedRifleNotYetOwned) {
  struct Case {
    std::vector<int> owned;
    int skin;
  };
  const Case cases[] = {{{}, 2}, {{2}, 3}, {{2, 3}, 4}, {{3}, 2}, {{2, 3, 4}, 4}};
  for (const Case& c : cases) {
    ResultsRig rig;
    for (int s : c.owned) PrefManager::SaveBool(keys::GunSkin(3, s), true);
    PrefManager::SaveBool(keys::GunSkin(1, 2), true);  // another rifle's skins do not count
    EXPECT_EQ(UIController::RewardSkin(3), c.skin);
    rig.Start(0, 0);
    const int before = game::weaponselection::gunumber;
    game::weaponselection::gunumber = 3;
    rig.hud->ShowUnlockedGun();
    EXPECT_TRUE(rig.hud->gunUnlockedPanel->activeSelf());
    rig.hud->ClaimUnlockedGun();
    game::weaponselection::gunumber = before;
    EXPECT_TRUE(PrefManager::LoadBool(keys::GunSkin(3, c.skin), false)) << c.skin;
    EXPECT_FALSE(rig.hud->gunUnlockedPanel->activeSelf());
    EXPECT_TRUE(rig.hud->LevelCompleteP->activeSelf());
    EXPECT_EQ(rig.Coins(), 200);
  }
}

TEST(NextLevel, FollowsTheModesInTurnAfterTheirLastLevel) {
  struct Case {
    int mode, level;
    int nextMode, nextLevel;
  };
  const std::vector<int> levelsPerMode = {3, 2, 4};
  for (const Case c : {Case{0, 0, 0, 1}, Case{0, 2, 1, 0}, Case{1, 1, 2, 0}, Case{2, 3, 0, 0}, Case{2, 2, 2, 3}}) {
    const UIController::NextLevel n = UIController::NextLevelAfter(c.mode, c.level, levelsPerMode);
    EXPECT_EQ(n.mode, c.nextMode) << c.mode << "," << c.level;
    EXPECT_EQ(n.level, c.nextLevel) << c.mode << "," << c.level;
  }
}

TEST(NextLevel, StoresTheSelectionAndTheRideFlagsOfTheLevelAfter) {
  struct Case {
    game::LevelType type;
    const char* flag;  // the ride flag set, or none
  };
  for (const Case c : {Case{game::LevelType::Jeep, keys::kNextJeep}, Case{game::LevelType::Boat, keys::kNextBoat},
                       Case{game::LevelType::Heli, keys::kNextHeli}, Case{game::LevelType::Normal, nullptr}}) {
    ResultsRig rig;
    for (auto& m : rig.map.modes) m.levelDescriptions.resize(3);
    rig.map.modes[0].levelDescriptions[0].levelType = c.type;  // the level after the last of mode 2
    rig.Start(2, 2);
    rig.levels->zideSeriesLevels[0].targetKills = 7;
    PrefManager::SaveBool(keys::kNextBoat, true);  // left over from an earlier level
    rig.hud->LoadNextLevel();
    EXPECT_TRUE(rig.hud->loadingPanel->activeSelf());  // level index 2: the even one
    rig.game.StepSeconds(2.1f);
    // The scene list of this test has no such scene: the level after is stored, then the game goes back.
    EXPECT_EQ(PrefManager::LoadInt(keys::kCurrentMode, -1), 0);
    EXPECT_EQ(PrefManager::LoadInt(keys::kCurrentLevel, -1), 0);
    EXPECT_EQ(PrefManager::LoadInt(keys::kCurrentMap, -1), 0);
    for (const char* f : {keys::kNextJeep, keys::kNextBoat, keys::kNextHeli})
      EXPECT_EQ(PrefManager::LoadBool(f, false), c.flag && std::string(f) == c.flag) << f;
    if (c.flag) {
      EXPECT_EQ(PrefManager::LoadInt(keys::kLevelKills, -1), 7);
    }
  }
}

TEST(NextLevel, ShowsNoInterstitialAfterAPaidReward) {
  for (const bool paid : {true, false}) {
    CoinPanel rig;
    rig.ads.answer = FakeAds::Answer::Fill;
    if (paid) rig.hud->WatchCoinAd();
    else rig.hud->ShowLevelComplete();
    rig.game.StepSeconds(2.2f);
    ASSERT_TRUE(rig.hud->LevelCompleteP->activeSelf());
    const int hidesBefore = rig.ads.hides;
    rig.hud->LoadNextLevel();
    EXPECT_EQ(rig.ads.interstitials, paid ? 0 : 1) << paid;
    EXPECT_GT(rig.ads.hides, hidesBefore);
    rig.hud->LoadNextLevel();  // a second tap starts nothing more
    EXPECT_EQ(rig.ads.interstitials, paid ? 0 : 1) << paid;
  }
}

}  // namespace
