#pragma once
// UIController: the heads-up display of a gameplay scene (one per scene, reachable through `instance`).
// It starts before the level controller (lower execution order), because the level controller's set-up
// reads `instance` and the level index it took from "CurrentLevel". Each frame it writes the countdown of
// timed levels as minutes:seconds:hundredths, drives the rifle's zoom from the scope slider and writes the
// zoom as "<n>X", and hides the in-game controls while `gameui` is off. Its operations are bound to the
// HUD's buttons in the scene: the objective panel and briefs, fire and scope, pause, resume and restart,
// plus the voice lines and notices other parts call. It also opens the level-failed panel that ends a lost
// level.
//
// Advertising (hide every banner, show the large banner, the interstitial) goes through the ad facade
// (AdsWrapper); without one in the run those requests are logged and dropped.
//
// Relies on: the level controller, the player rig's input and look controllers and rifle holder
// (placeholders in game/core/pending/ until those land), AudioTurnOffGamePause on the same object, this
// object's AudioSource for one-shots, the interface's Text, Image and Slider, PanelAnimation for the fade.
// Never: decides a level's outcome.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/process_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class Image;
class PanelAnimation;
class Slider;
class Text;
}  // namespace platform

namespace game {

class GameManager;
class FPSInputController;
class AudioTurnOffGamePause;
class EnemyRadar;
class Gun;
class TextCountChanger;
class ZoomedCam;

class UIController final : public platform::Behaviour {
 public:
  static constexpr int kExecutionOrder = -100;  // before the level controller
  static constexpr const char* kChallangeBriefStory = "Hunt The Animals\nWith Only HeadShot";

  // The HUD of the current gameplay scene (a handle: unset once it is gone).
  static inline platform::Ref<UIController>& instance = TheProcessState().uiController;
  static inline bool& isPause = TheProcessState().isPause;      // a menu or result panel paused the game
  static inline bool& gamestart = TheProcessState().gamestart;  // the level has started (the view turns only while set)

  // --- Designer references ---
  platform::Ref<platform::SceneObject> Canvas;  // the result panels' canvas
  platform::Ref<platform::PanelAnimation> fade;
  platform::Ref<platform::SceneObject> showCamUI, InGameUI, PauseUI;
  platform::Ref<platform::Slider> ScopeZoomSlider;  // 0..1
  platform::Ref<platform::Text> scopeText;
  platform::Ref<platform::SceneObject> ScopeTexture;
  platform::Ref<platform::Text> achievmentHitText;
  platform::Ref<platform::SceneObject> noScopeHint, headHitHint, EnemyAlertedText;
  platform::Ref<platform::SceneObject> timerBg, BriefPanel;
  platform::Ref<platform::Text> BriefText;
  platform::Ref<platform::Text> gameplayTimerText;
  platform::Ref<platform::SceneObject> objectiveObject, zoomObjective, aimText, joystick;
  platform::Ref<platform::Slider> playerHealth;  // its parent is the health bar
  platform::Ref<platform::SceneObject> miniMap;
  platform::Ref<platform::Image> hitPoint;
  platform::Ref<platform::SceneObject> hitMarker;  // optional: flashed round the crosshair on every hit
  platform::Ref<platform::Text> currentLevelText;
  platform::Ref<platform::Slider> mouseSenstivitylider;
  platform::Ref<platform::SceneObject> loadingPanel, loadingPanel2;
  platform::AudioClipRef buttonTapSound, scopeToggleSound, walkieSoundEfect;
  std::vector<platform::AudioClipRef> killSounds, missedShotSound;
  // Used by other parts of the game.
  platform::Ref<platform::SceneObject> OnFootUI, DriveMobUI, fireBlock, targetsPanel, clawMarks;
  platform::Ref<platform::Image> fireTimer;
  // The result panels.
  platform::Ref<platform::SceneObject> LevelFailedP, LevelCompleteP, coinsPanel, treasureChest, treasureChestTop;
  platform::Ref<platform::SceneObject> coinParticle, completeCameracoinEffect, gunUnlockedPanel, gunUnlockedCamera;
  std::vector<platform::Ref<platform::SceneObject>> gunsUnlockedModel;  // one display slot per rifle number - 1
  platform::Ref<platform::SceneObject> bonusLevelPopup;
  platform::Ref<platform::Text> totalheadShotCount;
  platform::Ref<platform::Image> rIADTimerImage;
  platform::Ref<platform::Text> rIADTimerText;
  platform::Ref<TextCountChanger> BefText;  // the coin count
  std::vector<platform::Ref<platform::SceneObject>> levelCompleteTexts;
  platform::Ref<platform::Text> distanceText, perfectText, animalKilledText, levelupText, coinsGainedText;
  // The win flow's level-up and mode-unlocked panels.
  platform::Ref<platform::Text> levelText;  // the player level
  platform::Ref<platform::Slider> levellSlider;  // 0..1 of the way to the next player level
  platform::Ref<platform::SceneObject> levelUpReward, bgPanel, levelUpPanel, modeUnlockedPanel, safariUnlock, trophyUnlock;
  // Optional: the countdown as minutes and seconds only ("06:59"), shown large next to the full timer text.
  platform::Ref<platform::Text> timerClockText;
  // The radar arrows at the screen's edge (the action camera sets its hoverOnScreen).
  platform::Ref<EnemyRadar> enemyRadar;

  // --- State ---
  int32_t currentScenePart = 0;  // the chosen level index
  bool gameui = true;            // false hides the in-game controls every frame
  platform::Ref<GameManager> gm;
  platform::Ref<FPSInputController> fpsinput;
  platform::Ref<AudioTurnOffGamePause> audioToggle;
  bool betweenScope = false;     // the scope button is ignored while set
  bool scopeActive = false;      // the scope overlay is up
  // Result panels.
  int32_t coinsToAdd = 0;        // coins to credit for this level
  bool recievedCoin = false;     // a rewarded advertisement paid out in this level
  platform::RoutineHandle coinTimer;  // the running coin countdown
  int32_t currentGunIndex = 0, skinIndex = 0;  // the first-win reward: rifle number and skin number
  platform::Ref<platform::SceneObject> tempGun;  // the reward's display model
  // The objective panel is shown once per level start. While the start view (`showCamUI`) is still up and a
  // fly-in camera waits to take the player to the vantage point, a request to show it is left to the
  // fly-in's end, so the panel never covers the start button.
  bool objectiveShown = false;
  bool objectivePending = false;

  // --- Engine callbacks ---
  void Start() override;  // the start-up; runs before the level controller's (execution order)
  void Update() override;
  void OnDestroy() override;

  // --- Operations (mostly bound to buttons) ---
  void BStart();
  void HowToPlayOn();
  void HowToPlayOff();
  void EnableChallangeBrief();
  void EnableCProBrief();
  void StartTimerForChallange();
  void Brief();
  void StartGame();
  void ScopeToggle();
  void ScopDelay() { betweenScope = false; }
  void Fire();
  void firedown() {}
  void fireup() {}
  void UpdatePlayerHealth(float newHealth);
  void showAchievementText();
  void randomKillSounds();
  void randomMissedSound();
  void ShowPartHit(const std::string& hit);  // a sprite name; empty: nothing
  // Flashes the hit marker round the crosshair for a moment (a shot that struck a living target).
  void ShowHitMarker();
  void EnemyAlertedShow();
  void EnemyInvoke();
  void PauseGame();
  void ResumeGame();
  void Restart();
  void EnableVictoryStars();
  void EnableLevelUp();
  void DisableVictory();
  void ShowLevelFailed();

  // --- Result panels and the next level ---
  void ShowUnlockedGun();
  void ClaimUnlockedGun();
  void ShowCoinsAddedPanel();
  void StartCoinTimer();
  void WatchCoinAd();
  void WatchCoinAd2X();
  void ShowLevelComplete();
  void EnableCompleteTexts();
  void ShowBonusLevelPanel();
  void LoadNextLevel();
  void BackToMM();
  // The first of skins 2, 3, 4 of rifle `gunNumber` that is not owned; 4 when all are.
  [[nodiscard]] static int32_t RewardSkin(int32_t gunNumber);
  // The level after (mode, level) in a map whose modes have `levelsPerMode` levels: the next index, or
  // level 0 of the next mode (mode 2 is followed by mode 0).
  struct NextLevel {
    int32_t mode = 0, level = 0;
  };
  [[nodiscard]] static NextLevel NextLevelAfter(int32_t mode, int32_t level, const std::vector<int32_t>& levelsPerMode);
  // Hides the in-game hints, which go with the in-game controls when a level ends.
  void HidePlayHints();
  // The level-complete panel credited this level's coins.
  [[nodiscard]] bool levelCompleteShown() const noexcept { return completeShown_; }

  // The countdown text for `seconds` left: minutes (at least two digits), seconds, hundredths.
  [[nodiscard]] static std::string FormatTimer(float seconds);
  // The countdown as whole minutes and seconds, "mm:ss" (a clock a player reads at a glance).
  [[nodiscard]] static std::string FormatClock(float seconds);
  // The scope zoom text for a slider value 0..1: "1X" .. "11X".
  [[nodiscard]] static std::string FormatScope(float value);

  static void Describe(platform::TypeBuilder<UIController>& t);

 private:
  platform::Routine BriefRoutine();
  platform::Routine VoiceLine(std::vector<platform::AudioClipRef> lines);
  platform::Routine RestartRoutine();
  platform::Routine HideAlertLater();
  platform::Routine HideHitMarkerLater();
  static constexpr float kAlertSeconds = 4.0f;
  static constexpr float kHitMarkerSeconds = 0.35f;  // real time: it shows in slow motion as well
  platform::RoutineHandle hitMarkerTimer_;
  void PlayOnce(const platform::AudioClipRef& clip);
  [[nodiscard]] bool FpsMovementLevel() const;
  void CommonPanelOpening();
  void StartUp();
  void LowerScope();
  bool RewardAsked();
  // Asks for the rewarded advertisement of the xN coin offer; `completeAfter`: the level-complete panel
  // follows, paid or not.
  void AskCoinReward(int32_t times, bool completeAfter);
  void CountCoins(int from, int to);
  platform::Routine ChestAnimation();
  platform::Routine CoinCountdown();
  platform::Routine CoinReward(int32_t times, bool completeAfter);
  platform::Routine RevealCompleteTexts();
  platform::Routine NextLevelRoutine();
  void LoadSceneOrMenu(const std::string& scene);
  // The level-start overview camera is flying to the player's eyes.
  [[nodiscard]] bool OverviewFliesIn() const;
  platform::Ref<ZoomedCam> overviewCam_;  // the scene's overview camera, found at start-up

  bool completeShown_ = false;   // coins credited: the level-complete panel opened
  // A rewarded advertisement was asked for and has not answered (for at most kRewardAnswerWait s).
  static constexpr double kRewardAnswerWait = 3.0;
  bool rewardPending_ = false;
  double rewardAskedAt_ = 0.0;
  bool paidTimes5_ = false, paidTimes2_ = false;  // each offer pays once a level
  bool leaving_ = false;         // next level or menu chosen
  void HideFollowedHints();
  [[nodiscard]] bool StartViewWaits() const;  // the start view is up and a fly-in waits for its button
  void BackKey();
};

}  // namespace game
