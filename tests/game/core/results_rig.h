/*
 * Gives the result-panel tests a level with its win, coin, skin and level-up panels in place, and
 * an advertising service that answers as scripted. A test picks ads.answer, calls Start to build
 * the level and run its first frame, then presses the HUD's buttons and reads the counters in ads
 * and the stored coins. The fake registers itself for as long as the rig lives, so the panels
 * reach it through the same ResultAds interface as a real service.
 */
#pragma once
// The level rig with the win flow's and the result panels' objects on its HUD, and a stand-in for the
// advertising services whose rewarded answer each test chooses.
#include <functional>
#include <string>
#include <vector>

#include "game/hud/result_ads.h"
#include "game/uifx/text_effects.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "tests/game/core/level_rig.h"

namespace gameplay_test {

// Rewarded answers: paid at once, none to show, closed before the reward (a while later), or held until
// the test answers.
class FakeAds final : public game::ResultAds {
 public:
  enum class Answer { Fill, NoFill, CloseEarly, Hold };
  Answer answer = Answer::Fill;
  bool present = true;
  int rewardedRequests = 0, interstitials = 0, largeBanners = 0, hides = 0;
  // Filled by the two held answers alone. Calling one while it is empty throws, so a test must
  // first cause a held request.
  std::function<void()> heldSuccess, heldFail;

  // The destructor withdraws whatever is registered, so two fakes must not overlap: the first to
  // go would withdraw the other as well.
  FakeAds() { game::ResultAds::Set(this); }
  ~FakeAds() override { game::ResultAds::Set(nullptr); }

  [[nodiscard]] bool FacadePresent() const override { return present; }
  void HideAllBanners() override { ++hides; }
  void ShowLargeBanner() override { ++largeBanners; }
  void ShowInterstitial() override { ++interstitials; }
  void ShowRewardedAd(std::function<void()> onSuccess, std::function<void()> onFail) override {
    ++rewardedRequests;
    switch (answer) {
      // Fill and NoFill answer inside the call, so the panel's callback has already run when
      // ShowRewardedAd returns.
      case Answer::Fill: onSuccess(); break;
      case Answer::NoFill: onFail(); break;
      // Both held answers do the same here; the test itself calls heldFail to play the early
      // close. A later held request replaces these callbacks.
      case Answer::CloseEarly:
      case Answer::Hold:
        heldSuccess = std::move(onSuccess);
        heldFail = std::move(onFail);
        break;
    }
  }
};

struct ResultsRig : LevelRig {
  ResultsRig() {
    hud->LevelCompleteP = Make("LevelCompleteP", hud->Canvas.Get(), false);
    hud->coinsPanel = Make("coinsPanel", hud->Canvas.Get(), false);
    hud->gunUnlockedPanel = Make("gunUnlockedPanel", hudObject, false);
    hud->gunUnlockedCamera = Make("gunUnlockedCamera", nullptr, false);
    hud->treasureChest = Make("treasureChest", nullptr, false);
    hud->treasureChestTop = Make("treasureChestTop", hud->treasureChest.Get());
    hud->coinParticle = Make("coinParticle", nullptr, false);
    hud->completeCameracoinEffect = Make("completeCameracoinEffect", nullptr, false);
    SceneObject* count = Make("BefText", hud->coinsPanel.Get());
    coinText = count->AddComponent<platform::Text>();
    coinCounter = count->AddComponent<game::TextCountChanger>();
    hud->BefText = coinCounter;
    hud->rIADTimerText = Make("rIADTimerText", hud->coinsPanel.Get())->AddComponent<platform::Text>();
    hud->rIADTimerImage = Make("rIADTimerImage", hud->coinsPanel.Get())->AddComponent<platform::Image>();
    hud->totalheadShotCount = Make("totalheadShotCount", hud->LevelCompleteP.Get())->AddComponent<platform::Text>();
    hud->bgPanel = Make("bgPanel", hudObject, false);
    hud->levelUpPanel = Make("levelUpPanel", hudObject, false);
    SceneObject* badge = Make("levelBadge", hud->levelUpPanel.Get());
    playerLevelText = Make("levelText", badge)->AddComponent<platform::Text>();
    hud->levelText = playerLevelText;
    bar = Make("levellSlider", hud->levelUpPanel.Get())->AddComponent<platform::Slider>();
    hud->levellSlider = bar;
    hud->levelUpReward = Make("levelUpReward", hud->levelUpPanel.Get(), false);
    hud->modeUnlockedPanel = Make("modeUnlockedPanel", hudObject, false);
    hud->safariUnlock = Make("safariUnlock", hud->modeUnlockedPanel.Get(), false);
    hud->trophyUnlock = Make("trophyUnlock", hud->modeUnlockedPanel.Get(), false);
    victory = Make("victoryObj", hudObject, false);
    stars = Make("victoryStars", hudObject, false);
    for (auto& m : map.modes) m.levelDescriptions.resize(10);
  }

  // Sets up level `level` of `mode` (each list holds ten levels) and runs its start-up.
  GameManager* Start(int mode, int level) {
    GameManager::LevelManager l = Level(LT::JungleMode);
    l.coinReward = 200;
    // Each list gets ten copies of one level, so the 200 coins apply to any mode and any index
    // from 0 to 9.
    levels->zideSeriesLevels = levels->jungleSafariLevels = levels->freeRoamLevels =
        std::vector<GameManager::LevelManager>(10, l);
    GameManager* g = Build(mode, level);
    // Set between Build and the first frame, so the level's start-up already finds them.
    g->victoryObj = victory;
    g->victoryStarObj = stars;
    game.Step();
    return g;
  }

  [[nodiscard]] int Coins() const { return game::PrefManager::LoadInt(game::pref_keys::kTotalCoins, 0); }
  [[nodiscard]] static bool Shown(const platform::Ref<SceneObject>& o) { return o && o->activeSelf(); }

  // Built after LevelRig and destroyed before it, so the HUD's teardown runs with no service
  // registered.
  FakeAds ads;
  platform::Text* coinText = nullptr;
  game::TextCountChanger* coinCounter = nullptr;
  platform::Text* playerLevelText = nullptr;
  platform::Slider* bar = nullptr;
  SceneObject* victory = nullptr;
  SceneObject* stars = nullptr;
};

}  // namespace gameplay_test
