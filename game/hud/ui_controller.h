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
  platform::Ref<platform::Text> currentLevelText;
  platform::Ref<platform::Slider> mouseSenstivitylider;
  platform::Ref<platform::SceneObject> loadingPanel, loadingPanel2;
  platform::AudioClipRef buttonTapSound, scopeToggleSound, walkieSoundEfect;
  std::vector<platform::AudioClipRef> killSounds, missedShotSound;
  // Used by other parts of the game.
  platform::Ref<platform::SceneObject> OnFootUI, DriveMobUI, fireBlock, targetsPanel, clawMarks;
  platform::Ref<platform::Image> fireTimer;
  // The level-failed panel.
  platform::Ref<platform::SceneObject> LevelFailedP;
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
  void EnemyAlertedShow();
  void EnemyInvoke();
  void PauseGame();
  void ResumeGame();
  void Restart();
  void EnableVictoryStars();
  void EnableLevelUp();
  void DisableVictory();
  void ShowLevelFailed();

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
  static constexpr float kAlertSeconds = 4.0f;
  void PlayOnce(const platform::AudioClipRef& clip);
  [[nodiscard]] bool FpsMovementLevel() const;
  void CommonPanelOpening();
  void StartUp();
  void HideFollowedHints();
  [[nodiscard]] bool StartViewWaits() const;  // the start view is up and a fly-in waits for its button
  void BackKey();
};

}  // namespace game
