// The rifle selection as the menu scene holds it (the content template under a canvas): buying rifles
// with coins, opening rifles and skins by rewarded videos, the daily-gift countdown, swipes, and the
// chosen rifle and skin arriving in the gameplay scene's rifle.
#include "game/menu/weapon_selection.h"

#include <gtest/gtest.h>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/gun_changer_main_menu.h"
#include "game/menu/scroller_script.h"
#include "game/services/fb_analytics.h"
#include "game/services/local_clock.h"
#include "game/weapon/gunstate.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/content_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "tests/game/core/gameplay_host.h"

namespace {

using game::LocalClock;
using game::LocalDateTime;
using game::PrefManager;
using game::weaponselection;
using platform::SceneObject;
namespace keys = game::pref_keys;

const LocalDateTime kMorning{2026, 3, 10, 9, 0, 0};

class WeaponSelectionTest : public ::testing::Test {
 protected:
  WeaponSelectionTest() {
    LocalClock::Set([this] { return now; });
    SceneObject* a = game.scenes().CreateObject("FbAnalytics");
    a->AddComponent<game::FbAnalytics>();
    EXPECT_TRUE(game.StepUntilAnalyticsAnswered());
  }
  ~WeaponSelectionTest() override {
    LocalClock::Set({});
    game::ResetProcessState();
  }

  // The menu's canvas with the rifle selection in it, started (its first frame has run).
  weaponselection& Open() {
    platform::SceneManager& scenes = game.scenes();
    scenes.BeginBatch();
    SceneObject* canvas = scenes.CreateObject("MenuCanvas");
    canvas->AddComponent<platform::Canvas>();
    panel = game.engine().content().Instantiate(platform::Prefab{"menu_weapon_selection"}, &canvas->transform());
    scenes.EndBatch();
    EXPECT_NE(panel, nullptr);
    selection = panel->GetComponent<weaponselection>();
    game.Step(2);
    selection->ChangeToLatestGun();
    return *selection;
  }
  // An object of the panel by name, shown or not.
  SceneObject* Find(const std::string& id) const {
    std::vector<SceneObject*> stack{panel};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      if (!o) continue;
      if (o->name() == id) return o;
      for (platform::Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    return nullptr;
  }
  bool Shown(const std::string& id) const {
    SceneObject* o = Find(id);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& id) const {
    SceneObject* o = Find(id);
    auto* t = o ? o->GetComponent<platform::Text>() : nullptr;
    return t ? t->text : "";
  }
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& e : game.services().analytics().events()) names.push_back(e.name);
    return names;
  }
  // Steps to rifle `number` (from 1) the way a player does, waiting out the change lock.
  void ShowRifle(int number) {
    while (selection->CurrentItemNumber != number) {
      selection->ChangeGunNext();
      selection->StopWeaponUnlockRoutine();
      game.StepSeconds(0.6f);
    }
  }

  LocalDateTime now = kMorning;
  testing_support::TempDir dir;
  mutable gameplay_test::GameplayHost game{platform::EngineConfig{dir.path(), ""}};
  SceneObject* panel = nullptr;
  weaponselection* selection = nullptr;
};

TEST_F(WeaponSelectionTest, AFreshInstallOpensOnTheFirstRifleWithOnlyItsBaseSkinOpen) {
  gameplay_test::LogRecorder log;
  weaponselection& w = Open();
  for (const auto& [level, line] : log.lines) EXPECT_LT(static_cast<int>(level), static_cast<int>(platform::LogLevel::Warning)) << line;
  EXPECT_EQ(w.CurrentItemNumber, 1);
  ASSERT_EQ(w.totalGuns.size(), 3u);
  for (size_t i = 0; i < w.totalGuns.size(); ++i)
    for (size_t j = 0; j < w.totalGuns[i].islockedSkins.size(); ++j)
      EXPECT_EQ(w.totalGuns[i].islockedSkins[j], !(i == 0 && j == 0)) << i << "," << j;
  EXPECT_TRUE(Shown("nextButton"));
  EXPECT_FALSE(Shown("buyButton"));
  EXPECT_EQ(weaponselection::gunumber, 1);
  EXPECT_EQ(weaponselection::skinnumber, 1);
}

// Nothing is lost either way: coins pay for exactly one rifle, a shortfall spends nothing, and the total
// never goes below zero (also when the confirmation is pressed without enough coins).
TEST_F(WeaponSelectionTest, APurchaseSpendsThePriceOnlyWhenTheCoinsSuffice) {
  struct Case {
    int coins;  // -1: no coins stored at all
    bool viaBuyButton;
    int coinsAfter;
    bool open;
  };
  const Case cases[] = {
      {3000, true, 500, true},  {2500, true, 0, true},    {2499, true, 2499, false},
      {-1, true, 0, false},     {2499, false, 2499, false}, {0, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "coins " << c.coins << (c.viaBuyButton ? " buy" : " confirm only"));
    PrefManager::ForgetCachesForTests();
    game.engine().prefs().DeleteAll();
    if (c.coins >= 0) PrefManager::SaveInt(keys::kTotalCoins, c.coins);
    if (!selection) Open();
    selection->CheckWeapons();
    selection->ChangeToLatestGun();
    ShowRifle(2);
    ASSERT_EQ(selection->shown()->price(), 2500);
    if (c.viaBuyButton) {
      selection->BuyWeapons();
      EXPECT_EQ(Shown("buyConfirmation"), c.open);
      EXPECT_EQ(Shown("notEnoughCoins"), !c.open);
      if (Shown("buyConfirmation")) selection->BuyConfirm();
    } else {
      selection->BuyConfirm();
    }
    game.StepSeconds(0.2f);
    EXPECT_EQ(PrefManager::LoadInt(keys::kTotalCoins, 0), c.coinsAfter);
    EXPECT_EQ(PrefManager::LoadBool(keys::GunSkin(2, 1), false), c.open);
    EXPECT_EQ(selection->shown()->locked(), !c.open);
    EXPECT_EQ(weaponselection::gunumber, c.open ? 2 : 1);
    // Pressing the confirmation again never charges an open rifle twice.
    selection->BuyConfirm();
    game.StepSeconds(0.2f);
    EXPECT_EQ(PrefManager::LoadInt(keys::kTotalCoins, 0), c.coinsAfter);
    Find("notEnoughCoins")->SetActive(false);
  }
}

TEST_F(WeaponSelectionTest, RewardedVideosCountTowardsASkinAndOpenItAtItsNumber) {
  weaponselection& w = Open();
  w.SkinChange(1);  // the first rifle's second skin needs 2 videos
  ASSERT_EQ(w.shown()->AdsNeeded(1), 2);
  EXPECT_TRUE(Shown("adButton"));
  EXPECT_EQ(TextOf("adButtonText"), "UNLOCK THIS SKIN");
  EXPECT_EQ(weaponselection::skinnumber, 1) << "a locked skin is not handed to the game";

  w.SuccessAdWeapon(false);
  EXPECT_EQ(PrefManager::LoadInt(keys::WeaponSkinAdsWatched(0, 1), 0), 1);
  EXPECT_EQ(TextOf("adCurrentAmount"), "1/2");
  EXPECT_TRUE(w.shown()->SkinLocked(1));

  w.SuccessAdWeapon(false);
  EXPECT_EQ(PrefManager::LoadInt(keys::WeaponSkinAdsWatched(0, 1), 0), 2);
  EXPECT_FALSE(w.shown()->SkinLocked(1));
  EXPECT_TRUE(PrefManager::LoadBool(keys::GunSkin(1, 2), false));
  EXPECT_EQ(weaponselection::skinnumber, 2);
  EXPECT_FALSE(Shown("skin2Lock"));
  EXPECT_TRUE(Shown("skin3Lock"));
  game.Step();
  EXPECT_EQ(Events().back(), "Gun1Skin2Video");

  // Opening the panel again starts on the base finish: model, marker and the game's skin agree.
  w.ChangeToLatestGun();
  EXPECT_TRUE(Shown("gun1Skin1"));
  EXPECT_FALSE(Shown("gun1Skin2"));
  EXPECT_TRUE(Shown("skin1Selected"));
  EXPECT_FALSE(Shown("skin2Selected"));
  EXPECT_EQ(weaponselection::skinnumber, 1);
}

TEST_F(WeaponSelectionTest, TheOffersQuickUnlockOpensALockedRifleWithItsSkinAtOnce) {
  for (bool played : {false, true}) {
    SCOPED_TRACE(played ? "after a level" : "first visit");
    PrefManager::ForgetCachesForTests();
    game.engine().prefs().DeleteAll();
    game::TheProcessState().gameplayStarted = played;
    if (!selection) Open();
    selection->CheckWeapons();
    selection->ChangeToLatestGun();
    selection->totalGuns[1].popupWatched = false;  // a new visit of the menu
    game.StepSeconds(0.6f);
    selection->ChangeGunNext();  // onto the locked second rifle: its offer counts down
    EXPECT_TRUE(Shown("weaponUnlockPanel"));
    EXPECT_EQ(TextOf("adButtonText"), "UNLOCK THIS WEAPON");
    selection->StopWeaponUnlockRoutine();
    game.StepSeconds(0.6f);
    selection->SkinChange(2);
    selection->SuccessAdWeapon(true);  // one video, counted 1 of 4, opens rifle and skin
    EXPECT_TRUE(PrefManager::LoadBool(keys::GunSkin(2, 1), false));
    EXPECT_TRUE(PrefManager::LoadBool(keys::GunSkin(2, 3), false));
    EXPECT_FALSE(PrefManager::LoadBool(keys::GunSkin(2, 2), false));
    EXPECT_EQ(weaponselection::gunumber, 2);
    EXPECT_EQ(weaponselection::skinnumber, 3);
    game.Step();
    const std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], played ? "RUGun2Skin1ButtonVideo" : "Gun2Skin1ButtonVideo");
    EXPECT_EQ(events.back(), "Gun2Skin3ButtonVideo");
    game.StepSeconds(1.5f);
    EXPECT_FALSE(Shown("unlockText")) << "the unlock banner fades out and goes";
  }
}

TEST_F(WeaponSelectionTest, TheOfferCountdownRequestsTheVideoWhenItRunsOut) {
  weaponselection& w = Open();
  game.StepSeconds(0.6f);
  w.ChangeGunNext();
  EXPECT_EQ(TextOf("weaponUnlockTime"), "5");
  game.StepSeconds(2.05f);
  EXPECT_EQ(TextOf("weaponUnlockTime"), "3");
  game.StepSeconds(3.2f);
  EXPECT_FALSE(Shown("weaponUnlockPanel"));
  // Stepping back and onto the rifle again in the same visit shows no second offer.
  w.ChnageGunPrevious();
  game.StepSeconds(0.6f);
  EXPECT_FALSE(Shown("weaponUnlockPanel"));
  w.ChangeGunNext();
  EXPECT_EQ(w.CurrentItemNumber, 2);
  EXPECT_FALSE(Shown("weaponUnlockPanel"));
}

// The gift's day runs from the stored start; the countdown stops at zero and never shows a negative time,
// and a clock set back before the start shows no more than a whole day.
TEST_F(WeaponSelectionTest, TheDailyGiftCountsDownADayAndStopsAtZero) {
  struct Case {
    const char* start;
    LocalDateTime now;
    const char* shows;
    bool ready;
  };
  const Case cases[] = {
      {"2026-03-10 09:00:00", {2026, 3, 10, 9, 0, 1}, "23:59:59", false},
      {"2026-03-10 09:00:00", {2026, 3, 10, 10, 30, 0}, "22:30:00", false},
      {"2026-03-10 09:00:00", {2026, 3, 11, 8, 59, 0}, "00:01:00", false},  // 23 h 59 min
      {"2026-03-10 09:00:00", {2026, 3, 11, 9, 0, 0}, "00:00:00", true},    // 24 h
      {"2026-03-10 09:00:00", {2026, 3, 14, 17, 0, 0}, "00:00:00", true},   // days later
      {"2026-03-10 23:30:00", {2026, 3, 11, 0, 30, 0}, "23:00:00", false},  // across midnight
      {"2026-12-31 23:00:00", {2027, 1, 1, 1, 0, 0}, "22:00:00", false},    // across a year
      {"2026-03-10 09:00:00", {2026, 3, 10, 7, 0, 0}, "24:00:00", false},   // clock set back 2 h
      {"2026-03-10 09:00:00", {2025, 1, 1, 0, 0, 0}, "24:00:00", false},    // set back a year
  };
  weaponselection& w = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    game.engine().prefs().SetString(keys::kMTime, c.start);
    EXPECT_EQ(w.DailyGiftText(c.now), c.shows) << c.now.ToText();
    EXPECT_EQ(w.DailyGiftReady(c.now), c.ready) << c.now.ToText();
  }
}

TEST_F(WeaponSelectionTest, TheFirstStartWritesTheGiftsStartAndTheTimerTicksFromIt) {
  Open();
  EXPECT_EQ(game.engine().prefs().GetString(keys::kMTime), kMorning.ToText());
  now = kMorning.PlusSeconds(90 * 60);
  game.StepSeconds(1.1f);
  EXPECT_EQ(TextOf("giftTimer"), "22:30:00");
  EXPECT_FALSE(Shown("giftReady"));
  now = kMorning.PlusSeconds(86400 + 5);
  game.StepSeconds(1.1f);
  EXPECT_EQ(TextOf("giftTimer"), "00:00:00");
  EXPECT_TRUE(Shown("giftReady"));
}

TEST_F(WeaponSelectionTest, AnUnreadableGiftStartCountsAsAbsentAndIsLogged) {
  game.engine().prefs().SetString(keys::kMTime, "12/06/2019 6:32 PM");
  gameplay_test::LogRecorder log;
  weaponselection& w = Open();
  EXPECT_TRUE(log.Contains("unreadable"));
  EXPECT_EQ(game.engine().prefs().GetString(keys::kMTime), kMorning.ToText());
  EXPECT_EQ(w.DailyGiftText(kMorning.PlusSeconds(3600)), "23:00:00");
  // Read on its own (no start-up to rewrite it), the default date is long past: run out.
  game.engine().prefs().SetString(keys::kMTime, "garbage");
  EXPECT_EQ(w.DailyGiftText(kMorning), "00:00:00");
}

TEST_F(WeaponSelectionTest, ASidewaysSwipeOverTheRifleStepsItAndAnUpwardOneDoesNot) {
  game.engine().input().SetScreenSize(1280, 720);
  weaponselection& w = Open();
  game.StepSeconds(0.6f);
  auto drag = [this](platform::Vec2 from, platform::Vec2 to) {
    platform::Input& in = game.engine().input();
    in.FeedPointerMove(from);
    in.FeedPointerButton(0, true);
    game.Step();
    in.FeedPointerMove(to);
    game.Step();
    in.FeedPointerButton(0, false);
    game.Step();
    game.StepSeconds(0.6f);
  };
  drag({640, 360}, {640, 520});  // up: nothing
  EXPECT_EQ(w.CurrentItemNumber, 1);
  drag({700, 360}, {500, 380});  // to the left: the next rifle
  EXPECT_EQ(w.CurrentItemNumber, 2);
  w.StopWeaponUnlockRoutine();
  drag({500, 360}, {760, 350});  // to the right: back
  EXPECT_EQ(w.CurrentItemNumber, 1);
  drag({30, 700}, {400, 700});  // starting outside the turntable: nothing
  EXPECT_EQ(w.CurrentItemNumber, 1);
}

// What the player chose here is what the gameplay scene's rifle shows; a locked rifle is never handed on.
TEST_F(WeaponSelectionTest, TheChosenOpenRifleAndSkinReachTheGameplayRifle) {
  PrefManager::SaveBool(keys::GunSkin(2, 1), true);
  PrefManager::SaveBool(keys::GunSkin(2, 3), true);
  weaponselection& w = Open();
  ShowRifle(2);
  w.SkinChange(2);
  EXPECT_EQ(weaponselection::gunumber, 2);
  EXPECT_EQ(weaponselection::skinnumber, 3);
  EXPECT_TRUE(Shown("gun2Skin3"));
  EXPECT_FALSE(Shown("gun2Skin1"));
  ShowRifle(3);  // locked: the game keeps rifle 2, and there is no play button to leave with
  EXPECT_EQ(weaponselection::gunumber, 2);
  EXPECT_TRUE(Shown("lockedObject"));
  EXPECT_TRUE(Shown("buyButton"));
  EXPECT_FALSE(Shown("nextButton"));
  selection->StopWeaponUnlockRoutine();
  selection->ChnageGunPrevious();  // back to rifle 2, which kept its skin
  game.StepSeconds(0.6f);
  EXPECT_EQ(weaponselection::gunumber, 2);
  EXPECT_EQ(weaponselection::skinnumber, 3);
  EXPECT_TRUE(Shown("nextButton"));

  SceneObject* rig = game.engine().content().Instantiate(platform::Prefab{"player_rig"});
  ASSERT_NE(rig, nullptr);
  game.Step(2);
  auto* config = rig->GetComponent<game::gunstate>();
  ASSERT_NE(config, nullptr);
  for (size_t r = 0; r < config->snipers.size(); ++r)
    for (size_t s = 0; s < config->snipers[r].gunBigSkins.size(); ++s)
      EXPECT_EQ(config->snipers[r].gunBigSkins[s]->activeInHierarchy(), r == 1 && s == 2) << r << s;
}

// Every control of the panel says what it does: a label or an icon on each button.
TEST_F(WeaponSelectionTest, EveryButtonOfThePanelCarriesALabelOrAnIcon) {
  Open();
  std::vector<SceneObject*> stack{panel};
  int buttons = 0;
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (platform::Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    if (!o->GetComponent<platform::Button>()) continue;
    ++buttons;
    bool says = false;
    for (platform::Transform* c : o->transform().children()) {
      const SceneObject& child = c->gameObject();
      if (auto* t = child.GetComponent<platform::Text>(); t && !t->text.empty()) says = true;
      if (auto* i = child.GetComponent<platform::Image>(); i && !i->sprite.empty()) says = true;
      for (platform::Transform* g : c->children())
        if (auto* t = g->gameObject().GetComponent<platform::Text>(); t && !t->text.empty()) says = true;
    }
    EXPECT_TRUE(says) << o->name();
  }
  EXPECT_GE(buttons, 10);
}

}  // namespace

namespace {

// The arrow carousel steps its index with wrap-around, slides its content to the index's position, grows
// the new holder and shrinks the old one; its arrows hide at the ends.
TEST(GunChangerMainMenu, ArrowsStepTheCarouselWithWrapAroundAndHideAtTheEnds) {
  testing_support::TempDir dir;
  gameplay_test::GameplayHost game(platform::EngineConfig{dir.path(), ""});
  platform::SceneManager& scenes = game.scenes();
  scenes.BeginBatch();
  SceneObject* root = scenes.CreateObject("carousel");
  auto* changer = root->AddComponent<game::GunChangerMainMenu>();
  SceneObject* content = scenes.CreateObject("content");
  changer->gunsToMoveContent = content;
  changer->positions = {0, -400, -800};
  for (int i = 0; i < 3; ++i) changer->gunHolder.push_back(scenes.CreateObject("holder" + std::to_string(i)));
  changer->leftArrow = scenes.CreateObject("left");
  changer->rightArrow = scenes.CreateObject("right");
  scenes.EndBatch();
  game.Step();
  auto scaleOf = [&](int i) { return changer->gunHolder[static_cast<size_t>(i)]->transform().localScale().x; };

  changer->ResetScroller();
  changer->ToggleLeftAndRightArrows();
  EXPECT_FALSE(changer->leftArrow->activeSelf());
  EXPECT_TRUE(changer->rightArrow->activeSelf());

  changer->MoveRight();
  game.StepSeconds(1.0f);
  EXPECT_EQ(changer->SelectedGunIndex(), 1);
  EXPECT_NEAR(content->transform().localPosition().x, -400.0f, 0.5f);
  EXPECT_NEAR(scaleOf(1), 1.2f, 0.01f);
  EXPECT_NEAR(scaleOf(0), 0.7f, 0.01f);
  EXPECT_TRUE(changer->leftArrow->activeSelf());

  changer->MoveLeft();
  game.StepSeconds(1.0f);
  changer->MoveLeft();  // past the first: the last
  game.StepSeconds(1.0f);
  EXPECT_EQ(changer->SelectedGunIndex(), 2);
  EXPECT_NEAR(content->transform().localPosition().x, -800.0f, 0.5f);
  EXPECT_FALSE(changer->rightArrow->activeSelf());
  changer->MoveRight();  // past the last: the first
  game.StepSeconds(1.0f);
  EXPECT_EQ(changer->SelectedGunIndex(), 0);
}

}  // namespace
