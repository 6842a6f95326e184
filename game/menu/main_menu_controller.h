#pragma once
// MainMenuController: the whole main menu scene (one per scene, reachable through `instance`). The player
// goes main menu -> rifle selection -> mode selection (with the map carousel) -> level selection -> the
// level, each step with a way back; the controller switches the panels with timed transitions behind the
// fade and the loading covers, places banners and interstitials around them, shows the coins, logs the
// menu's analytics events, answers the back key with the exit panel (on every panel; it never navigates)
// and finally writes the chosen map, mode and level into the preferences store and loads the level's
// scene. Coming back from a level (a level was started in this process) opens the rifle selection at once.
//
// Its work is split by purpose over several files:
//   main_menu_flow.cpp        the panels, their transitions, covers and advertisements, the back key,
//                             the coins display, the start of a level, the store links, quitting
//   main_menu_selection.cpp   the map and level carousels, the level buttons, the unlock rules with their
//                             marks in the store, quick start, the next level, the swipes, the picture picker
//   main_menu_rewards.cpp     free coins for a rewarded advertisement (500 each, with flying coins)
//   main_menu_unlocks.cpp     modes and levels opened early by rewarded advertisements, the mode pop-up
//   main_menu_describe.cpp    the designer fields and the operations bound to the buttons
//
// The maps are the map store's (content/maps/index.json lists them, in carousel order), read at creation,
// so the carousels show however many maps the content has. The rifle selection is another component
// (`gunManager`'s object): the controller only asks it for "ChangeToLatestGun" by name.
// Advertising goes through MenuAds (banners, interstitials, rewarded), analytics through FbAnalytics.
//
// Relies on: MapStore, PrefManager and pref_keys, Constants (scene names, store links), MenuAds,
// FbAnalytics, the interface's Text, Image, ScrollRect and PanelAnimation, the tweening module, the
// engine's input (pointer, touches, the back key) and its device services (links, quitting).
// Never: changes a level record except where a rewarded unlock says so, or writes a mark lower than it was.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/map_records.h"
#include "game/core/process_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace platform {
class AudioSource;
class Image;
class PanelAnimation;
class ScrollRect;
class Text;
template <class C>
class TypeBuilder;
}  // namespace platform

namespace game {

class LevelButton;

class MainMenuController final : public platform::Behaviour {
 public:
  // The controller of the current menu scene (a handle: unset once it is gone).
  static inline platform::Ref<MainMenuController>& instance = TheProcessState().mainMenu;
  // "ZideAppOpen" has been logged in this process.
  static inline bool& appOpen = TheProcessState().menuAppOpen;
  // A level has been started from the menu in this process: the menu then opens on the rifle selection.
  static inline bool& gameplayStarted = TheProcessState().gameplayStarted;

  // Seconds of the covers and waits of the transitions.
  static constexpr float kCoverAdDelay = 0.5f;    // cover up -> medium rectangle
  static constexpr float kCoverSeconds = 7.5f;    // medium rectangle -> cover down
  static constexpr float kLevelLoadSeconds = 7.0f;
  static constexpr int kFreeCoins = 500;
  static constexpr int kFlyingCoins = 10;

  // --- Panels and covers ---
  platform::Ref<platform::SceneObject> loadingSplash, loadingSplash2;
  platform::AudioClipRef clickSound, woshSound;
  platform::Ref<platform::SceneObject> mainMenuPanel, gunSelectionPanel, levelSelectPanel, ModeSelectionPanel, marketPanel,
      exitPanel;
  platform::Ref<platform::SceneObject> mainmenu3D, gunCamera, gunselection, gunselectioncanvas;
  platform::Ref<platform::PanelAnimation> fadePanel;
  std::vector<platform::Ref<platform::PanelAnimation>> mainmenuButtonsTween;
  platform::Ref<platform::Text> coins;
  std::vector<platform::Ref<platform::Text>> coinTexts;  // index 10 is where the flying coins land
  platform::Ref<platform::SceneObject> gunManager;       // the rifle selection's object (weaponselection)
  platform::Ref<platform::AudioSource> audioSource;      // this object's, taken at creation
  bool inTWeen = false;                                  // a guarded transition is running

  // --- Map and level selection ---
  std::vector<MapScripableObject*> mapData;  // the map store's maps, in carousel order (not designer data)
  int32_t currentMap = 0, currentMode = 0, currentLevel = 0;
  int32_t tempCurrentLevel = 0;
  platform::Ref<platform::Image> currentMapImage, prevMapImage, mapBG;
  platform::Ref<platform::Text> currentMapName, prevMapName, currentMapLockedText;
  platform::Ref<platform::SceneObject> mapLockedImage, nextMapArrow, backMapArrow;
  platform::Ref<platform::Text> currentLevelText, prevLevelText, currentLevelDescription, currentLevelLockedText;
  platform::Ref<platform::SceneObject> levelLocked, nextLevelArrow, backLevelArrow;
  platform::Ref<platform::SceneObject> startButton;
  platform::Ref<platform::SceneObject> watchLevelAd;
  platform::Ref<platform::Text> watchLevelAdText;
  std::vector<platform::Ref<platform::SceneObject>> modeSelection;
  std::vector<platform::Ref<LevelButton>> levelButtons;
  platform::Ref<platform::ScrollRect> levelScrollBar;
  platform::Ref<LevelButton> tropyButton;
  platform::Ref<LevelButton> currentLevelBtn;
  platform::Ref<platform::SceneObject> mapArea, mapArea2, levelArea;  // their screen rectangles take swipes
  platform::Vec2 initialPos;
  bool isClickedInsideAreaOfGun = false;
  bool isClickedInsideAreaOfLevel = false;
  std::vector<platform::Ref<platform::SceneObject>> levels;  // pictures of the picture picker

  // --- Coin rewards ---
  platform::Ref<platform::SceneObject> rewardCompletePanel, coinImage;

  // --- Rewarded unlocks ---
  platform::Ref<platform::Text> watchLevelAdTextMode1, watchLevelAdTextMode2;
  platform::Ref<platform::SceneObject> watchLevelAdMode1, watchLevelAdMode2;
  platform::Ref<platform::SceneObject> modeUnlockPanel;
  platform::Ref<platform::Text> modeUnlockTime;
  platform::RoutineHandle modeUnlockRoutine;
  bool mode2PopupShown = false, mode3PopupShown = false;

  // --- Lifecycle ---
  void OnCreated() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- Panel flow (buttons) ---
  void Play();
  void MMToModeSelection();
  void GunSelectionToModeSelection();
  void GunSelectionBack();
  void ModeSelectionBack();
  void ModeToLevelSection(int i);
  void LevelselectionBack();
  void BackToMM();
  void OpenMarketPanel(bool close);
  void CloseExitPanel();
  void CloseGame();
  void Quit();
  void More();
  void Rate();
  void PlayWoshSound();
  void Gunselection();
  void StartLevel();
  void CoinsUpdate();
  void MainButtonsTween();
  void OpenExitPanel();

  // --- Map and level selection ---
  void ChangeMap(bool next);
  void ChangeMapToIndex(int index);
  [[nodiscard]] bool CheckForMapUnlocked();
  void ChangeModeSelection(int mode);
  void ChangeLevel(bool next);
  void ChangeLevelToIndex(int levelIndex);
  [[nodiscard]] bool CheckForLevelUnlocked();
  void ChangeLevel(LevelButton* level);
  void LoadNextLevel();
  void StartLevelQuick();
  void clickbut(int j);

  // --- Coin rewards ---
  void RewardClick(int logType);
  void RewardedVideoComplete(int logType);
  void RewardCompleteFreeCoins(int logType);
  void FlyCoin();
  void CloseRewardCompletePanel();

  // --- Rewarded unlocks ---
  void RefreshModeOffers();
  void ModeUnlockPopup();
  void StopModeUnlockRoutine();
  void LoadLevelUnlockAd();
  void LoadLevelUnlockAd(int mode);
  void LoadLevelUnlockAdQuick();
  void RecieveLevelUnlockReward(bool quickUnlock);

  // The levels of the current map and mode (empty when the selection is outside the content).
  [[nodiscard]] std::vector<LevelData>* CurrentLevels();
  [[nodiscard]] MapScripableObject* CurrentMapRecord();

  static void Describe(platform::TypeBuilder<MainMenuController>& t);

 private:
  // Transitions.
  platform::Routine OpenGunSelection();
  platform::Routine GSToModeSelec();
  platform::Routine GunToMM();
  platform::Routine MainMenuToModeSelection();
  platform::Routine ModetoGunSelection();
  platform::Routine OpenLevelSelection(int i);
  platform::Routine LevelselectionToModeSelection();
  platform::Routine LSToMM();
  platform::Routine MarketPanelOpen(bool close);
  platform::Routine StartGameTransition();
  platform::Routine appOpenShow();
  platform::Routine ActivateLevelButton();
  platform::Routine FlyOneCoin(int i);
  platform::Routine ModeUnlockCountdown();
  [[nodiscard]] float FadeWait() const;
  void OpenMainButtons();  // the main menu's buttons that are closed open again
  void Click();
  void Log(const std::string& event) const;
  void OpenLink(const std::string& url, const char* what);

  // Selection helpers.
  void DetectSwipe();
  void RefreshModeOffersAtStartUp();
  [[nodiscard]] int ModeCount() const;
  [[nodiscard]] int LevelCount() const;
  [[nodiscard]] std::string MapLetter() const;
  [[nodiscard]] std::string LockedMapText(const MapScripableObject& map) const;
  [[nodiscard]] std::string LockedLevelText(const LevelData& level) const;
  int startGameRuns_ = 0;  // level starts asked for in this visit (the first one counts)
};

}  // namespace game
