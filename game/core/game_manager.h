#pragma once
// GameManager: the level controller of a gameplay scene (one per scene, reachable through `instance`).
// At start it reads the selection the menu stored (map, mode, level, ride flags), picks the level's set-up
// record, switches on the map environment and the level's objects, places the player, sets the kill target
// for the level type, configures the rifle and the HUD, and logs "LevelStart...". While the level runs it
// counts down timed levels (scaled time times the time scale again, so slow motion slows it twice over and
// pause stops it), counts the charging dinosaur's bites (the second one kills), spawns animals along a path
// in ChallangeMode, and answers queries about the remaining targets. The targets' death handlers raise
// `EnemiesKilled` and start the result sequences "LevelComplete"(delay) and "LevelFailed"(delay), which are
// registered by name.
//
// A stored selection can outlive the content it pointed at (an update removed a map), so the selection is
// checked: a map index outside the map list falls back to map 0 and a negative level index to the first
// level of the chosen list, each reported in the debug log. A missing level list for the map's environment,
// or an empty one, is a content error: it is reported and the level is not set up.
//
// Relies on: the HUD controller (which must start first: lower execution order), PrefManager, MapStore,
// LevelObject, FbAnalytics, the rifle, look controller, targets and the ride vehicles' VehicleMovement,
// the engine's scene lookups, routines, audio, physics bodies and interface texts.
// Never: decides kills itself, or reads a list out of range.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/process_state.h"
#include "game/core/map_records.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/prefab.h"
#include "platform/scene/ref.h"
#include "platform/ui/bound_call.h"

namespace platform {
class AudioSource;
class PanelAnimation;
class Text;
}  // namespace platform

namespace game {

class UIController;
class LevelObject;
class carmove;
class AnimationEventCaller;
class Gun;
class FPSController;

class GameManager final : public platform::Behaviour {
 public:
  // The kind of gameplay a level runs.
  enum class LevelType : int32_t {
    JungleMode = 0,
    SurvivalMode = 1,
    ChallangeMode = 2,
    TimeAttackMode = 3,
    BossFightMode = 4,
    SneakMode = 5,
    HelicopterMode = 6,
    BoatMode = 7,
    JeepMode = 8,
  };

  // The gameplay set-up of one level (held by LevelObject per map environment, and by the controller for
  // the three ride levels).
  struct LevelManager {
    platform::Ref<platform::SceneObject> levelToOpen;  // the level's own objects
    LevelType type = LevelType::JungleMode;
    platform::Ref<platform::SceneObject> playerPos;    // vantage point (position and view direction)
    bool standing = false;                              // the rifle is held standing rather than kneeling
    platform::Vec3 playerPosition{};                    // vantage point when playerPos is unset
    platform::Quat playerRotation;                      // carried with the record; not applied
    int32_t coinReward = 200;
    bool showObjective = false;                         // show the scope objective hint in any mode
    float Reverse_Time = 0.0f;                          // seconds of a timed level; 0 means 420
    platform::Prefab animal;                            // what ChallangeMode spawns
    platform::Ref<platform::SceneObject> pathObj;       // it and its descendants: the spawned animals' waypoints
    platform::Ref<platform::SceneObject> spawnPoint;    // where spawned animals appear
    float spawnRate = 0.0f;                             // seconds between spawns
    bool fpsMovement = false;                           // the player walks
    int32_t targetKills = 0;                            // kills that win a ChallangeMode level
    bool isBonus = false;                               // not read
    std::vector<platform::BoundCall> onLevelStart;      // run once when the level is chosen

    static void Describe(platform::StructBuilder<LevelManager>& b);
  };

  static constexpr int32_t kLevelUpCoins = 1000;       // coins for each player level gained
  static constexpr float kDefaultTimeLimit = 420.0f;   // seconds, when Reverse_Time is 0
  static constexpr float kTimerFailThreshold = 0.01f;  // seconds

  // The level controller of the current gameplay scene. A handle, so it reads as unset once that
  // controller is gone, even when its engine is torn down without callbacks.
  static inline platform::Ref<GameManager>& instance = TheProcessState().gameManager;

  // --- Designer settings ---
  std::vector<platform::Ref<platform::SceneObject>> Envs;  // one environment per map environment index
  platform::Ref<platform::SceneObject> player;
  platform::Ref<platform::AudioSource> playerDie, scopeZoom, playerHit;
  platform::Ref<platform::SceneObject> sniper_ui;
  platform::Ref<platform::Text> enemydefeat;  // kills " / " target
  platform::Ref<platform::Text> headshottext;
  platform::Ref<platform::Text> coins;
  platform::Ref<platform::SceneObject> highlightarrow;
  platform::Ref<platform::SceneObject> helicopter, boat, jeep;
  platform::Ref<platform::SceneObject> heliPlayerPos, boatPlayerPos, jeepPlayerPos;  // seats
  std::vector<platform::Ref<platform::SceneObject>> heliWayPoints, boatWayPoints, jeepWayPoints;
  platform::Ref<platform::SceneObject> heliCutscene, boatCutscene, jeepCutscene;
  LevelManager heliLevel, boatLevel, jeepLevel;
  std::vector<platform::Ref<LevelObject>> levelObjects;  // by map environment index
  std::string heliScene, boatScene, jeepScene;
  platform::Ref<platform::PanelAnimation> EasyTweenStart;  // the hit overlay
  platform::Ref<platform::SceneObject> victoryObj, victoryStarObj;
  int32_t levelDelay = 5;
  float killedDistance = 0.0f;

  // The map records in menu order: the shared records of the content (MapStore) unless set before start.
  std::vector<MapScripableObject*> maps;

  // --- Level state ---
  LevelType levelModes = LevelType::JungleMode;
  MapScripableObject* currentMap = nullptr;  // shared record, lives for the process
  int32_t currentMode = 0;
  int32_t currentLevelData = 0;
  int32_t map1Part = 0;
  std::vector<LevelManager> levelManager;  // the level list of the map environment and mode
  LevelManager currentLevel;
  int32_t EnemiesLeft = 0;  // the kill target
  int32_t EnemiesKilled = 0;
  int32_t totalHeadShot = 0;
  std::vector<platform::Ref<carmove>> enemies;
  platform::Vec3 spawnPos{};
  platform::Ref<platform::SceneObject> currentPlayerPos;
  bool hasTimer = false;
  bool timerEnabled = false;
  float gameplayTimer = 0.0f;  // seconds left
  platform::Ref<AnimationEventCaller> animEventCaller;
  bool reverseAnimIsRunning = false;
  bool spawnAnimal = false;
  platform::Ref<UIController> uc;
  int32_t currentPlayerLevel = 1;

  // --- Engine callbacks ---
  void Awake() override;
  void Start() override;   // the set-up
  void Update() override;  // the countdown
  void OnDestroy() override;

  // --- Operations ---
  void PlayerIsHit();
  void Die();
  [[nodiscard]] carmove* GetRemianingEnemy() const;
  [[nodiscard]] int32_t RemainingEnemyCount() const noexcept { return EnemiesLeft - EnemiesKilled; }
  // Writes the kill counter as "killed / targets".
  void UpdateKillText();
  void ForceCameraRotation();
  void SetPlayerPosition(platform::SceneObject* pos);
  void SetPlayerPosition(const platform::Vec3& pos, const platform::Quat& rot);
  // The level list of the current map's environment for a mode number (0, 1, anything else); empty when
  // the environment has no LevelObject.
  [[nodiscard]] std::vector<LevelManager> GetLevelManagers(int32_t mode) const;
  void ScopeZoomPlay();
  void PlayerHitSound();
  void PlayerHitImage();
  [[nodiscard]] bool ReverseAnimIsRunning() const noexcept { return reverseAnimIsRunning; }
  bool ReverseAnimIsRunning(bool animRunning);
  bool SetReverseAnimToFalse(bool animRun);
  void Victory();
  // The victory banner's stars: shows victoryStarObj, bursts its stars and plays the banner's sound.
  void VictorStar();

  // The result sequences, also started by name with the delay as argument.
  platform::Routine LevelComplete(float time);   // seconds of scaled time before the win shows
  platform::Routine LevelFailed(float timer);    // seconds of scaled time before the loss shows
  // The win flow after the banner (started by the HUD's forwards of the banner's animation events):
  // the level-up panel and bar, the optional mode-unlocked panel, and the hand-over to the result panels.
  platform::Routine LevelUpRoutine();
  void IncreasePlayerLevel();
  void CheckLevelup();
  platform::Routine UnlockModeRoutine();
  platform::Routine VictoryFalse();

  // Analytics: eventName + map name + "L" + level number (from 1), and the same + "Video".
  void LogLevelEvent(const std::string& eventName) const;
  void LogLevelVideoEvent(const std::string& eventName) const;
  // Percent of a player level one won level is worth: 100 / levelDelay (whole numbers; levelDelay below 1
  // counts as 1).
  [[nodiscard]] int32_t LevelStep() const noexcept;
  // Remembers that level `won` of this map and mode is won for good: raises the stored mark of open levels
  // so that the level after it opens after a restart too (never lowers it).
  void StoreUnlockAfterWin(int32_t won) const;
  [[nodiscard]] int32_t currentMapIndex() const noexcept { return mapIndex_; }

  // The "LevelStart"/"LevelCompleted"/"LevelFailed" event name of this level.
  [[nodiscard]] std::string LevelEventName(const std::string& prefix) const;
  // True once the set-up ran through (false after a content error stopped it).
  [[nodiscard]] bool levelReady() const noexcept { return levelReady_; }

  static void Describe(platform::TypeBuilder<GameManager>& t);

 private:
  bool Selection();
  void SetUpLevelType();  // one of the five below, by level type
  void SetUpFreeRoamLevel();
  void SetUpChallangeLevel();
  void SetUpTimedLevel();
  void SetUpBossFightLevel();
  void SetUpRideLevel();
  void PlacePlayer();
  void ShowLevelObjects();
  void SetUpRide(platform::SceneObject* vehicle, platform::SceneObject* seat, platform::SceneObject* cutscene,
                 const std::vector<platform::Ref<platform::SceneObject>>& route);
  [[nodiscard]] int32_t CountAnimals() const;
  void CopyViewDirection();
  void ShowInGameUI();
  void HowToPlayOn();
  [[nodiscard]] FPSController* LookController() const;
  // A copy of the level's animal template walking path[firstWaypoint..] from `position` to the path's end.
  platform::SceneObject* SpawnAnimal(const std::vector<platform::Ref<platform::SceneObject>>& path,
                                     size_t firstWaypoint, const platform::Vec3& position);

  platform::Routine AttackerLink();
  platform::Routine SpawnAnimals();
  platform::Routine ForceCameraRotationRoutine();
  platform::Routine ReverseAttack();
  void BiteFeedback(AnimationEventCaller& attacker);
  platform::Routine HideClawMarks();
  static constexpr int kBitesToDie = 2;
  static constexpr float kClawMarkSeconds = 1.6f;
  static constexpr float kBiteShakeSeconds = 0.45f;
  static constexpr float kBiteShakeStrength = 0.12f;
  platform::Routine PlayDieSound();

  bool levelReady_ = false;
  bool playerDead_ = false;
  int32_t mapIndex_ = 0;
  bool handedOver_ = false;  // the hand-over to the result panels ran
};

}  // namespace game

namespace platform {
template <>
struct EnumNames<game::GameManager::LevelType> {
  static inline const std::vector<std::string> names = {"JungleMode",     "SurvivalMode",  "ChallangeMode",
                                                        "TimeAttackMode", "BossFightMode", "SneakMode",
                                                        "HelicopterMode", "BoatMode",      "JeepMode"};
};
}  // namespace platform
