// The rifle selection: locks from the store, stepping through rifles and skins, purchases, the rewarded
// unlocks with their offer countdown, and the daily-gift countdown.
#include "game/menu/weapon_selection.h"

#include <algorithm>
#include <cstdio>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/scroller_script.h"
#include "game/services/ads_wrapper.h"
#include "game/services/debug_manager.h"
#include "game/services/fb_analytics.h"
#include "game/services/local_clock.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/reflect.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"

namespace game {
namespace {

using platform::Ref;
using platform::SceneObject;

// As long as ScrollerScript::kSnapSeconds, so the next step is accepted at about the time the
// slide's snap is due.
constexpr float kChangeLockSeconds = 0.5f;
constexpr float kPurchaseFollowUpSeconds = 0.1f;
constexpr int kOfferSeconds = 5;
constexpr float kUnlockFadeSeconds = 1.3f;
// Applied to the parent of the selected skin's marker, not to the marker itself.
constexpr float kMarkerPulseScale = 1.08f;
constexpr float kMarkerPulseSeconds = 0.6f;
// Read when the store has no start of the daily gift.
constexpr const char* kDefaultGiftStart = "2019-06-12 18:32:00";

void Show(const Ref<SceneObject>& o, bool on) {
  if (SceneObject* p = o.Get()) p->SetActive(on);
}
void SetText(const Ref<platform::Text>& t, const std::string& s) {
  if (platform::Text* p = t.Get()) p->text = s;
}
// Content values outside 0 to 1 are cut to the ends: 1.3 shows a full bar, -0.2 an empty one.
void SetFill(const Ref<platform::Image>& img, float v) {
  if (platform::Image* p = img.Get()) p->fillAmount = std::clamp(v, 0.0f, 1.0f);
}
std::string Counter(int32_t watched, int32_t needed) { return std::to_string(watched) + "/" + std::to_string(needed); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Records

bool weaponselection::GunSelection::SkinLocked(int32_t skin) const noexcept {
  // An index with no entry counts as locked, and so does every skin while the list is still empty,
  // before CheckWeapons has filled it.
  if (skin < 0 || static_cast<size_t>(skin) >= islockedSkins.size()) return true;
  return islockedSkins[static_cast<size_t>(skin)];
}

// Zero doubles as "no advertisement offer": CheckIfWeaponsIsLocked hides the ad button when the
// result is not positive.
int32_t weaponselection::GunSelection::AdsNeeded(int32_t skin) const noexcept {
  if (skin < 0 || static_cast<size_t>(skin) >= gunIntUnlockedSkins.size()) return 0;
  return gunIntUnlockedSkins[static_cast<size_t>(skin)];
}

// A component that has no engine of its own falls back to the current one.
platform::PrefsStore& weaponselection::Store() const {
  platform::Engine* owner = engine();
  return owner ? owner->prefs() : platform::Engine::Current().prefs();
}

// CurrentItemNumber counts from 1 and the list from 0, so 3 gives totalGuns[2]. The pointer goes
// into the vector and must not be kept across a resize of totalGuns; callers test it for null.
weaponselection::GunSelection* weaponselection::shown() noexcept {
  if (CurrentItemNumber < 1 || CurrentItemNumber > static_cast<int32_t>(totalGuns.size())) return nullptr;
  return &totalGuns[static_cast<size_t>(CurrentItemNumber - 1)];
}

void weaponselection::LogEvent(const std::string& name) const {
  if (FbAnalytics* a = FbAnalytics::Instance()) a->LogEvent(name);
  else DebugManager::CustomLog("weaponselection: no analytics for \"" + name + "\"", this);
}

// ---------------------------------------------------------------------------------------------------
// Start-up and locks

void weaponselection::Start() {
  // The ticker waits a second before its first read, so by then the gift start stored at the end
  // of this method is in place.
  DailyGiftAvail();
  // Must run before the calls below: it fills the lock lists and may move CurrentItemNumber, which
  // they all read.
  CheckWeapons();
  CheckIfWeaponsIsLocked(CurrentItemNumber - 1);
  ShowNameAndRatings();
  if (const GunSelection* gun = shown()) SetText(coinsTextPurchase, std::to_string(gun->price()));
  platform::PrefsStore& store = Store();
  LocalDateTime stored;
  const bool present = store.HasKey(_str_PreviousAvailedTime);
  // This first parse serves only the log; the test after it decides whether the start is
  // rewritten, for a missing key and an unreadable text alike.
  if (present && !LocalDateTime::Parse(store.GetString(_str_PreviousAvailedTime), stored))
    DebugManager::CustomLog("weaponselection: the daily gift's start \"" + store.GetString(_str_PreviousAvailedTime) +
                                "\" is unreadable; the gift starts again now",
                            this);
  if (!present || !LocalDateTime::Parse(store.GetString(_str_PreviousAvailedTime), stored))
    store.SetString(_str_PreviousAvailedTime, LocalClock::Now().ToText());
}

// Rebuilds the in-memory locks from the store. As a side effect CurrentItemNumber ends on the last
// rifle with an open stored skin: with skins open on rifles 2 and 4 it becomes 4, and with none
// open it keeps its value.
void weaponselection::CheckWeapons() {
  for (size_t i = 0; i < totalGuns.size(); ++i) {
    GunSelection& gun = totalGuns[i];
    // The longer list wins, and the resize below makes at least one entry, so index 0 exists even
    // for a rifle without models.
    const size_t skins = std::max(gun.skins.size(), gun.islockedSkins.size());
    // Has to be read before the resize, after which the list is no longer empty.
    const bool fresh = gun.islockedSkins.empty();
    gun.islockedSkins.resize(std::max<size_t>(skins, 1), true);
    // The first rifle's base finish is the player's from the start.
    if (i == 0 && fresh) gun.islockedSkins[0] = false;
    for (size_t j = 0; j < gun.islockedSkins.size(); ++j) {
      if (i == 0 && j == 0) continue;  // the first rifle's base finish is never looked up
      // GunSkin keys count both rifle and skin from 1: totalGuns[1] with skin index 2 is looked up
      // as (2, 3).
      const bool open = PrefManager::LoadBool(pref_keys::GunSkin(static_cast<int>(i + 1), static_cast<int>(j + 1)), false);
      gun.islockedSkins[j] = !open;
      if (open) CurrentItemNumber = static_cast<int32_t>(i + 1);
    }
  }
}

// Redraws the purchase, offer and lock parts of the panel for a rifle index counted from 0.
// gunumber and RefreshSkinButtons follow CurrentItemNumber instead of this argument, so callers
// set that field first.
void weaponselection::CheckIfWeaponsIsLocked(int32_t weaponnum) {
  if (weaponnum < 0 || weaponnum >= static_cast<int32_t>(totalGuns.size())) {
    platform::LogWarning("%s: weaponselection has no rifle index %d (it has %zu)", name().c_str(), weaponnum,
                         totalGuns.size());
    return;
  }
  GunSelection& r = totalGuns[static_cast<size_t>(weaponnum)];
  // Runs after the rifle's own part in both branches, so for a worn skin that is locked it
  // replaces the caption and decides anew whether the ad button shows.
  auto skinOffer = [&] {
    if (r.equipedSkin != 0 && r.SkinLocked(r.equipedSkin)) {
      SetText(adButtonText, "UNLOCK THIS SKIN");
      const int32_t needed = r.AdsNeeded(r.equipedSkin);
      if (needed <= 0) {
        Show(adButtonParent, false);
      } else {
        Show(adButtonParent, true);
        SetText(adCurrentAmount, Counter(PrefManager::LoadInt(pref_keys::WeaponSkinAdsWatched(weaponnum, r.equipedSkin), 0), needed));
      }
    }
    // Counts from 1: an open skin index 3 gives 4, while a locked one falls back to 1, the base
    // finish.
    skinnumber = r.SkinLocked(r.equipedSkin) ? 1 : r.equipedSkin + 1;
  };
  if (r.locked()) {
    // The offer's caption names the rifle (a locked skin of it renames it below).
    SetText(adButtonText, "UNLOCK THIS WEAPON");
    Show(buyButton, true);
    Show(lockedobject, true);
    Show(nextButon, false);
    if (r.AdsNeeded(r.equipedSkin) <= 0) {
      Show(adButtonParent, false);
    } else {
      Show(adButtonParent, true);
      // The count starts as the base finish's. When another locked skin is worn, skinOffer
      // replaces it with that skin's own count or hides the button.
      SetText(adCurrentAmount, Counter(PrefManager::LoadInt(pref_keys::WeaponSkinAdsWatched(weaponnum, 0), 0), r.AdsNeeded(0)));
    }
    // showTimer picks one of two panels, so a locked rifle shows either its countdown or its coin
    // price.
    Show(timerPanelBuy, r.showTimer);
    Show(coinsPanelBuy, !r.showTimer);
    skinOffer();
  } else {
    // Assigned only for an open rifle, so looking through locked ones leaves the last open number
    // in place.
    gunumber = CurrentItemNumber;
    // Hidden before skinOffer, which may show it again for a locked skin of this open rifle; the
    // other order would lose that offer.
    Show(adButtonParent, false);
    skinOffer();
    Show(coinsPanelBuy, false);
    Show(timerPanelBuy, false);
    Show(buyButton, false);
    Show(nextButon, true);
    Show(lockedobject, false);
  }
  RefreshSkinButtons();
}

void weaponselection::RefreshSkinButtons() {
  const GunSelection* gun = shown();
  if (!gun) return;
  const size_t skins = gun->islockedSkins.size();
  // Slot i stands for skin i + 1, as the base finish has no lock icon: four skins use icons 0 to
  // 2. Writing the bound as i + 1 < skins avoids the unsigned wrap that skins - 1 would have on an
  // empty list.
  for (size_t i = 0; i + 1 < skins; ++i) {
    if (i < lockIcon.size()) Show(lockIcon[i], gun->islockedSkins[i + 1]);
    if (i < btnBG.size() && i < gun->skinBG.size())
      if (platform::Image* bg = btnBG[i].Get()) bg->sprite = gun->skinBG[i];
  }
}

void weaponselection::ShowNameAndRatings() {
  const GunSelection* gun = shown();
  if (!gun) return;
  SetText(sniperNameText, gun->sniperName);
  SetFill(fireRateSlider, gun->fireRate);
  SetFill(accuracySlider, gun->accuracy);
  SetFill(damageSlider, gun->damage);
  SetFill(rangeSlider, gun->range);
}

// ---------------------------------------------------------------------------------------------------
// Stepping through rifles and skins

void weaponselection::ChangeGunNext() { ItemChange(false); }
void weaponselection::ChnageGunPrevious() { ItemChange(true); }
void weaponselection::ChangeGun(int32_t index) { ItemChange(index); }

void weaponselection::ChangeToLatestGun() {
  if (totalGuns.empty()) return;
  // Reset before the jump, because the lock check inside ItemChange reads equipedSkin to choose
  // the offer and skinnumber.
  totalGuns[0].equipedSkin = 0;
  // The cast names the index overload; the bool one would take 0 as a step to the next rifle.
  ItemChange(static_cast<int32_t>(0));
  // The jump keeps whatever finish the model last wore; the panel opens on the base finish, so the model,
  // the skin markers and the skin handed to the game all show it.
  SkinChange(0);
}

// Steps to a neighbour with wrap-around: of five rifles, back from 1 leads to 5 and forward from 5
// to 1. changeGun drops further steps until ReenableChange raises it again.
void weaponselection::ItemChange(bool previous) {
  if (!changeGun || totalGuns.empty()) return;
  changeGun = false;
  Show(buyButton, false);
  // Kept as an index from 0, the form ScrollGuns expects, and taken before CurrentItemNumber
  // moves.
  PreviousWeapons = CurrentItemNumber - 1;
  const auto count = static_cast<int32_t>(totalGuns.size());
  if (previous) {
    CurrentItemNumber = CurrentItemNumber <= 1 ? count : CurrentItemNumber - 1;
  } else {
    CurrentItemNumber = CurrentItemNumber >= count ? 1 : CurrentItemNumber + 1;
    GunSelection& next = *shown();
    if (next.locked() && !next.popupWatched) {
      // Marked as soon as the offer opens, so each rifle offers itself once. Only forward steps
      // come here, and popupWatched is also a content field that may start out true.
      next.popupWatched = true;
      Show(weaponUnlockPanel, true);
      // An earlier countdown must end first, or both would run down and each would ask for its own
      // advertisement.
      StopRoutine(weaponUnlockRoutine);
      weaponUnlockRoutine = StartRoutine(OfferCountdown());
      Show(skinText, false);
      Show(gunText, true);
      SetText(adButtonText, "UNLOCK THIS WEAPON");
    }
  }
  if (ScrollerScript* scroller = gunScroller.Get()) scroller->ScrollGuns(PreviousWeapons, CurrentItemNumber - 1);
  GunSelection& gun = *shown();
  SetText(coinsTextPurchase, std::to_string(gun.price()));
  // A locked skin that was only being looked at is not kept when the player returns to this rifle;
  // it goes back to the base finish.
  if (gun.SkinLocked(gun.equipedSkin)) {
    gun.equipedSkin = 0;
    skinnumber = 1;
  } else {
    skinnumber = gun.equipedSkin + 1;
  }
  // This also redraws the locks and offers, since SkinChange calls CheckIfWeaponsIsLocked itself.
  SkinChange(gun.equipedSkin);
  ShowNameAndRatings();
  ++unlockWeaponsNumber;
  RefreshSkinButtons();
  StartRoutine(ReenableChange());
}

// Jumps straight to a rifle. Unlike the step above, it neither tests nor clears changeGun, opens
// no offer panel and leaves the skin models alone, which is why ChangeToLatestGun calls SkinChange
// afterwards.
void weaponselection::ItemChange(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(totalGuns.size())) {
    platform::LogWarning("%s: weaponselection has no rifle index %d (it has %zu)", name().c_str(), index,
                         totalGuns.size());
    return;
  }
  Show(buyButton, false);
  PreviousWeapons = CurrentItemNumber - 1;
  CurrentItemNumber = index + 1;
  if (ScrollerScript* scroller = gunScroller.Get()) scroller->ScrollGuns(PreviousWeapons, index);
  SetText(coinsTextPurchase, std::to_string(shown()->price()));
  CheckIfWeaponsIsLocked(index);
  ShowNameAndRatings();
  ++unlockWeaponsNumber;
}

platform::Routine weaponselection::ReenableChange() {
  co_await platform::WaitForSeconds{kChangeLockSeconds};
  changeGun = true;
}

void weaponselection::SkinChange(int32_t skinIndex) {
  GunSelection* gun = shown();
  if (!gun) return;
  const auto skins = static_cast<int32_t>(std::max(gun->skins.size(), gun->islockedSkins.size()));
  if (skinIndex < 0 || skinIndex >= skins) {
    platform::LogWarning("%s: rifle %d has no skin index %d (it has %d)", name().c_str(), CurrentItemNumber,
                         skinIndex, skins);
    return;
  }
  // Set even for a locked skin, so that it can be seen and its offer shown. It must come before
  // the lock check below, which reads it.
  gun->equipedSkin = skinIndex;
  for (const Ref<SceneObject>& model : gun->skins) Show(model, false);
  if (static_cast<size_t>(skinIndex) < gun->skins.size()) Show(gun->skins[static_cast<size_t>(skinIndex)], true);
  CheckIfWeaponsIsLocked(CurrentItemNumber - 1);
  for (const Ref<SceneObject>& marker : btnSelections) {
    Show(marker, false);
    if (SceneObject* m = marker.Get())
      if (platform::Transform* parent = m->transform().parent()) {
        // The pulse is a repeating tween on the marker's parent. Without the kill it would go on
        // after the selection moved, and without the scale reset the parent would keep whatever
        // size it had reached, such as 1.05.
        platform::Tweens::KillTweensOf(parent);
        parent->SetLocalScale(platform::Vec3::One());
      }
  }
  if (static_cast<size_t>(skinIndex) < btnSelections.size())
    if (SceneObject* m = btnSelections[static_cast<size_t>(skinIndex)].Get()) {
      m->SetActive(true);
      // Scaling goes up to 1.08 in 0.6 s and back in another 0.6 s, on unscaled time so that it
      // continues while the game is paused.
      if (platform::Transform* parent = m->transform().parent())
        platform::Tweens::Scale(*parent, kMarkerPulseScale, kMarkerPulseSeconds)
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetUpdate(platform::UpdateClock::Unscaled);
    }
}

// ---------------------------------------------------------------------------------------------------
// Coins

void weaponselection::BuyWeapons() {
  const GunSelection* gun = shown();
  if (!gun) return;
  // Coins the store does not have are none: an absent total is 0, never a coin to spend.
  const int32_t coins = PrefManager::LoadInt(pref_keys::kTotalCoins, 0);
  const bool enough = coins >= gun->price();
  // Nothing is paid here; one of the two panels opens and the other closes. A total equal to the
  // price is enough.
  Show(notEnoughCoins, !enough);
  Show(buyConfirmation, enough);
}

void weaponselection::BuyConfirm() {
  const GunSelection* gun = shown();
  if (!gun) return;
  Show(buyConfirmation, false);
  // The coins are checked again here: the confirmation may have stood while the total changed, and a
  // rifle already open is not paid for twice.
  if (!gun->locked()) return;
  // A negative price counts as 0, so a purchase can never add coins.
  const int32_t price = std::max(gun->price(), 0);
  const int32_t coins = PrefManager::LoadInt(pref_keys::kTotalCoins, 0);
  if (coins < price) {
    Show(notEnoughCoins, true);
    return;
  }
  // With 1200 coins and a price of 500, 700 is stored.
  PrefManager::SaveInt(pref_keys::kTotalCoins, coins - price);
  // Opens the base finish only, as skin 1 of a rifle number counted from 1; the other skins keep
  // their own flags.
  PrefManager::SaveBool(pref_keys::GunSkin(CurrentItemNumber, 1), true);
  StartRoutine(AfterPurchase());
}

// Brings the panel into line with the flag BuyConfirm stored: locks are read again first, then
// drawn. The two hides follow the redraw because it can show the buy button.
platform::Routine weaponselection::AfterPurchase() {
  co_await platform::WaitForSeconds{kPurchaseFollowUpSeconds};
  CheckWeapons();
  CheckIfWeaponsIsLocked(CurrentItemNumber - 1);
  Show(buyButton, false);
  Show(buyConfirmation, false);
  // Comes last, so the bound calls run when the coins, locks and panels are already up to date.
  platform::InvokeBoundCalls(coinsChanged, {}, name());
}

// ---------------------------------------------------------------------------------------------------
// Advertisements

void weaponselection::WatchWeaponAd() {
  // The reward may arrive after this component is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  Ref<weaponselection> self(this);
  RewardedAdsChecker::ShowRewardedAd(
      [self] {
        if (weaponselection* w = self.Get()) w->SuccessAdWeapon(false);
      },
      [] {});
}

void weaponselection::WatchWeaponAdQuick() {
  Ref<weaponselection> self(this);
  RewardedAdsChecker::ShowRewardedAd(
      [self] {
        // Passing true makes a single advertisement enough, whatever number the skin asks for.
        if (weaponselection* w = self.Get()) w->SuccessAdWeapon(true);
      },
      [] {});
}

void weaponselection::SuccessAdWeapon(bool quickUnlock) {
  GunSelection* gun = shown();
  if (!gun) return;
  // Rifle and skin are copied now, because CheckWeapons below can move CurrentItemNumber while the
  // later steps still mean this rifle.
  const int32_t n = CurrentItemNumber;
  const int32_t s = gun->equipedSkin;
  // This key counts rifle and skin from 0, while GunSkin counts from 1: rifle 3 with skin index 1
  // uses (2, 1) here and (3, 2) there.
  const std::string key = pref_keys::WeaponSkinAdsWatched(n - 1, s);
  const int32_t count = PrefManager::LoadInt(key, 0) + 1;
  SetText(adCurrentAmount, Counter(count, gun->AdsNeeded(s)));
  PrefManager::SaveInt(key, count);
  // The new count is already saved. With three needed, the second view stops here and the third
  // goes on; a quick unlock goes on at the first.
  if (count < gun->AdsNeeded(s) && !quickUnlock) return;
  const std::string how = quickUnlock ? "ButtonVideo" : "Video";
  // Winning any skin also opens the rifle's base finish when it is not yet open, so a skin is
  // never owned on a rifle still without its base flag.
  if (!PrefManager::LoadBool(pref_keys::GunSkin(n, 1), false)) {
    PrefManager::SaveBool(pref_keys::GunSkin(n, 1), true);
    LogEvent(std::string(TheProcessState().gameplayStarted ? "RU" : "") + "Gun" + std::to_string(n) + "Skin1" + how);
  }
  if (platform::Image* banner = unlockText.Get()) {
    // The banner (and its caption) shows at full opacity, fades out and is put away.
    platform::Color c = banner->color;
    c.a = 1.0f;
    banner->color = c;
    banner->gameObject().SetActive(true);
    Ref<platform::Image> fading(banner);
    // Unscaled time lets the fade finish even while game time is stopped.
    platform::TweenAlpha(
        banner, [banner] { return banner->color; }, [banner](platform::Color v) { banner->color = v; }, 0.0f,
        kUnlockFadeSeconds)
        .SetUpdate(platform::UpdateClock::Unscaled)
        .OnComplete([fading] {
          if (platform::Image* b = fading.Get()) b->gameObject().SetActive(false);
        });
  }
  PrefManager::SaveBool(pref_keys::GunSkin(n, s + 1), true);
  // Follows both saves, since the locks are rebuilt purely from the stored flags.
  CheckWeapons();
  CheckIfWeaponsIsLocked(n - 1);
  Show(buyButton, false);
  Show(buyConfirmation, false);
  RefreshSkinButtons();
  LogEvent("Gun" + std::to_string(n) + "Skin" + std::to_string(s + 1) + how);
}

// Shows 5, 4, 3, 2, 1 a second apart, then closes the panel and starts the quick-unlock
// advertisement by itself. StopWeaponUnlockRoutine must run before the count ends to decline it.
platform::Routine weaponselection::OfferCountdown() {
  for (int t = kOfferSeconds; t > 0; --t) {
    SetText(weaponUnlockTime, std::to_string(t));
    co_await platform::WaitForSeconds{1.0f};
  }
  Show(weaponUnlockPanel, false);
  WatchWeaponAdQuick();
}

// Ends the countdown before it reaches the advertisement, and hides the panel, which the stopped
// routine no longer gets to do.
void weaponselection::StopWeaponUnlockRoutine() {
  StopRoutine(weaponUnlockRoutine);
  weaponUnlockRoutine = {};
  Show(weaponUnlockPanel, false);
}

// ---------------------------------------------------------------------------------------------------
// Daily gift

int64_t weaponselection::DailyGiftRemaining(const LocalDateTime& now) const {
  LocalDateTime start;
  platform::PrefsStore& store = Store();
  const std::string text = store.HasKey(_str_PreviousAvailedTime) ? store.GetString(_str_PreviousAvailedTime) : "";
  // A missing, empty or unreadable start is replaced by the built-in one for this calculation
  // only; nothing is written back to the store here.
  if (text.empty() || !LocalDateTime::Parse(text, start)) {
    if (!text.empty())
      DebugManager::CustomLog("weaponselection: the daily gift's start \"" + text + "\" is unreadable; read as absent", this);
    (void)LocalDateTime::Parse(kDefaultGiftStart, start);
  }
  // A negative length becomes 0, because std::clamp below needs a lower bound that is not above
  // the upper. With a day of 86400 and a start 3600 seconds ago, 82800 remain.
  const int64_t day = std::max<int64_t>(_iDayDurationInSeconds, 0);
  const int64_t remaining = day - (now.Seconds() - start.Seconds());
  // A day that has run out stays at zero; a clock set back before the start shows a whole day.
  return std::clamp<int64_t>(remaining, 0, day);
}

// Formats hours, minutes and seconds: 3725 becomes 01:02:05. Hours do not wrap at 24, so 90000
// becomes 25:00:00.
std::string weaponselection::DailyGiftText(const LocalDateTime& now) const {
  const int64_t left = DailyGiftRemaining(now);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
  return buf;
}

void weaponselection::SetTimerText() {
  // Read once for both uses, so the text and the ready sign cannot disagree when a second passes
  // between them.
  const LocalDateTime now = LocalClock::Now();
  SetText(TimerText, DailyGiftText(now));
  Show(giftReady, DailyGiftReady(now));
}

void weaponselection::DailyGiftAvail() {
  // Stopping the old ticker first keeps a single one running however often this is called.
  StopRoutine(TimerCR2X);
  TimerCR2X = StartRoutine(DailyGiftTicks());
}

platform::Routine weaponselection::DailyGiftTicks() {
  for (;;) {
    // Waiting comes first, so the text is first written a second after the start. Real time keeps
    // the countdown refreshing while the game is paused, and the loop ends only when the routine
    // is stopped.
    co_await platform::WaitForSecondsRealtime{1.0f};
    SetTimerText();
  }
}

// ---------------------------------------------------------------------------------------------------
// Content

void weaponselection::GunSelection::Describe(platform::StructBuilder<GunSelection>& b) {
  // islockedSkins is not described as content, because CheckWeapons builds it from the store.
  b.Field("gunPrizeSkins", &GunSelection::gunPrizeSkins)
      .Field("gunIntUnlockedSkins", &GunSelection::gunIntUnlockedSkins)
      .Field("skinBG", &GunSelection::skinBG)
      .Field("equipedSkin", &GunSelection::equipedSkin)
      .Field("skins", &GunSelection::skins)
      .Field("sniperName", &GunSelection::sniperName)
      .Field("fireRate", &GunSelection::fireRate)
      .Field("accuracy", &GunSelection::accuracy)
      .Field("damage", &GunSelection::damage)
      .Field("range", &GunSelection::range)
      .Field("showTimer", &GunSelection::showTimer)
      .Field("popupWatched", &GunSelection::popupWatched);
}

void weaponselection::Describe(platform::TypeBuilder<weaponselection>& t) {
  // The strings are the described names, odd spellings included; correcting one, such as
  // nextButon, changes that name even if the C++ member stays.
  t.Field("totalGuns", &weaponselection::totalGuns)
      .Field("CurrentItemNumber", &weaponselection::CurrentItemNumber)
      .Field("buyButton", &weaponselection::buyButton)
      .Field("nextButon", &weaponselection::nextButon)
      .Field("lockedobject", &weaponselection::lockedobject)
      .Field("coinsTextPurchase", &weaponselection::coinsTextPurchase)
      .Field("coinsPanelBuy", &weaponselection::coinsPanelBuy)
      .Field("timerPanelBuy", &weaponselection::timerPanelBuy)
      .Field("buyConfirmation", &weaponselection::buyConfirmation)
      .Field("notEnoughCoins", &weaponselection::notEnoughCoins)
      .Field("adButtonParent", &weaponselection::adButtonParent)
      .Field("adButtonText", &weaponselection::adButtonText)
      .Field("adCurrentAmount", &weaponselection::adCurrentAmount)
      .Field("sniperNameText", &weaponselection::sniperNameText)
      .Field("fireRateSlider", &weaponselection::fireRateSlider)
      .Field("accuracySlider", &weaponselection::accuracySlider)
      .Field("damageSlider", &weaponselection::damageSlider)
      .Field("rangeSlider", &weaponselection::rangeSlider)
      .Field("lockIcon", &weaponselection::lockIcon)
      .Field("btnBG", &weaponselection::btnBG)
      .Field("btnSelections", &weaponselection::btnSelections)
      .Field("skinText", &weaponselection::skinText)
      .Field("gunText", &weaponselection::gunText)
      .Field("unlockText", &weaponselection::unlockText)
      .Field("weaponUnlockPanel", &weaponselection::weaponUnlockPanel)
      .Field("weaponUnlockTime", &weaponselection::weaponUnlockTime)
      .Field("gunScroller", &weaponselection::gunScroller)
      .Field("changeGun", &weaponselection::changeGun)
      .Field("coinsChanged", &weaponselection::coinsChanged)
      .Field("_str_PreviousAvailedTime", &weaponselection::_str_PreviousAvailedTime)
      .Field("_iDayDurationInSeconds", &weaponselection::_iDayDurationInSeconds)
      .Field("TimerText", &weaponselection::TimerText)
      .Field("giftReady", &weaponselection::giftReady);
  // ItemChange is not listed itself: ChangeGunNext, ChnageGunPrevious and ChangeGun give its two
  // overloads distinct names to call.
  t.Call("ChangeGunNext", &weaponselection::ChangeGunNext)
      .Call("ChnageGunPrevious", &weaponselection::ChnageGunPrevious)
      .Call("ChangeGun", &weaponselection::ChangeGun)
      .Call("ChangeToLatestGun", &weaponselection::ChangeToLatestGun)
      .Call("SkinChange", &weaponselection::SkinChange)
      .Call("BuyWeapons", &weaponselection::BuyWeapons)
      .Call("BuyConfirm", &weaponselection::BuyConfirm)
      .Call("WatchWeaponAd", &weaponselection::WatchWeaponAd)
      .Call("WatchWeaponAdQuick", &weaponselection::WatchWeaponAdQuick)
      .Call("StopWeaponUnlockRoutine", &weaponselection::StopWeaponUnlockRoutine)
      .Call("CheckWeapons", &weaponselection::CheckWeapons)
      .Call("CheckIfWeaponsIsLocked", &weaponselection::CheckIfWeaponsIsLocked)
      .Call("DailyGiftAvail", &weaponselection::DailyGiftAvail);
}

}  // namespace game
