// Free coins in the menu: a rewarded advertisement watched to its end credits 500 coins, shows the reward
// panel and sends ten coins flying to the coin counter.
#include <cstdint>
#include <string>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/menu_ads.h"
#include "platform/engine/engine.h"
#include "platform/scene/content_library.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {

// The event of each free-coins button, by the panel it sits on.
const char* RewardEvent(int logType) {
  switch (logType) {
    case 0: return "Reward500CoinsMainMenuVideo";
    case 1: return "Reward500CoinsStoreVideo";
    case 2: return "Reward500CoinsMapVideo";
    case 3: return "Reward500CoinsWeaponSelectionVideo";
    case 4: return "Reward500CoinsLevelSelectionVideo";
    default: return nullptr;
  }
}

}  // namespace

// The reward arrives through a callback that may run after the menu is gone, so the lambda holds a
// Ref and looks the controller up again before using it. The failure callback is empty, so a
// failed advertisement changes no coins here.
void MainMenuController::RewardClick(int logType) {
  Click();
  platform::Ref<MainMenuController> self(this);
  MenuAds::Current().ShowRewardedAd(
      [self, logType] {
        if (MainMenuController* m = self.Get()) m->RewardCompleteFreeCoins(logType);
      },
      [] {});
}

void MainMenuController::RewardedVideoComplete(int logType) { RewardCompleteFreeCoins(logType); }

void MainMenuController::RewardCompleteFreeCoins(int logType) {
  platform::SetActive(rewardCompletePanel, true);
  FlyCoin();
  // Added in 64 bits and then capped, because a 32-bit sum could overflow: 2147483600 + 500 gives
  // 2147484100, which is saved as 2147483647.
  const int64_t total = static_cast<int64_t>(PrefManager::LoadInt(pref_keys::kTotalCoins, 0)) + kFreeCoins;
  PrefManager::SaveInt(pref_keys::kTotalCoins, total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total));
  CoinsUpdate();
  // A panel number outside 0 to 4 has no event, so nothing is logged, but the coins are credited
  // all the same.
  if (const char* event = RewardEvent(logType)) Log(event);
}

void MainMenuController::CloseRewardCompletePanel() {
  Click();
  platform::SetActive(rewardCompletePanel, false);
}

void MainMenuController::FlyCoin() {
  for (int i = 0; i < kFlyingCoins; ++i) StartRoutine(FlyOneCoin(i));
}

platform::Routine MainMenuController::FlyOneCoin(int i) {
  // Staggers the coins into a stream: coin 0 leaves at once, coin 9 after 0.45 s.
  co_await platform::WaitForSeconds(static_cast<float>(i) / 20.0f);
  platform::SceneObject* source = coinImage.Get();
  // Tested after the wait, since the scene can change meanwhile. Index 10 needs at least eleven
  // entries.
  if (!source || coinTexts.size() <= 10 || !coinTexts[10].Get()) co_return;
  platform::Transform* parent = source->transform().parent();
  platform::Engine* e = engine();
  platform::SceneObject* copy = e ? e->content().Instantiate(*source, parent) : nullptr;
  if (!copy) co_return;
  copy->transform().SetPosition(source->transform().position());
  copy->SetActive(true);
  const platform::Vec3 goal = coinTexts[10].Get()->transform().position();
  platform::Tweens::Move(copy->transform(), goal, 0.3f);
  platform::Ref<platform::SceneObject> made(copy);
  platform::Ref<MainMenuController> self(this);
  // The shrink lasts as long as the move, so the coin vanishes on arrival and is then destroyed.
  // Both Refs are checked because either object may have gone by that time.
  platform::Tweens::Scale(copy->transform(), 0.0f, 0.3f).SetEase(platform::Ease::OutSine).OnComplete([made, self] {
    platform::SceneObject* c = made.Get();
    if (MainMenuController* m = self.Get(); c && m) m->manager().Destroy(c);
  });
}

}  // namespace game
