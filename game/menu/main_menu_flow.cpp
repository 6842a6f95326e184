// The menu's panel flow: start-up, the transitions between the panels with their covers and
// advertisements, the back key's exit panel, the coins display, the start of a level, the store links.
#include <string>

#include "game/core/constants.h"
#include "game/core/level_selection.h"
#include "game/core/map_store.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/menu/level_button.h"
#include "game/menu/main_menu_controller.h"
#include "game/menu/menu_ads.h"
#include "game/services/debug_manager.h"
#include "game/services/fb_analytics.h"
#include "game/services/loading.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/services/platform_services.h"
#include "platform/tween/tweens.h"
#include "platform/ui/bound_call.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_animation.h"

namespace game {

using platform::AdPosition;
using platform::SetActive;

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void MainMenuController::OnCreated() {
  // Set at creation, so that other components such as LevelButton can reach the controller through
  // the handle.
  instance = platform::Ref<MainMenuController>(this);
  audioSource = platform::Ref<platform::AudioSource>(gameObject().GetComponent<platform::AudioSource>());
  // The list holds plain pointers: the records belong to the map store, and this object must not
  // delete them.
  mapData = MapStore::Shared().maps();
}

void MainMenuController::OnDestroy() {
  // Clears the handle only if it still names this object. If the next menu's controller has
  // registered before this one goes, an unconditional reset would wipe out the new entry.
  if (instance.Get() == this) instance = {};
}

void MainMenuController::Start() {
  CoinsUpdate();
  // The time scale outlives a scene change, and the transitions below wait with WaitForSeconds
  // rather than the real-time version. A scale of 0 left by a level would hold them up.
  if (platform::Engine* e = engine()) e->clock().SetTimeScale(1.0f);
  // The first level of the first map's free roam is open in a fresh install: its mark must exist.
  const std::string firstMark = pref_keys::UnlockedLevelMap(0, 2);
  // A missing mark and a stored 0 both read as 0, and both end as a stored 0. A higher mark, say
  // 3, is not touched, so progress survives.
  if (PrefManager::LoadInt(firstMark, 0) == 0) PrefManager::SaveInt(firstMark, 0);
  // The buttons begin locked and refuse presses until a later SetupLevelIcon call opens them.
  for (size_t i = 0; i < levelButtons.size(); ++i)
    if (LevelButton* b = levelButtons[i].Get()) b->SetupLevelIcon(true, static_cast<int>(i) + 1);
  ChangeModeSelection(2);
  StartRoutine(appOpenShow());
  RefreshModeOffersAtStartUp();
  ChangeModeSelection(2);
  MenuAds::Current().ShowBanner(AdPosition::TopLeft);
  // Back from a level: straight on to the rifle selection.
  if (gameplayStarted) Play();
}

void MainMenuController::Update() {
  DetectSwipe();
  // The back key is answered without asking `inTWeen`, so the exit panel can also come up in the
  // middle of a transition.
  if (platform::Engine* e = engine(); e && e->input().BackKeyDown()) OpenExitPanel();
}

platform::Routine MainMenuController::appOpenShow() {
  co_await platform::WaitForSeconds(1.0f);
  // The flag belongs to the process, so returning to the menu does not log the event again. It is
  // tested after the wait and set with no suspension in between, so two of these routines cannot
  // both log.
  if (appOpen) co_return;
  appOpen = true;
  Log("ZideAppOpen");
}

// ---------------------------------------------------------------------------------------------------
// Small helpers

float MainMenuController::FadeWait() const {
  const platform::PanelAnimation* f = fadePanel.Get();
  // Without a fade panel the length is 0, and the transitions carry on with a zero wait.
  return f ? f->AnimationLength() : 0.0f;
}

void MainMenuController::Click() {
  if (platform::AudioSource* a = audioSource.Get()) a->PlayOneShot(clickSound);
}

void MainMenuController::PlayWoshSound() {
  if (platform::AudioSource* a = audioSource.Get()) a->PlayOneShot(woshSound);
}

void MainMenuController::Log(const std::string& event) const {
  // Without the facade the event is only noted in the debug log; it is not kept for later.
  if (FbAnalytics* fb = FbAnalytics::Instance()) fb->LogEvent(event);
  else DebugManager::CustomLog("menu: no analytics facade; " + event + " dropped");
}

void MainMenuController::CoinsUpdate() {
  // The displays show the total as stored at this moment. Code that changes the stored coins has
  // to call this again, or the old number stays up.
  const std::string total = std::to_string(PrefManager::LoadInt(pref_keys::kTotalCoins, 0));
  for (const auto& t : coinTexts)
    if (platform::Text* text = t.Get()) text->text = total;
  if (platform::Text* text = coins.Get()) text->text = total;
}

void MainMenuController::MainButtonsTween() {
  // Flips the buttons from whatever state they are in, so calls must pair up: Play or
  // MMToModeSelection closes them and GunToMM opens them again. One call too many leaves them the
  // wrong way round.
  for (const auto& b : mainmenuButtonsTween)
    if (platform::PanelAnimation* a = b.Get()) a->Toggle();
}

// ---------------------------------------------------------------------------------------------------
// Transitions

void MainMenuController::Play() {
  // `inTWeen` is the lock shared by the guarded transitions. It is taken here, before the routine
  // starts, so a second press during the fade is refused; the routine releases it, and a path that
  // forgot to would block the guarded buttons.
  if (inTWeen) return;
  inTWeen = true;
  MainButtonsTween();
  StartRoutine(OpenGunSelection());
  SetActive(mainmenu3D, false);
  Click();
}

platform::Routine MainMenuController::OpenGunSelection() {
  co_await platform::WaitForSeconds(FadeWait());
  SetActive(gunCamera, true);
  SetActive(gunSelectionPanel, true);
  // The rifle selection is reached by operation name rather than by type, and only once its panel
  // is active.
  if (gunManager.Get()) platform::InvokeBoundCall({gunManager, "", "ChangeToLatestGun", {}}, {}, "MainMenuController");
  SetActive(mainMenuPanel, false);
  inTWeen = false;
  SetActive(loadingSplash, true);
  // The cover stays up for 0.5 + 7.5 = 8 seconds in all, counted after the fade.
  co_await platform::WaitForSeconds(kCoverAdDelay);
  MenuAds::Current().ShowMediumRectangle(AdPosition::TopRight);
  co_await platform::WaitForSeconds(kCoverSeconds);
  MenuAds::Current().HideAllBanners();
  MenuAds::Current().ShowBanner(AdPosition::TopLeft);
  SetActive(loadingSplash, false);
  Log("ZideGunSelectionOpened");
}

void MainMenuController::GunSelectionToModeSelection() {
  if (inTWeen) return;
  inTWeen = true;
  SetActive(gunSelectionPanel, false);
  StartRoutine(GSToModeSelec());
  Click();
}

platform::Routine MainMenuController::GSToModeSelec() {
  co_await platform::WaitForSeconds(FadeWait());
  SetActive(gunCamera, false);
  SetActive(gunSelectionPanel, false);
  SetActive(loadingSplash2, true);
  // The cover goes up half a second before the advertisements are asked for, so it is already in
  // place behind them.
  co_await platform::WaitForSeconds(kCoverAdDelay);
  MenuAds::Current().ShowInterstitial();
  MenuAds::Current().ShowMediumRectangle(AdPosition::TopRight);
  co_await platform::WaitForSeconds(kCoverSeconds);
  MenuAds::Current().HideAllBanners();
  SetActive(loadingSplash2, false);
  SetActive(ModeSelectionPanel, true);
  // Unlike OpenGunSelection, this transition keeps the lock through the whole cover and lets go
  // only when the mode panel is up.
  inTWeen = false;
  MenuAds::Current().HideAllBanners();
  MenuAds::Current().ShowBanner(AdPosition::BottomLeft);
  Log("ZideModeSelectionOpened");
}

void MainMenuController::GunSelectionBack() {
  if (inTWeen) return;
  inTWeen = true;
  SetActive(gunSelectionPanel, false);
  StartRoutine(GunToMM());
  Click();
}

platform::Routine MainMenuController::GunToMM() {
  co_await platform::WaitForSeconds(FadeWait());
  SetActive(mainMenuPanel, true);
  SetActive(mainmenu3D, true);
  inTWeen = false;
  // Undoes the single toggle made on leaving the main menu. The panel is activated first, so the
  // buttons move on a visible panel.
  MainButtonsTween();
  SetActive(gunSelectionPanel, false);
  SetActive(gunCamera, false);
}

void MainMenuController::OpenMainButtons() {
  // Opens only closed buttons, so it ends with them open from any starting state, where a toggle
  // would close those already open.
  for (const auto& b : mainmenuButtonsTween)
    if (platform::PanelAnimation* a = b.Get(); a && !a->isOpen()) a->Open();
}

void MainMenuController::MMToModeSelection() {
  if (inTWeen) return;
  inTWeen = true;
  MainButtonsTween();
  StartRoutine(MainMenuToModeSelection());
}

platform::Routine MainMenuController::MainMenuToModeSelection() {
  // This way has no loading cover: it waits one second plus the fade length after the buttons
  // begin to move, then swaps the panels.
  co_await platform::WaitForSeconds(1.0f);
  co_await platform::WaitForSeconds(FadeWait());
  SetActive(ModeSelectionPanel, true);
  SetActive(mainMenuPanel, false);
  inTWeen = false;
  MenuAds::Current().ShowInterstitial();
}

void MainMenuController::ModeSelectionBack() {
  if (inTWeen) return;
  inTWeen = true;
  SetActive(ModeSelectionPanel, false);
  SetActive(mainMenuPanel, false);
  // Someone who came by MMToModeSelection still has the main menu's backdrop active, since that
  // transition hides only the panel. It has to go before the rifle selection appears.
  SetActive(mainmenu3D, false);
  StartRoutine(ModetoGunSelection());
  Click();
  MenuAds& ads = MenuAds::Current();
  if (ads.FacadePresent()) ads.HideAllBanners();
  ads.ShowBanner(AdPosition::TopLeft);
}

platform::Routine MainMenuController::ModetoGunSelection() {
  co_await platform::WaitForSeconds(FadeWait());
  SetActive(ModeSelectionPanel, false);
  SetActive(gunSelectionPanel, true);
  inTWeen = false;
  SetActive(gunCamera, true);
}

void MainMenuController::ModeToLevelSection(int i) {
  SetActive(ModeSelectionPanel, false);
  StartRoutine(OpenLevelSelection(i));
  Click();
  // Runs at once, while the map changes 0.1 s later in the routine, so mode 2 is already set when
  // ChangeMapToIndex is called. For i = 1 the order is mode 2, saved map 1, then the change to map
  // 1.
  ChangeModeSelection(2);
  Log("ZideLevelSelectionOpened");
}

platform::Routine MainMenuController::OpenLevelSelection(int i) {
  co_await platform::WaitForSeconds(0.1f);
  MenuAds::Current().HideAllBanners();
  MenuAds::Current().ShowBanner(AdPosition::TopLeft);
  SetActive(ModeSelectionPanel, false);
  // The panel is shown before the map is changed, because a LevelButton set up while inactive
  // stays at scale zero.
  SetActive(levelSelectPanel, true);
  PrefManager::SaveInt(pref_keys::kCurrentMap, i);
  ChangeMapToIndex(i);
}

void MainMenuController::LevelselectionBack() {
  if (inTWeen) return;
  inTWeen = true;
  StartRoutine(LevelselectionToModeSelection());
  Click();
}

platform::Routine MainMenuController::LevelselectionToModeSelection() {
  co_await platform::WaitForSeconds(FadeWait());
  inTWeen = false;
  MenuAds::Current().HideAllBanners();
  MenuAds::Current().ShowBanner(AdPosition::BottomLeft);
  // The new panel is switched on before the old one goes off, with no wait in between, so no frame
  // is left without a panel.
  SetActive(ModeSelectionPanel, true);
  SetActive(levelSelectPanel, false);
}

void MainMenuController::BackToMM() { StartRoutine(LSToMM()); }

platform::Routine MainMenuController::LSToMM() {
  co_await platform::NextFrame();
  SetActive(levelSelectPanel, false);
  SetActive(mainMenuPanel, true);
  // The way to the level selection closed the main menu's buttons and hid its backdrop: both come back,
  // or the main menu would have no PLAY.
  SetActive(mainmenu3D, true);
  OpenMainButtons();
}

void MainMenuController::OpenMarketPanel(bool close) {
  StartRoutine(MarketPanelOpen(close));
  Click();
}

platform::Routine MainMenuController::MarketPanelOpen(bool close) {
  co_await platform::WaitForSeconds(0.05f);
  // True closes and false opens, and only opening is logged.
  if (close) {
    SetActive(marketPanel, false);
    co_return;
  }
  SetActive(marketPanel, true);
  Log("ZideStoreOpened");
}

void MainMenuController::Gunselection() {
  // Switches at once, with no fade and no `inTWeen`, and unlike Play it does not ask for
  // ChangeToLatestGun.
  SetActive(levelSelectPanel, false);
  SetActive(gunselection, true);
  SetActive(gunselectioncanvas, true);
}

// ---------------------------------------------------------------------------------------------------
// The back key and leaving the game

void MainMenuController::OpenExitPanel() {
  platform::SceneObject* panel = exitPanel.Get();
  if (!panel) return;
  panel->SetActive(true);
  // Reset on every opening, since the last one left the panel at full size and the tween to 1
  // would then show no movement. A back press while the panel is open replays the growth.
  panel->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  platform::Tweens::Scale(panel->transform(), 1.0f, 0.2f);
  Log("ZideExitPanelOpen");
}

void MainMenuController::CloseExitPanel() { SetActive(exitPanel, false); }

void MainMenuController::CloseGame() {
  // Logged before the request to quit, as the program may end after it. Quit itself logs nothing.
  Log("ZideExitClicked");
  Quit();
}

void MainMenuController::Quit() {
  if (platform::PlatformServices::HasCurrent()) platform::PlatformServices::Current().device().RequestQuit();
}

// ---------------------------------------------------------------------------------------------------
// Store links

void MainMenuController::OpenLink(const std::string& url, const char* what) {
  Click();
  // The click has sounded by now, so a press is heard even when there is no link to open.
  if (url.empty()) {
    platform::LogWarning("menu: no %s link is set in this build", what);
    return;
  }
  // The device opens only http and https addresses, and never through a shell.
  if (platform::PlatformServices::HasCurrent()) platform::PlatformServices::Current().device().OpenURL(url);
}

void MainMenuController::More() {
  const Constants* c = Constants::Instance();
  // Missing constants give an empty address, which ends in OpenLink's warning.
  OpenLink(c ? c->moregames : std::string(), "more-games");
}

void MainMenuController::Rate() {
  const Constants* c = Constants::Instance();
  OpenLink(c ? c->rateus : std::string(), "rate");
}

// ---------------------------------------------------------------------------------------------------
// Starting a level

void MainMenuController::StartLevel() {
  // Set for the whole process, so the next menu's Start goes straight on to the rifle selection.
  gameplayStarted = true;
  // One level start per visit: a second press while the first one loads would load the scene twice.
  if (startGameRuns_++ > 0) return;
  StartRoutine(StartGameTransition());
  Click();
}

platform::Routine MainMenuController::StartGameTransition() {
  SetActive(levelSelectPanel, false);
  SetActive(loadingSplash, true);
  if (platform::SceneObject* cover = loadingSplash.Get())
    if (loading* texts = cover->GetComponent<loading>()) texts->GameTextLoader();
  MenuAds& ads = MenuAds::Current();
  if (ads.FacadePresent()) ads.HideAllBanners();
  co_await platform::WaitForSeconds(kLevelLoadSeconds);
  // The selection is read after the seven seconds, so what is selected then is what starts.
  MapScripableObject* map = CurrentMapRecord();
  std::vector<LevelData>* list = CurrentLevels();
  // With 10 levels, 0 to 9 pass and 10 is refused. The size is cast so that the comparison stays
  // signed.
  if (!map || !list || currentLevel < 0 || currentLevel >= static_cast<int32_t>(list->size())) {
    platform::LogError("menu: map %d, mode %d has no level %d to start", currentMap, currentMode, currentLevel);
    SetActive(loadingSplash, false);
    SetActive(levelSelectPanel, true);
    // Together with the panel's return this makes the start button work again; without it, later
    // presses would be ignored.
    startGameRuns_ = 0;
    co_return;
  }
  // The selection is handed over for storing before the scene is checked, so the failure below
  // does not take it back.
  const std::string scene = StoreLevelSelection(currentMap, currentMode, currentLevel, *map, Constants::Instance());
  platform::SceneManager& scenes = manager();
  if (scene.empty() || scenes.BuildIndexOf(scene) < 0) {
    platform::LogError("menu: the scene \"%s\" of map %d, mode %d, level %d is not in this build", scene.c_str(), currentMap,
                       currentMode, currentLevel);
    SetActive(loadingSplash, false);
    SetActive(levelSelectPanel, true);
    startGameRuns_ = 0;
    co_return;
  }
  // On success the cover stays up and the count stays above 0, so nothing can start a second load
  // while this scene is leaving.
  scenes.LoadScene(scene);
}

}  // namespace game
