// Modes and levels opened early by rewarded advertisements: mode 0 of a map opens after two, mode 1 after
// three (counted per map under the first letter of its name), the mode pop-up offers a quick unlock with
// one advertisement after a countdown from 5, and the next locked level of a mode opens with one.
#include <algorithm>
#include <string>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/menu_ads.h"
#include "game/menu/unlock_rules.h"
#include "platform/core/log.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"

namespace game {

using platform::SetActive;

namespace {

constexpr int kMode0Ads = 2;  // advertisements that open mode 0 of a map
constexpr int kMode1Ads = 3;  // ... and mode 1
constexpr int kPopupCountdown = 5;

void SetText(const platform::Ref<platform::Text>& t, const std::string& s) {
  if (platform::Text* text = t.Get()) text->text = s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The mode offers

void MainMenuController::RefreshModeOffers() {
  const MapScripableObject* map = CurrentMapRecord();
  if (!map) return;
  const int savedLevel = currentLevel, savedMode = currentMode;
  currentLevel = 0;
  const int count0 = PrefManager::LoadInt(pref_keys::ModeAdsWatched(map->mapName, 0), 0);
  SetText(watchLevelAdTextMode1, std::to_string(count0) + "/" + std::to_string(kMode0Ads));
  currentMode = 0;
  SetActive(watchLevelAdMode1, !(count0 > kMode0Ads - 1 || (LevelCount() > 0 && CheckForLevelUnlocked())));
  const int count1 = PrefManager::LoadInt(pref_keys::ModeAdsWatched(map->mapName, 1), 0);
  SetText(watchLevelAdTextMode2, std::to_string(count1) + "/" + std::to_string(kMode1Ads));
  currentMode = 1;
  SetActive(watchLevelAdMode2, !(count1 > kMode1Ads - 1 || (LevelCount() > 0 && CheckForLevelUnlocked())));
  currentLevel = savedLevel;
  currentMode = savedMode;
}

// At start-up the offers are only hidden where their condition holds, never shown.
void MainMenuController::RefreshModeOffersAtStartUp() {
  const MapScripableObject* map = CurrentMapRecord();
  if (!map) return;
  currentLevel = 0;
  const int count0 = PrefManager::LoadInt(pref_keys::ModeAdsWatched(map->mapName, 0), 0);
  SetText(watchLevelAdTextMode1, std::to_string(count0) + "/" + std::to_string(kMode0Ads));
  currentMode = 0;
  if (count0 > kMode0Ads - 1 || (LevelCount() > 0 && CheckForLevelUnlocked())) SetActive(watchLevelAdMode1, false);
  const int count1 = PrefManager::LoadInt(pref_keys::ModeAdsWatched(map->mapName, 1), 0);
  SetText(watchLevelAdTextMode2, std::to_string(count1) + "/" + std::to_string(kMode1Ads));
  currentMode = 1;
  if (count1 > kMode1Ads - 1 || (LevelCount() > 0 && CheckForLevelUnlocked())) SetActive(watchLevelAdMode2, false);
}

// ---------------------------------------------------------------------------------------------------
// The mode pop-up

void MainMenuController::ModeUnlockPopup() {
  if (currentMode == 0) {
    if (mode2PopupShown) return;
    mode2PopupShown = true;
  } else if (currentMode == 1) {
    if (mode3PopupShown) return;
    mode3PopupShown = true;
  } else {
    return;
  }
  SetActive(modeUnlockPanel, true);
  modeUnlockRoutine = StartRoutine(ModeUnlockCountdown());
}

platform::Routine MainMenuController::ModeUnlockCountdown() {
  for (int t = kPopupCountdown; t > 0; --t) {
    SetText(modeUnlockTime, std::to_string(t));
    co_await platform::WaitForSeconds(1.0f);
  }
  SetActive(modeUnlockPanel, false);
  modeUnlockRoutine = {};
  LoadLevelUnlockAdQuick();
}

void MainMenuController::StopModeUnlockRoutine() {
  if (!modeUnlockRoutine.IsNull()) StopRoutine(modeUnlockRoutine);
  modeUnlockRoutine = {};
  SetActive(modeUnlockPanel, false);
}

// ---------------------------------------------------------------------------------------------------
// Requests

void MainMenuController::LoadLevelUnlockAd() {
  platform::Ref<MainMenuController> self(this);
  MenuAds::Current().ShowRewardedAd(
      [self] {
        if (MainMenuController* m = self.Get()) m->RecieveLevelUnlockReward(false);
      },
      [] {});
}

void MainMenuController::LoadLevelUnlockAd(int mode) {
  currentMode = mode;
  LoadLevelUnlockAd();
}

void MainMenuController::LoadLevelUnlockAdQuick() {
  platform::Ref<MainMenuController> self(this);
  MenuAds::Current().ShowRewardedAd(
      [self] {
        if (MainMenuController* m = self.Get()) m->RecieveLevelUnlockReward(true);
      },
      [] {});
}

// ---------------------------------------------------------------------------------------------------
// The grant

void MainMenuController::RecieveLevelUnlockReward(bool quickUnlock) {
  MapScripableObject* map = CurrentMapRecord();
  std::vector<LevelData>* list = CurrentLevels();
  if (!map || !list || list->empty()) return;
  const std::string c = MapLetter();
  currentLevel = 0;
  LevelData& first = list->front();

  if (currentMode != 2 && !first.completed && !CheckForLevelUnlocked()) {
    // A mode of the map, opened after enough advertisements (or at once by the pop-up's quick unlock).
    SetActive(watchLevelAd, false);
    const std::string key = pref_keys::ModeAdsWatched(map->mapName, currentMode);
    const int count = PrefManager::LoadInt(key, 0) + 1;
    PrefManager::SaveInt(key, count);
    if (currentMode == 1) {
      SetText(watchLevelAdTextMode2, std::to_string(count) + "/" + std::to_string(kMode1Ads));
      if (count < kMode1Ads && !quickUnlock) return;
      Log("Unlocked" + c + "MTVideo");
    } else {
      SetText(watchLevelAdTextMode1, std::to_string(count) + "/" + std::to_string(kMode0Ads));
      if (count < kMode0Ads && !quickUnlock) return;
      Log("Unlocked" + c + "MAHVideo");
    }
    RaiseUnlockMark(currentMap, currentMode, 0);
    first.levelToCheckForUnlock = 0;
    first.modeToCheckForUnlock = 2;
    const int mode = currentMode;
    ChangeModeSelection(mode);
    ChangeLevelToIndex(0);
    SetActive(mode == 0 ? watchLevelAdMode1 : watchLevelAdMode2, false);
    return;
  }

  // The next locked level of the mode. The mark reads "levels below it are open", so that level is the
  // one at the mark's own index.
  SetActive(watchLevelAd, true);
  if (platform::Text* t = watchLevelAdText.Get())
    if (platform::Transform* parent = t->transform().parent()) parent->gameObject().SetActive(false);
  const int k = std::max(UnlockMark(currentMap, currentMode), 0);
  if (k >= static_cast<int>(list->size())) {
    platform::LogWarning("menu: every level of map %d, mode %d is open already; nothing to open", currentMap, currentMode);
    SetActive(watchLevelAd, false);
    return;
  }
  LevelData& level = (*list)[static_cast<size_t>(k)];
  level.levelToCheckForUnlock = 0;
  level.modeToCheckForUnlock = 2;
  level.checkForPrev = false;
  const char* tag = currentMode == 0 ? "DH" : currentMode == 1 ? "AH" : "FR";
  Log("Unlocked" + c + "M" + tag + "Level" + std::to_string(k + 1) + "Video");
  RaiseUnlockMark(currentMap, currentMode, k + 1);
  const int mode = currentMode;
  ChangeModeSelection(mode);
  ChangeLevelToIndex(k);
}

}  // namespace game
