// The HUD controller's result panels and the next-level flow: the first-win rifle-skin reward, the coin
// panel with its chest, countdown and rewarded multipliers, the level-complete panel that credits the
// coins, the level-failed panel, the bonus offer, the next level and the way back to the menu.
// Everything after the game is paused waits in real time and tweens on the unscaled clock.
#include <algorithm>

#include "game/core/constants.h"
#include "game/core/game_manager.h"
#include "game/core/map_records.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/hud/result_ads.h"
#include "game/hud/ui_controller.h"
#include "game/services/debug_manager.h"
#include "game/uifx/text_effects.h"
#include "game/weapon/fps_input_controller.h"
#include "game/weapon/gun.h"
#include "game/weapon/gunstate.h"
#include "game/weapon/weaponselection.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/render/effects.h"
#include "platform/scene/content_library.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweens.h"
#include "platform/ui/graphic.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;
using platform::SetActive;
using platform::UpdateClock;

void SetTimeScale(float scale) { platform::Engine::Current().clock().SetTimeScale(scale); }

// SetLayer is applied object by object, so the walk goes down through all children; otherwise
// nested parts would stay on the model's old layer.
void SetLayerDeep(SceneObject& o, int layer) {
  o.SetLayer(layer);
  for (platform::Transform* c : o.transform().children()) SetLayerDeep(c->gameObject(), layer);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Rules

int32_t UIController::RewardSkin(int32_t gunNumber) {
  // Tries skins 2 to 4 in order and gives the first one not yet saved as owned: with skin 2 owned
  // and 3 not, the answer is 3.
  for (int32_t s = 2; s <= 4; ++s)
    if (!PrefManager::LoadBool(pref_keys::GunSkin(gunNumber, s), false)) return s;
  // With all three owned the answer is 4 again, and claiming it just rewrites a flag that is
  // already true.
  return 4;
}

// Steps to the next level index and, past the mode's last level, to level 0 of the next mode. With
// counts {5, 8, 4}, mode 0 level 4 gives mode 1 level 0, and mode 2 level 3 gives mode 0 level 0.
// A mode outside the list counts as having no levels, so it moves on at once.
UIController::NextLevel UIController::NextLevelAfter(int32_t mode, int32_t level, const std::vector<int32_t>& levelsPerMode) {
  NextLevel next{mode, level + 1};
  const int32_t count = mode >= 0 && mode < static_cast<int32_t>(levelsPerMode.size()) ? levelsPerMode[static_cast<size_t>(mode)] : 0;
  if (next.level >= count) {
    next.level = 0;
    // The modes wrap at a fixed three, whatever the size of levelsPerMode, so the caller must
    // check the result. Adding 3 before the second remainder keeps a negative mode in range: for
    // -5, -4 % 3 is -1, which becomes 2.
    next.mode = ((mode + 1) % 3 + 3) % 3;
  }
  return next;
}

// ---------------------------------------------------------------------------------------------------
// Panels

void UIController::CommonPanelOpening() {
  SetActive(Canvas, true);
  if (ResultAds::Current().FacadePresent()) ResultAds::Current().HideAllBanners();
  // While this is false, Update hides InGameUI on every frame, so controls shown by other code do
  // not stay up behind a panel.
  gameui = false;
  HidePlayHints();
  if (Gun* rifle = Gun::InUse(manager())) rifle->hideCursor = true;
}

// The in-game hints (the scope hint, the aim text, the arrow to the last target) go with the in-game
// controls.
void UIController::HidePlayHints() {
  SetActive(zoomObjective, false);
  SetActive(aimText, false);
  if (GameManager* g = gm.Get()) SetActive(g->highlightarrow, false);
}

// The panels lower a raised scope; a lowered one stays down.
void UIController::LowerScope() {
  // ScopeToggle flips the state, so calling it without this test would raise a lowered scope.
  if (scopeActive) ScopeToggle();
}

void UIController::ShowLevelFailed() {
  CommonPanelOpening();
  SetActive(LevelFailedP, true);
  // With isPause set and the pause panel closed, BackKey returns without resuming, so the back key
  // cannot restart a lost level.
  isPause = true;
  ResultAds& ads = ResultAds::Current();
  ads.ShowInterstitial();
  ads.ShowLargeBanner();
  SetTimeScale(0.0f);
}

void UIController::ShowUnlockedGun() {
  GameManager* g = gm.Get();
  // Set here as well as in ShowCoinsAddedPanel, because ClaimUnlockedGun goes straight to
  // ShowLevelComplete, which credits this amount.
  coinsToAdd = g ? g->currentLevel.coinReward : 0;
  HidePlayHints();
  SetActive(gunUnlockedCamera, true);
  SetActive(gunUnlockedPanel, true);
  const int32_t gun = weaponselection::gunumber;
  const int32_t skin = RewardSkin(gun);
  // ClaimUnlockedGun saves this pair. It is stored before the display model is looked for, so the
  // early return below does not cost the player the skin.
  currentGunIndex = gun;
  skinIndex = skin;

  // The small display model of that rifle and skin, placed where the panel's slot for the rifle is.
  const auto slot = static_cast<size_t>(gun - 1);
  // Rifle numbers start at 1 and the lists at 0. The gun >= 1 test matters because number 0 would
  // turn into a huge slot value.
  SceneObject* place = gun >= 1 && slot < gunsUnlockedModel.size() ? gunsUnlockedModel[slot].Get() : nullptr;
  const gunstate* rifles = nullptr;
  // The player's own rifles are tried first, inactive ones included; the whole scene is searched
  // only when that finds none.
  if (FPSInputController* in = fpsinput.Get()) rifles = in->gameObject().GetComponentInChildren<gunstate>(true);
  if (!rifles) rifles = platform::Engine::Current().scenes().FindObjectOfType<gunstate>(true);
  // The rifle's small model with only the rewarded skin showing (skin 1 where it has no such skin).
  SceneObject* model = nullptr;
  std::string skinName;
  if (rifles && gun >= 1 && slot < rifles->snipers.size()) {
    const gunstate::SniperManager& entry = rifles->snipers[slot];
    model = entry.gunSmall.Get();
    const auto k = static_cast<size_t>(skin - 1);
    // Skin numbers also start at 1, so skin 3 is entry 2. A short list or an empty entry falls
    // back to entry 0.
    if (k < entry.gunSmallSkins.size() && entry.gunSmallSkins[k]) skinName = entry.gunSmallSkins[k]->name();
    else if (!entry.gunSmallSkins.empty() && entry.gunSmallSkins[0]) skinName = entry.gunSmallSkins[0]->name();
  }
  if (!place || !model) {
    platform::LogWarning("UIController: no display model or slot for rifle %d skin %d; the reward is granted without it", gun, skin);
    return;
  }
  platform::SceneManager& scenes = platform::Engine::Current().scenes();
  scenes.BeginBatch();
  SceneObject* copy = platform::Engine::Current().content().Instantiate(*model, place->transform().parent());
  if (copy) {
    // The local pose can be copied as it stands because the copy was created under the same parent
    // as the slot.
    copy->transform().SetLocalPosition(place->transform().localPosition());
    copy->transform().SetLocalRotation(place->transform().localRotation());
    copy->transform().SetLocalScale(place->transform().localScale());
    SetLayerDeep(*copy, place->layer());
    // Every direct child whose name differs from skinName is switched off, so a part of the model
    // that must stay visible cannot sit at this level under another name.
    for (platform::Transform* c : copy->transform().children()) c->gameObject().SetActive(c->gameObject().name() == skinName);
  }
  scenes.EndBatch();
  if (copy) copy->SetActive(true);
  // Kept so that ClaimUnlockedGun can hide the copy along with the panel.
  tempGun = copy;
}

// Saves the skin picked by ShowUnlockedGun, clears the display and moves on to the level-complete
// panel. Once that panel has been shown, a further tap does nothing.
void UIController::ClaimUnlockedGun() {
  if (completeShown_) return;
  PrefManager::SaveBool(pref_keys::GunSkin(currentGunIndex, skinIndex), true);
  for (const auto& m : gunsUnlockedModel) SetActive(m, false);
  SetActive(tempGun, false);
  SetActive(gunUnlockedCamera, false);
  SetActive(gunUnlockedPanel, false);
  ShowLevelComplete();
}

void UIController::ShowCoinsAddedPanel() {
  GameManager* g = gm.Get();
  // The amount is only held here: CoinReward may multiply it, and the saved total changes first in
  // ShowLevelComplete.
  coinsToAdd = g ? g->currentLevel.coinReward : 0;
  CommonPanelOpening();
  SetActive(coinsPanel, true);
  isPause = true;
  SetTimeScale(0.0f);
  if (auto* t = totalheadShotCount.Get()) t->text = std::to_string(g ? g->totalHeadShot : 0);
  LowerScope();
  SetActive(completeCameracoinEffect, true);
  SetActive(treasureChest, true);
  StartRoutine(ChestAnimation());
  ResultAds::Current().ShowLargeBanner();
}

void UIController::CountCoins(int from, int to) {
  if (TextCountChanger* c = BefText.Get()) c->ChangeText(from, to);
}

// Drops the chest in from above, squashes it, makes it hop open and then counts the coins up. The
// waits add up to 1 + 0.75 + 1 + 0.25 + 0.5 = 3.5 seconds before the count starts. This is display
// only: ending early leaves coinsToAdd as it was.
platform::Routine UIController::ChestAnimation() {
  SceneObject* chestObject = treasureChest.Get();
  if (!chestObject) {
    CountCoins(0, coinsToAdd);
    co_return;
  }
  // The chest can disappear during any wait, and t refers into it, so this reference is tested
  // after the waits before t is used again.
  Ref<SceneObject> chest(chestObject);
  platform::Transform& t = chestObject->transform();
  // Read before the chest is lifted, since it is the point the drop must end on.
  const platform::Vec3 rest = t.position();
  t.SetPosition(rest + t.up() * 10.0f);
  co_await platform::WaitForSecondsRealtime(1.0f);
  if (!chest) co_return;
  platform::Tweens::Move(t, rest, 0.75f).SetEase(platform::Ease::OutBack).SetUpdate(UpdateClock::Unscaled);
  co_await platform::WaitForSecondsRealtime(0.75f);
  if (!chest) co_return;
  platform::Tweens::ShakePosition(t, 1.0f, 0.15f, 100, 90.0f, false, false).SetUpdate(UpdateClock::Unscaled);
  // The unsquashed scale is the base for all later steps: a height of 2 is squashed to 1,
  // stretched to 3 and finally brought back to 2.
  const platform::Vec3 scale = t.localScale();
  platform::Tweens::ScaleY(t, 0.5f * scale.y, 1.0f).SetEase(platform::Ease::OutQuad).SetUpdate(UpdateClock::Unscaled);
  co_await platform::WaitForSecondsRealtime(1.0f);
  if (!chest) co_return;
  // Two yoyo loops of 0.25 seconds take the chest up 2 units and back down, so the hop is still
  // running when the scale settles below.
  platform::Tweens::MoveY(t, t.position().y + 2.0f, 0.25f)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(2, platform::LoopType::Yoyo)
      .SetUpdate(UpdateClock::Unscaled);
  platform::Tweens::ScaleY(t, 1.5f * scale.y, 0.25f).SetEase(platform::Ease::OutBack).SetUpdate(UpdateClock::Unscaled);
  if (SceneObject* lid = treasureChestTop.Get())
    platform::Tweens::Rotate(lid->transform(), {88.5f, 0.0f, 0.0f}, 0.1f, platform::RotateMode::WorldAxisAdd)
        .SetEase(platform::Ease::OutBack)
        .SetUpdate(UpdateClock::Unscaled);
  SetActive(coinParticle, true);
  if (SceneObject* p = coinParticle.Get())
    if (auto* fx = p->GetComponentInChildren<platform::ParticleSystem>()) fx->Play();
  co_await platform::WaitForSecondsRealtime(0.25f);
  if (!chest) co_return;
  platform::Tweens::Scale(t, scale, 0.125f).SetEase(platform::Ease::OutBack).SetUpdate(UpdateClock::Unscaled);
  co_await platform::WaitForSecondsRealtime(0.5f);
  // coinsToAdd is read only now, so a reward paid while the chest was moving is included in the
  // number shown.
  CountCoins(0, coinsToAdd);
}

// Starts the x5 offer's countdown: the ring drains over the same 5 seconds that CoinCountdown
// counts in the text, so the two lengths must be changed together.
void UIController::StartCoinTimer() {
  if (completeShown_) return;
  recievedCoin = false;
  if (platform::Image* ring = rIADTimerImage.Get()) {
    ring->fillAmount = 1.0f;
    platform::TweenFloatFromTo(ring, 1.0f, 0.0f, 5.0f, [ring](float v) { ring->fillAmount = v; })
        .SetEase(platform::Ease::Linear)
        .SetUpdate(UpdateClock::Unscaled);
  }
  // A second call replaces the running countdown; two at once would both write the text and both
  // ask for the advertisement.
  StopRoutine(coinTimer);
  coinTimer = StartRoutine(CoinCountdown());
}

// Shows 5 down to 0, one step per real second, and at 0 takes up the x5 offer without a tap.
platform::Routine UIController::CoinCountdown() {
  int t = 5;
  if (auto* text = rIADTimerText.Get()) text->text = std::to_string(t);
  while (t > 0) {
    co_await platform::WaitForSecondsRealtime(1.0f);
    --t;
    if (auto* text = rIADTimerText.Get()) text->text = std::to_string(t);
  }
  // Cleared first because WatchCoinAd leads to StopRoutine(coinTimer), which would otherwise be
  // given the very routine that is running.
  coinTimer = {};
  WatchCoinAd();
}

// A true answer also books the request, so call this only when the advertisement is asked for
// straight afterwards.
bool UIController::RewardAsked() {
  // A request that has had no answer for a while (a rewarded video that was not loaded answers nothing)
  // no longer stands in the way of the next one.
  const double now = platform::Engine::Current().clock().unscaledTime();
  // Both offers share this flag, so an unanswered x2 request holds back the x5 one too. The wait
  // is measured on the unscaled clock, since the panel has stopped the scaled one.
  if (rewardPending_ && now - rewardAskedAt_ < kRewardAnswerWait) return false;
  rewardPending_ = true;
  rewardAskedAt_ = now;
  return true;
}

void UIController::WatchCoinAd() {
  if (paidTimes5_) return;  // none once this offer has paid
  AskCoinReward(5, /*completeAfter=*/true);
}

// Neither success nor failure closes the coin panel here, and asking stops the countdown, so the
// panel stays up until another call moves it on. The x5 offer can still be taken afterwards.
void UIController::WatchCoinAd2X() {
  if (paidTimes2_) return;
  AskCoinReward(2, /*completeAfter=*/false);
}

// Sends one rewarded request and routes its answer: success runs CoinReward, failure closes the
// panel only for the x5 offer. completeShown_ is tested before RewardAsked, so a call that comes
// too late books nothing.
void UIController::AskCoinReward(int32_t times, bool completeAfter) {
  // One request at a time, and none once the coins are credited.
  if (completeShown_ || !RewardAsked()) return;
  // The player chose an offer: the countdown does not ask for a second advertisement on top of it.
  StopRoutine(coinTimer);
  coinTimer = {};
  // The answer may arrive after this controller is gone; the callbacks then find null here and do
  // nothing.
  Ref<UIController> self(this);
  // Without a rewarded checker the failure callback runs inside this call, so the countdown has to
  // be stopped and cleared before it.
  ResultAds::Current().ShowRewardedAd(
      [self, times, completeAfter] {
        if (UIController* hud = self.Get()) {
          hud->rewardPending_ = false;
          hud->StartRoutine(hud->CoinReward(times, completeAfter));
        }
      },
      [self, completeAfter] {
        if (UIController* hud = self.Get()) {
          hud->rewardPending_ = false;
          // The x5 offer is the way on from the coin panel: without its reward the panel still closes.
          if (completeAfter) hud->ShowLevelComplete();
        }
      });
}

platform::Routine UIController::CoinReward(int32_t times, bool completeAfter) {
  if (completeShown_) co_return;  // the coins were credited already; a late reward changes nothing
  // A reference, so that setting paid below marks the member itself. Any multiplier other than 5
  // shares the x2 flag.
  bool& paid = times == 5 ? paidTimes5_ : paidTimes2_;
  if (paid) co_return;  // each offer pays once
  // Set before the wait below, so a second answer arriving in those 2 seconds cannot multiply the
  // coins again.
  paid = true;
  // From here on LoadNextLevel skips its interstitial and ShowLevelComplete does not log "Enough".
  recievedCoin = true;
  if (GameManager* g = gm.Get()) g->LogLevelVideoEvent(times == 5 ? "LCB" : "LCA");
  // Must come before the multiplication, as it needs the old amount: 200 coins at x5 count from
  // 200 to 1000.
  if (completeAfter) CountCoins(coinsToAdd, coinsToAdd * times);
  // The offers compound: 200 coins doubled and then taken five times make 2000. Done before the
  // wait, so the full amount is credited even if another path opens the level-complete panel
  // meanwhile.
  coinsToAdd *= times;
  co_await platform::WaitForSecondsRealtime(2.0f);
  if (completeAfter) ShowLevelComplete();
}

void UIController::ShowLevelComplete() {
  // The level's coins are credited once, however many ways lead here.
  if (completeShown_) return;
  // From here on this flag also turns away ClaimUnlockedGun, StartCoinTimer, new reward requests
  // and late rewards, so coinsToAdd can no longer change through them.
  completeShown_ = true;
  StopRoutine(coinTimer);
  coinTimer = {};
  CommonPanelOpening();
  // Adds to the stored total, which counts as 0 when nothing has been saved: 1000 stored and 400
  // earned leave 1400.
  PrefManager::SaveInt(pref_keys::kTotalCoins, PrefManager::LoadInt(pref_keys::kTotalCoins, 0) + coinsToAdd);
  SetActive(treasureChest, false);
  SetActive(coinsPanel, false);
  SetActive(LevelCompleteP, true);
  isPause = true;
  SetTimeScale(0.0f);
  GameManager* g = gm.Get();
  if (auto* t = totalheadShotCount.Get()) t->text = std::to_string(g ? g->totalHeadShot : 0);
  LowerScope();
  // Has to follow LowerScope, because lowering the scope shows the map again on walking levels.
  SetActive(miniMap, false);
  SetActive(completeCameracoinEffect, true);
  ResultAds::Current().ShowLargeBanner();
  if (!recievedCoin && g) g->LogLevelEvent("Enough");
}

void UIController::EnableCompleteTexts() {
  platform::Random& rng = platform::Random::Global();
  if (auto* t = distanceText.Get()) t->text = std::to_string(rng.Range(100, 500)) + "KM";
  if (auto* t = perfectText.Get()) t->text = std::to_string(rng.Range(1, 3));
  if (auto* t = levelupText.Get()) t->text = std::to_string(rng.Range(1, 3));
  if (auto* t = animalKilledText.Get()) t->text = std::to_string(gm ? gm->EnemiesLeft : 0);
  if (auto* t = coinsGainedText.Get()) t->text = "200";
  StartRoutine(RevealCompleteTexts());
}

// Each wait is 0.1 seconds longer than the one before, so the first four texts appear at 0, 0.1,
// 0.3 and 0.6 seconds.
platform::Routine UIController::RevealCompleteTexts() {
  for (size_t i = 0; i < levelCompleteTexts.size(); ++i) {
    SetActive(levelCompleteTexts[i], true);
    co_await platform::WaitForSecondsRealtime(static_cast<float>(i + 1) * 0.1f);
  }
}

// Unlike the result panels this leaves isPause alone; with gameui false, BackKey still cannot open
// the pause menu over the offer.
void UIController::ShowBonusLevelPanel() {
  SetActive(bonusLevelPopup, true);
  SetActive(Canvas, true);
  gameui = false;
  if (Gun* rifle = Gun::InUse(manager())) rifle->hideCursor = true;
  SetTimeScale(0.0f);
  LowerScope();
}

// ---------------------------------------------------------------------------------------------------
// Leaving the level

void UIController::BackToMM() {
  if (leaving_) return;
  // Shared with LoadNextLevel, so repeated taps, or one button after the other, start a single
  // departure.
  leaving_ = true;
  ResultAds::Current().HideAllBanners();
  if (GameManager* g = gm.Get()) g->LogLevelEvent("WeaponSelected");
  PlayOnce(buttonTapSound);
  platform::SceneManager& scenes = platform::Engine::Current().scenes();
  const Constants* names = Constants::Instance();
  // Without a Constants instance the name stays empty, which leads to the reload below.
  const std::string menu = names ? names->scene_Menu : std::string();
  if (!menu.empty() && scenes.BuildIndexOf(menu) >= 0) {
    scenes.LoadScene(menu);
    return;
  }
  // No menu scene in this build: the run goes on as the splash hands over, with the level it starts.
  platform::LogWarning("UIController: the menu scene \"%s\" is not in this build; the stored level is played again", menu.c_str());
  scenes.ReloadActiveScene();
}

void UIController::LoadNextLevel() {
  if (leaving_) return;
  leaving_ = true;
  PlayOnce(buttonTapSound);
  // Loading panels alternate by level index: index 3 shows loadingPanel2, index 4 loadingPanel.
  SetActive(currentScenePart % 2 != 0 ? loadingPanel2 : loadingPanel, true);
  Brief();
  StartRoutine(NextLevelRoutine());
  ResultAds& ads = ResultAds::Current();
  if (ads.FacadePresent()) {
    // A player who earned a video reward on this level is spared the interstitial.
    if (!recievedCoin) ads.ShowInterstitial();
    ads.HideAllBanners();
  }
}

// After 2 real seconds works out the next level, stores it for the scene to come and loads that
// scene. Any failed check ends in BackToMM before the stored level is touched.
platform::Routine UIController::NextLevelRoutine() {
  co_await platform::WaitForSecondsRealtime(2.0f);
  GameManager* g = gm.Get();
  const int32_t map = PrefManager::LoadInt(pref_keys::kCurrentMap, 0);
  if (!g || map < 0 || map >= static_cast<int32_t>(g->maps.size()) || !g->maps[static_cast<size_t>(map)]) {
    platform::LogError("UIController: no map %d to take the next level from; back to the menu", map);
    // LoadNextLevel has set this flag, and BackToMM would return at its own guard if it stayed
    // set.
    leaving_ = false;
    BackToMM();
    co_return;
  }
  MapScripableObject* record = g->maps[static_cast<size_t>(map)];
  std::vector<int32_t> counts;
  for (const ModeData& m : record->modes) counts.push_back(static_cast<int32_t>(m.levelDescriptions.size()));
  const NextLevel next = NextLevelAfter(g->currentMode, currentScenePart, counts);
  // NextLevelAfter wraps over three modes whatever the map holds: on a map with two modes, the end
  // of mode 1 gives mode 2, which is caught here. A mode without levels is caught too. The mode is
  // tested first because it indexes the list in the second test.
  if (next.mode >= static_cast<int32_t>(record->modes.size()) ||
      next.level >= static_cast<int32_t>(record->modes[static_cast<size_t>(next.mode)].levelDescriptions.size())) {
    platform::LogError("UIController: map %s has no level %d in mode %d; back to the menu", record->mapName.c_str(), next.level,
                       next.mode);
    leaving_ = false;
    BackToMM();
    co_return;
  }
  // Stored before the load because the next scene's controller reads its level from here in
  // BStart.
  PrefManager::SaveInt(pref_keys::kCurrentLevel, next.level);
  PrefManager::SaveInt(pref_keys::kCurrentMode, next.mode);
  PrefManager::SaveInt(pref_keys::kCurrentMap, map);
  // All three ride flags are cleared first, so at most the one set in the switch below is true for
  // the next level.
  PrefManager::SaveBool(pref_keys::kNextHeli, false);
  PrefManager::SaveBool(pref_keys::kNextBoat, false);
  PrefManager::SaveBool(pref_keys::kNextJeep, false);
  g->currentMap = record;
  const std::vector<GameManager::LevelManager> levels = g->GetLevelManagers(next.mode);
  // Gives 0 when the level managers' list is shorter than the map's own list of levels.
  const auto kills = [&] {
    const auto i = static_cast<size_t>(next.level);
    return i < levels.size() ? levels[i].targetKills : 0;
  };
  // Ride levels load a scene named by the level controller and pass on their kill target; all
  // other types load the map's own scene.
  switch (record->modes[static_cast<size_t>(next.mode)].levelDescriptions[static_cast<size_t>(next.level)].levelType) {
    case LevelType::Jeep:
      PrefManager::SaveBool(pref_keys::kNextJeep, true);
      PrefManager::SaveInt(pref_keys::kLevelKills, kills());
      LoadSceneOrMenu(g->jeepScene);
      break;
    case LevelType::Boat:
      PrefManager::SaveBool(pref_keys::kNextBoat, true);
      PrefManager::SaveInt(pref_keys::kLevelKills, kills());
      LoadSceneOrMenu(g->boatScene);
      break;
    case LevelType::Heli:
      PrefManager::SaveBool(pref_keys::kNextHeli, true);
      PrefManager::SaveInt(pref_keys::kLevelKills, kills());
      LoadSceneOrMenu(g->heliScene);
      break;
    default: LoadSceneOrMenu(record->sceneToLoad); break;
  }
}

// Falls back to the menu for an empty name, a scene outside the build or a load that reports
// failure. On success leaving_ stays set, so further taps are ignored while the scene changes.
void UIController::LoadSceneOrMenu(const std::string& scene) {
  platform::SceneManager& scenes = platform::Engine::Current().scenes();
  if (!scene.empty() && scenes.BuildIndexOf(scene) >= 0 && scenes.LoadScene(scene)) return;
  platform::LogError("UIController: the next level's scene \"%s\" is not in this build; back to the menu", scene.c_str());
  leaving_ = false;
  BackToMM();
}

}  // namespace game
