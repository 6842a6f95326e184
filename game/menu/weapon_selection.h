#pragma once
// weaponselection: the rifle-selection panel of the menu. One rifle at a time stands on the turntable
// with its name, four rating bars and its skin buttons; the player steps through the rifles (swipes,
// arrows, rifle buttons), picks a skin, buys a locked rifle with coins or opens rifles and skins by
// rewarded advertisements. The rifle and skin the gameplay scene uses are the process-wide 1-based
// numbers `gunumber` / `skinnumber`: they follow the last open rifle shown here (a locked rifle never
// becomes `gunumber`), they are never persisted, and the gameplay scene's rifle configuration (gunstate)
// reads them at start.
//
// Stored (all through PrefManager): "gun" + n + "skin" + s (rifle n, skin s, both from 1; skin 1 is the
// rifle itself; rifle 1 skin 1 is owned without a key), "Weapon" + i + "Skin" + j + "AdsWatched" (rifle
// index i, skin index j, from 0), "totalcoins". The daily-gift countdown reads "M_time" (direct store,
// local date-time text "YYYY-MM-DD HH:MM:SS"), written once at the first start.
//
// The menu drives it: MainMenuController calls ChangeToLatestGun() when the rifle selection opens; the
// panel's buttons are bound to the public operations below. After coins change here the panel runs
// `coinsChanged` (the menu scene binds MainMenuController.CoinsUpdate there). Whether a level has been
// started from the menu in this process (`MainMenuController::gameplayStarted`) is read from the
// ProcessState flag `gameplayStarted`, the storage behind that static.
//
// Relies on: PrefManager, LocalClock, RewardedAdsChecker, FbAnalytics, ScrollerScript, the tween module.
// Never: spends coins the player does not have, lets the coins go below zero, or shows a negative
// countdown.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/process_state.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/bound_call.h"

namespace platform {
class Image;
class PrefsStore;
class Text;
template <class C>
class TypeBuilder;
template <class S>
class StructBuilder;
}  // namespace platform

namespace game {

class ScrollerScript;
struct LocalDateTime;

class weaponselection final : public platform::Behaviour {
 public:
  // One rifle of the list (numbered from 1 in list order); skins indexed from 0, skin 0 its base finish.
  struct GunSelection {
    std::vector<int32_t> gunPrizeSkins;        // [0]: the rifle's price in coins
    std::vector<int32_t> gunIntUnlockedSkins;  // advertisements that open skin j (<= 0: no offer)
    std::vector<bool> islockedSkins;           // per skin; filled from the store (rifle 1's base open)
    std::vector<std::string> skinBG;           // sprite of each skin button's background
    int32_t equipedSkin = 0;                   // the skin chosen for this rifle (run time)
    std::vector<platform::Ref<platform::SceneObject>> skins;  // the model in each finish; one shown
    std::string sniperName;
    float fireRate = 0.5f, accuracy = 0.5f, damage = 0.5f, range = 0.5f;  // rating bars, 0..1
    bool showTimer = false;     // a locked rifle shows the timer panel instead of the price panel
    bool popupWatched = false;  // its unlock offer was shown in this visit of the menu (run time)

    [[nodiscard]] bool locked() const noexcept { return islockedSkins.empty() || islockedSkins[0]; }
    [[nodiscard]] bool SkinLocked(int32_t skin) const noexcept;
    [[nodiscard]] int32_t price() const noexcept { return gunPrizeSkins.empty() ? 0 : gunPrizeSkins[0]; }
    [[nodiscard]] int32_t AdsNeeded(int32_t skin) const noexcept;

    static void Describe(platform::StructBuilder<GunSelection>& b);
  };

  // What the gameplay scene uses (process-wide, 1-based; see ProcessState).
  static inline int32_t& gunumber = TheProcessState().gunumber;      // rifle number, menu order
  static inline int32_t& skinnumber = TheProcessState().skinnumber;  // skin index + 1

  std::vector<GunSelection> totalGuns;
  int32_t CurrentItemNumber = 1;  // the rifle shown, from 1
  int32_t PreviousWeapons = 0;    // index (from 0) of the rifle shown before

  platform::Ref<platform::SceneObject> buyButton, nextButon, lockedobject;
  platform::Ref<platform::Text> coinsTextPurchase;  // the shown rifle's price
  platform::Ref<platform::SceneObject> coinsPanelBuy, timerPanelBuy;
  platform::Ref<platform::SceneObject> buyConfirmation, notEnoughCoins;
  platform::Ref<platform::SceneObject> adButtonParent;
  platform::Ref<platform::Text> adButtonText, adCurrentAmount;
  platform::Ref<platform::Text> sniperNameText;
  platform::Ref<platform::Image> fireRateSlider, accuracySlider, damageSlider, rangeSlider;
  std::vector<platform::Ref<platform::SceneObject>> lockIcon;  // [i]: padlock of skin i + 1
  std::vector<platform::Ref<platform::Image>> btnBG;           // [i]: background of skin i + 1's button
  std::vector<platform::Ref<platform::SceneObject>> btnSelections;  // [j]: marker of skin j
  platform::Ref<platform::SceneObject> skinText, gunText;
  platform::Ref<platform::Image> unlockText;  // the unlock banner that fades out
  platform::Ref<platform::SceneObject> weaponUnlockPanel;
  platform::Ref<platform::Text> weaponUnlockTime;
  platform::RoutineHandle weaponUnlockRoutine;
  platform::Ref<ScrollerScript> gunScroller;
  bool changeGun = true;           // rifle changes allowed (cleared for 0.5 s after one)
  int32_t unlockWeaponsNumber = 0;  // counts rifle changes
  std::vector<platform::BoundCall> coinsChanged;  // run after a purchase (the menu's coin texts)

  // Daily gift.
  std::string _str_PreviousAvailedTime = "M_time";
  int32_t _iDayDurationInSeconds = 86400;
  platform::Ref<platform::Text> TimerText;
  platform::Ref<platform::SceneObject> giftReady;  // shown once the day is over ("READY")
  platform::RoutineHandle TimerCR2X;

  void Start() override;

  // Rifle changes.
  void ChangeGunNext();          // ItemChange(false)
  void ChnageGunPrevious();      // ItemChange(true)
  void ChangeGun(int32_t index);  // jump to rifle index (from 0)
  void ChangeToLatestGun();      // rifle 1 with its base skin (the panel opens on it)
  void ItemChange(bool previous);
  void ItemChange(int32_t index);
  void SkinChange(int32_t skinIndex);

  // Coins.
  void BuyWeapons();
  void BuyConfirm();

  // Advertisements.
  void WatchWeaponAd();
  void WatchWeaponAdQuick();
  void SuccessAdWeapon(bool quickUnlock);
  void StopWeaponUnlockRoutine();

  // Locks and the panel.
  void CheckWeapons();
  void CheckIfWeaponsIsLocked(int32_t weaponnum);

  // Daily gift: starts the countdown (TimerCR2X), one tick a second of real time.
  void DailyGiftAvail();
  // What TimerText shows at `now` for the stored start (absent or unreadable: the default date):
  // "HH:MM:SS" of the time left, "00:00:00" once the day is over (or the clock was set back further than
  // a day's length ahead), never negative.
  [[nodiscard]] std::string DailyGiftText(const LocalDateTime& now) const;
  // Seconds left of the day, clamped to 0.._iDayDurationInSeconds.
  [[nodiscard]] int64_t DailyGiftRemaining(const LocalDateTime& now) const;
  // The day is over: the gift is ready.
  [[nodiscard]] bool DailyGiftReady(const LocalDateTime& now) const { return DailyGiftRemaining(now) <= 0; }

  [[nodiscard]] GunSelection* shown() noexcept;  // totalGuns[CurrentItemNumber - 1], or null

  static void Describe(platform::TypeBuilder<weaponselection>& t);

 private:
  platform::Routine ReenableChange();
  platform::Routine OfferCountdown();
  platform::Routine AfterPurchase();
  platform::Routine DailyGiftTicks();
  void RefreshSkinButtons();
  void ShowNameAndRatings();
  void LogEvent(const std::string& name) const;
  void SetTimerText();
  [[nodiscard]] platform::PrefsStore& Store() const;
};

}  // namespace game
