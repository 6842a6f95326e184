/*
 * Works out which day of the reward run is on offer and pays its coins. Refresh derives that state
 * from the clock and the stored date and day, and runs again before the canvas is filled and
 * before each payment, so a date change in between is noticed. Pay credits the coins and stores
 * the new date and day; Done hides the canvas and runs the bound calls. A doubled claim reaches
 * both from the advertisement's callback.
 */
#include "game/services/daily_rewards.h"

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/services/ads_wrapper.h"
#include "game/services/debug_manager.h"
#include "game/services/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"

namespace game {
namespace {
platform::PrefsStore& Store() { return platform::Engine::Current().prefs(); }

// Days from the date of `a` to the date of `b` (0 on the same date, negative when b is earlier).
int64_t DaysBetween(const LocalDateTime& a, const LocalDateTime& b) {
  LocalDateTime da = a, db = b;
  // Clearing the time of day makes the difference whole days: 23:59 to 00:01 the next morning
  // gives 1, not 0.
  da.hour = da.minute = da.second = 0;
  db.hour = db.minute = db.second = 0;
  return (db.Seconds() - da.Seconds()) / 86400;
}
}  // namespace

void DailyRewards::Describe(platform::TypeBuilder<DailyRewards>& t) {
  t.Field("canvas", &DailyRewards::canvas)
      .Field("dayText", &DailyRewards::dayText)
      .Field("rewardText", &DailyRewards::rewardText)
      .Field("rewards", &DailyRewards::rewards)
      .Field("onClaimed", &DailyRewards::onClaimed)
      .Call("ShowCanvas", &DailyRewards::ShowCanvas)
      .Call("Claim", &DailyRewards::Claim)
      .Call("ClaimDouble", &DailyRewards::ClaimDouble)
      .Call("Close", &DailyRewards::Close);
}

void DailyRewards::Awake() { Refresh(); }

void DailyRewards::Refresh() {
  const LocalDateTime today = LocalClock::Now();
  LocalDateTime last;
  const std::string stored = Store().GetString(pref_keys::kDailyRewardLastClaim);
  const bool claimedBefore = !stored.empty() && LocalDateTime::Parse(stored + " 00:00:00", last);
  // With no readable stored date this counts as 1 day, so the reward is ready, while claimedBefore
  // keeps the run at day 1.
  const int64_t days = claimedBefore ? DaysBetween(last, today) : 1;
  readyToClaim = days >= 1;
  const int previousDay = Store().GetInt(pref_keys::kDailyRewardDay, 0);
  const int length = rewards.empty() ? 1 : static_cast<int>(rewards.size());
  // With seven rewards, stored day 3 gives 3 % 7 + 1 = 4 and stored day 7 gives 1. An empty list
  // counts as length 1, which avoids a division by zero.
  day_ = claimedBefore && days == 1 ? previousDay % length + 1 : 1;
  if (!readyToClaim) day_ = previousDay < 1 ? 1 : previousDay;
}

int DailyRewards::coinsOnOffer() const {
  if (rewards.empty()) return 0;
  // A stored day can lie past the end if the list has become shorter; the first entry is used
  // then.
  const size_t i = static_cast<size_t>(day_ - 1) < rewards.size() ? static_cast<size_t>(day_ - 1) : 0;
  return rewards[i];
}

void DailyRewards::ShowCanvas() {
  Refresh();
  if (platform::Text* t = dayText.Get()) t->text = "Day " + std::to_string(day_);
  if (platform::Text* t = rewardText.Get()) t->text = std::to_string(coinsOnOffer()) + " coins";
  if (platform::SceneObject* c = canvas.Get()) c->SetActive(true);
}

void DailyRewards::Pay(int multiplier) {
  Refresh();  // the day may have changed while the canvas was up
  if (!readyToClaim) {
    DebugManager::CustomLog("DailyRewards: today's reward was already claimed", this);
    return;
  }
  const int coins = coinsOnOffer() * multiplier;
  PrefManager::SaveInt(pref_keys::kTotalCoins, PrefManager::LoadInt(pref_keys::kTotalCoins, 0) + coins);
  // This date is what makes the next Refresh on the same day refuse another payment.
  Store().SetString(pref_keys::kDailyRewardLastClaim, LocalClock::Now().DateText());
  Store().SetInt(pref_keys::kDailyRewardDay, day_);
  readyToClaim = false;
  DebugManager::CustomLog("DailyRewards: day " + std::to_string(day_) + ", " + std::to_string(coins) + " coins", this);
}

void DailyRewards::Done() {
  if (platform::SceneObject* c = canvas.Get()) c->SetActive(false);
  // Runs on a copy, since a bound call may change the list or destroy this component.
  const std::vector<platform::BoundCall> calls = onClaimed;
  platform::InvokeBoundCalls(calls, {}, name() + ": DailyRewards onClaimed");
}

void DailyRewards::Claim() {
  Pay(1);
  Done();
}

void DailyRewards::ClaimDouble() {
  Refresh();
  if (!readyToClaim) {
    Done();
    return;
  }
  AdsWrapper* ads = AdsWrapper::Instance();
  if (!ads) {
    DebugManager::CustomLog("DailyRewards: no advertising facade; the doubled reward is not offered", this);
    return;
  }
  // Paid out: twice the day's coins and the canvas goes. Otherwise the canvas stays for a plain claim.
  platform::Ref<DailyRewards> self(this);
  ads->ShowRewardedAd(
      [self] {
        if (DailyRewards* d = self.Get()) {
          // Pay reads the clock again: if the last claim was yesterday and the advertisement runs
          // past midnight, the gap becomes 2 days and day 1's coins are doubled instead.
          d->Pay(2);
          d->Done();
        }
      },
      [] {});
}

void DailyRewards::Close() { Done(); }

}  // namespace game
