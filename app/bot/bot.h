#pragma once
// Bot: the autoplay player. After each frame it looks at the game (BotEyes) and decides; before the next
// frame its hands (BotHands) feed what it decided into the engine's Input. What it does, in this order:
//   menu      a button that moves the game on is shown ("BEGIN HUNT", "GO", "START", "RESUME", ...):
//             it taps it, one tap at a time with a pause between, as a player reads and taps; on the result
//             panels it claims the reward ("CLAIM"), or first watches the rewarded advertisement offered
//             ("WATCH AD X5") when `watchAds` is set, and goes on to "NEXT LEVEL";
//   waiting   the world is not shown through the player's own camera (the level-start overview, a
//             cutscene, the slow-motion replay of the final shot), time runs slow or stands still, or the
//             rifle's controls are hidden: it takes its fingers off and holds still;
//   searching no living target and no hint: it holds still (more animals may come);
//   turning   it drags on the look pad toward the aim point: a level's hint (BotHint) first, else the
//             nearest living target's head zone (its largest zone when it has no head zone);
//   aiming    near the point it tracks it, raises the scope ("SCOPE") for far targets and sets the zoom
//             slider by the distance (and waits for both before it shoots), and taps "FIRE" when the
//             crosshair rests on a living hit zone (the one it aims at; after a few seconds of trying, any
//             living zone of that target), the view holds steady on it and the rifle's wait indicator is
//             not over the fire button.
// It never presses a button the game would not let a finger reach: a button is pressed at a point where
// the interface's hit test finds it. A button that content covers with another control is not pressed at
// all (a phone's player could not press it either), and the log says once what covers it; a covered FIRE
// therefore shows as a stuck level.
// Handicaps for tests: `fire` false never fires; `aimOffsetDegrees` aims that far above the point and,
// with `fireOnlyOnTarget` false, fires once the view rests there (a bot that misses).
// Relies on: BotEyes, BotHands, LookControl, the engine's Input and clock (time scale, as the player sees
// slow motion). Never: calls a game component, presses a button by calling it, or moves an object.
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/ad_player.h"
#include "app/bot/bot_eyes.h"
#include "app/bot/bot_hands.h"
#include "app/bot/look_control.h"
#include "platform/scene/ref.h"

namespace platform {
class Engine;
class Slider;
}

namespace app::bot {

struct BotSettings {
  bool fire = true;                  // false: never presses FIRE
  bool fireOnlyOnTarget = true;      // false: fires when the view rests on the aim point, whatever is there
  float aimOffsetDegrees = 0.0f;     // aims this far above the aim point
  std::string lookPadButton = "RightTouchPad";
  float scopeDistance = 12.0f;       // world units: farther targets are shot through the scope
  bool watchAds = true;              // on a result panel: watch the rewarded advertisement offered, or decline it
  // Plays through the main menu: a won level goes back to the menu ("MENU", not "NEXT LEVEL"), and on the
  // level selection the bot taps the first open level button ("LEVEL n", accepting presses) that it has
  // not tapped yet in this run, going through the hunts' tabs (free roam, animal hunt, dino hunt) and
  // closing a locked hunt's pop-up ("CLOSE").
  bool viaMenu = false;
};

class Bot {
 public:
  enum class State { Starting, Menu, Waiting, Searching, Turning, Aiming };

  static constexpr int kMenuTapPause = 30;      // frames between two taps on the interface's buttons
  static constexpr int kButtonLookEvery = 6;    // frames between two looks over the buttons
  static constexpr int kShotPause = 40;         // frames after a shot before the next
  static constexpr int kAnyZoneAfter = 180;     // frames on one target after which any of its zones will do
  static constexpr int kGiveUpTargetAfter = 900;  // frames on one target before trying the next nearest
  static constexpr int kScopeWait = 90;         // frames to wait for a scope asked for before firing without
  static constexpr float kZoomTolerance = 0.1f; // how close the zoom slider must be to the wanted value

  Bot(platform::Engine& engine, BotSettings settings = {});

  // Before each frame: hands the gestures decided after the last frame to the input.
  void BeforeFrame();
  // After each frame: looks and decides.
  void AfterFrame();

  [[nodiscard]] State state() const noexcept { return state_; }
  [[nodiscard]] static const char* StateName(State s) noexcept;
  // Presses of FIRE (button taps or the fire key) so far.
  [[nodiscard]] int shots() const noexcept { return shots_; }
  // Taps on buttons that move the game on, by label, in order (for tests and the debug log).
  [[nodiscard]] const std::vector<std::string>& menuTaps() const noexcept { return menuTaps_; }
  // With viaMenu: the level buttons tapped so far ("FREE ROAM/LEVEL 1", ...: the hunt's tab and the
  // button), kept by the caller across the bots of one run (each level gets a fresh bot). Null: the bot
  // keeps its own.
  void SetLevelButtonsTapped(std::vector<std::string>* tapped) noexcept { levelButtonsTapped_ = tapped; }
  // With viaMenu: the maps of the content and how many of them the run has finished (kept by the caller,
  // like the buttons tapped). On the map page the bot steps the carousel (">") past the finished maps
  // before it taps PLAY; a map whose hunts offer nothing new is finished, and the level selection's BACK
  // leads to the next.
  void SetMenuMaps(int* mapsDone, int mapCount) noexcept {
    mapsDone_ = mapsDone;
    mapCount_ = mapCount;
  }
  // With viaMenu: on every map, in every hunt of the level selection the bot found no open level button it
  // had not tapped yet (each looked at for kOutOfLevelsFrames frames).
  [[nodiscard]] bool outOfLevels() const noexcept { return outOfLevels_; }
  static constexpr int kOutOfLevelsFrames = 180;

 private:
  struct KnownButton {
    platform::Ref<platform::SceneObject> object;
    std::string label;
    platform::Rect rect;
    bool reachable = false;
    platform::Vec2 pressPoint;
    std::string coveredBy;
  };
  struct Aim {
    bool valid = false;
    platform::Vec3 point;
    float radius = 0.2f;               // world units
    platform::SceneObject* target = nullptr;  // the animal or the hinted object
    platform::Collider* zone = nullptr;       // the zone aimed at (null for a hint)
    platform::SceneObject* hint = nullptr;
  };

  void Decide();
  void LookOverButtons();
  [[nodiscard]] const KnownButton* Button(const std::string& label) const;
  [[nodiscard]] bool MoveGameOn();
  // With viaMenu, on the level selection: the button to tap next (a level button, with `isLevel` set; a
  // hunt's tab once the shown hunt has no open level left to play; a locked hunt pop-up's CLOSE), or null.
  [[nodiscard]] const KnownButton* NextLevelButton(bool& isLevel);
  // The run's name of a level button: the map shown, the hunt's tab and the button's label.
  [[nodiscard]] std::string LevelKey(const std::string& label) const;
  void HoldStill(State why);
  [[nodiscard]] Aim ChooseAim(const SeenView& view);
  void Turn(const SeenView& view, const Aim& aim);
  void Scope(const SeenView& view, const Aim& aim, float errorDegrees);
  void MaybeFire(const SeenView& view, const Aim& aim, float errorDegrees, float relativeRateDegrees);
  // For a far target: the scope is up and zoomed for the distance (or cannot be, or did not come up).
  [[nodiscard]] bool ScopeReady(const SeenView& view, const Aim& aim);
  [[nodiscard]] static float ZoomFor(float distance);  // the zoom slider's value (0..1) for a distance
  [[nodiscard]] platform::Vec2 SliderPoint(const platform::Slider& slider, float value) const;
  [[nodiscard]] bool GripLookPad(platform::Vec2 towards);
  [[nodiscard]] bool OnAimedThing(const platform::Collider* under, const Aim& aim) const;
  // Taps the button where a finger reaches it; false (and a line in the log) when nothing can.
  bool Press(const KnownButton& button, const char* what);

  platform::Engine* engine_;
  BotSettings settings_;
  BotEyes eyes_;
  BotHands hands_;
  AdPlayer adPlayer_;
  LookControl look_;
  State state_ = State::Starting;
  int64_t frame_ = 0;

  std::vector<KnownButton> buttons_;
  int64_t nextButtonLook_ = 0;
  int64_t nextMenuTap_ = 0;
  std::vector<std::string> menuTaps_;
  std::vector<std::pair<platform::Ref<platform::SceneObject>, int>> menuTapCounts_;  // taps per button
  int64_t lastTap_ = -10;  // frame of the last tap on a rifle control (one finger at a time on them)

  // The target being worked on, and how the view and the aim point moved during the last frame.
  platform::Ref<platform::SceneObject> target_;
  int64_t targetSince_ = 0;
  bool haveLast_ = false;
  platform::Vec2 lastView_, lastAimAngles_;
  float wideFieldOfView_ = 0.0f;  // the widest the player's view has been: unzoomed

  int shots_ = 0;
  int64_t nextShot_ = 0;
  std::vector<std::pair<platform::Ref<platform::SceneObject>, int>> hintShots_;  // shots at each hint
  std::vector<platform::Ref<platform::SceneObject>> skipped_;  // targets given up on for a while
  int64_t skippedUntil_ = 0;
  int64_t nextScopeTap_ = 0;
  int64_t scopeGiveUpAt_ = INT64_MAX;  // after a tap to raise the scope: fire without it from this frame
  int64_t nextSliderTap_ = 0;
  platform::Vec2 lastLookMove_;  // the look finger's last move (a new grip leaves room against it)

  std::vector<std::string> ownLevelButtonsTapped_;
  std::vector<std::string>* levelButtonsTapped_ = nullptr;
  int64_t levelButtonsSeenSince_ = -1;  // first frame of the current stretch with nothing new to play
  std::string tab_ = "FREE ROAM";        // the hunt the level selection shows (it opens on free roam)
  std::vector<std::string> tabsTried_;   // hunts found with nothing new to play in this visit
  int ownMapsDone_ = 0;
  int* mapsDone_ = nullptr;
  int mapCount_ = 1;
  int mapShown_ = 0;  // the map the carousel shows in this visit of the menu (it opens on map 0)
  [[nodiscard]] int MapsDone() const noexcept { return mapsDone_ ? *mapsDone_ : ownMapsDone_; }
  bool outOfLevels_ = false;
};

}  // namespace app::bot
