#pragma once
// DailyRewards: a gift of coins once per calendar day, offered on its own canvas in the splash scene.
// `readyToClaim` is true when nothing was claimed yet today (by the device's local date; a date earlier
// than the last claim, a clock set back, offers nothing). Claiming on consecutive days climbs the
// `rewards` list (day 1, day 2, ...; after its last entry the run starts again at day 1); a missed day
// starts again at day 1. Claim() credits the day's coins; ClaimDouble() credits twice as many once a
// rewarded advertisement (AdsWrapper) has paid out, and nothing while it has not (the canvas stays up for
// a plain claim); a claim hides the canvas and then runs `onClaimed` (the splash binds its cutscene there). Close() hides the canvas without claiming and runs `onClaimed` as well.
// Stored: "DailyRewardLastClaim", "DailyRewardDay" (direct), coins in "totalcoins" (PrefManager).
// Relies on: LocalClock, PrefManager, the preferences store, AdsWrapper for the doubled claim. Never:
// pays twice on one day.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/bound_call.h"

namespace platform {
template <class C>
class TypeBuilder;
class Text;
}  // namespace platform

namespace game {

class DailyRewards final : public platform::Behaviour {
 public:
  bool readyToClaim = false;
  platform::Ref<platform::SceneObject> canvas;   // its own canvas (the reward panel)
  platform::Ref<platform::Text> dayText;         // "Day 3"
  platform::Ref<platform::Text> rewardText;      // "300 coins"
  std::vector<int> rewards{100, 150, 200, 250, 300, 400, 500};
  std::vector<platform::BoundCall> onClaimed;

  void Awake() override;

  // Reads the store and the clock again: readyToClaim and the day on offer.
  void Refresh();
  // The day of the run on offer (from 1) and its coins.
  [[nodiscard]] int dayOnOffer() const noexcept { return day_; }
  [[nodiscard]] int coinsOnOffer() const;

  void ShowCanvas();
  void Claim();
  void ClaimDouble();
  void Close();

  static void Describe(platform::TypeBuilder<DailyRewards>& t);

 private:
  void Pay(int multiplier);
  void Done();
  int day_ = 1;
};

}  // namespace game
