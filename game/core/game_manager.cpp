/*
 * Runs one level from set-up to result. Start lets Selection pick the map and level record,
 * prepares the scene for the level type and sets the target count; everything after that reads
 * currentLevel and levelModes, so Selection has to come first. Update runs the countdown, while
 * bites, losses and wins play out as routines with waits between their steps. After a win the
 * level bar is filled, progress is stored and VictoryFalse opens the result panel. Level choice,
 * coins and progress are exchanged with the menu through PrefManager's keys and the map records.
 */
#include "game/core/game_manager.h"

#include "game/core/level_object.h"
#include "game/core/map_store.h"
#include "game/weapon/fps_controller.h"
#include "game/weapon/fps_input_controller.h"
#include "game/core/vehicle_movement.h"
#include "game/targets/animal_move.h"
#include "game/targets/animation_event_caller.h"
#include "game/targets/carmove.h"
#include "game/targets/object_collision.h"  // the mission-failure flag, cleared for each level
#include "platform/anim/animator.h"
#include "game/weapon/gun.h"
#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/hud/ui_controller.h"
#include "game/services/debug_manager.h"
#include "game/services/fb_analytics.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/content_library.h"
#include "platform/scene/reflect.h"
#include "platform/ui/graphic.h"
#include "platform/ui/panel_animation.h"
#include "platform/ui/slider.h"
#include "platform/tween/tween_values.h"
#include "platform/tween/tweens.h"
#include "game/uifx/text_effects.h"
#include "platform/render/camera.h"

namespace game {
namespace {
using platform::Ref;
using platform::SceneObject;
using platform::SetActive;

platform::SceneManager& Scenes() { return platform::Engine::Current().scenes(); }

void LogAnalytics(const std::string& name) {
  if (FbAnalytics* a = FbAnalytics::Instance()) a->LogEvent(name);
  else DebugManager::CustomLog("no analytics facade is running; event " + name + " dropped");
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Engine callbacks

void GameManager::Awake() { instance = this; }

// Clears the shared handle only while it still points here; a newer manager may have put itself
// there in its own Awake, and that entry must survive.
void GameManager::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

// Nothing below the levelReady_ check runs when no level could be chosen, because each later step
// reads the map or the level record that Selection fills in.
void GameManager::Start() {
  // The flag is static and outlives the scene: without this reset, a mission failed in the
  // previous level would still read as failed here.
  ObjectCollision::failedtrue = false;
  levelReady_ = Selection();
  if (!levelReady_) return;
  UIController* hud = uc.Get();

  // These three modes show the objective whatever the record says; the other modes show it only
  // when showObjective is set.
  const bool objectiveByMode = levelModes == LevelType::JungleMode || levelModes == LevelType::SurvivalMode ||
                               levelModes == LevelType::TimeAttackMode;
  if (hud && (currentLevel.showObjective || objectiveByMode)) SetActive(hud->zoomObjective, true);

  // An index outside Envs switches no environment on and the set-up goes on. The same number also
  // picks the LevelObject in GetLevelManagers, where being out of range ends the set-up.
  const int32_t env = currentMap->enviromentToLoad;
  if (env >= 0 && env < static_cast<int32_t>(Envs.size())) SetActive(Envs[static_cast<size_t>(env)], true);

  // Has to run before the enemies list and the kill text below: it switches the level's objects on
  // and sets EnemiesLeft.
  SetUpLevelType();

  UIController::gamestart = true;
  SetActive(sniper_ui, true);

  // Without fpsMovement the body is kinematic and free of gravity, so physics does not drag the
  // player away from the place the level gave him.
  const bool walking = currentLevel.fpsMovement;
  if (SceneObject* p = player.Get())
    if (auto* body = p->GetComponent<platform::Rigidbody>()) {
      body->useGravity = walking;
      body->isKinematic = !walking;
    }
  if (hud) SetActive(hud->joystick, walking);

  // On ride levels the animals are still switched off at this point; CutsceneHandler::BeginRide
  // empties this list and takes it again once the intro has ended.
  enemies.clear();
  for (carmove* c : Scenes().FindObjectsOfType<carmove>()) enemies.emplace_back(c);

  if (platform::Text* t = coins.Get()) t->text = std::to_string(PrefManager::LoadInt(pref_keys::kTotalCoins, 0));
  // On challenge levels this replaces the plain "0" that SetUpChallangeLevel wrote a moment ago.
  // Time attack leaves the text alone.
  if (levelModes != LevelType::TimeAttackMode) UpdateKillText();

  LogAnalytics(LevelEventName("LevelStart"));
}

void GameManager::Update() {
  // hasTimer marks a timed level, timerEnabled a countdown that is running; both are needed, so
  // other level types never fail by time.
  if (!timerEnabled || !hasTimer) return;
  // At time scale 0.5, a frame of 0.02 real seconds has a scaled delta of 0.01 and takes 0.005 off
  // the timer, a quarter of the real time.
  const platform::Clock& clock = engine()->clock();
  // Scaled time times the time scale once more: slow motion slows the countdown twice over.
  gameplayTimer -= clock.deltaTime() * clock.timeScale();
  if (gameplayTimer < kTimerFailThreshold) {
    // Lowered before the routine starts, otherwise every frame of its one-second wait would start
    // another LevelFailed.
    timerEnabled = false;
    StartRoutine(LevelFailed(1.0f));
  }
}

// ---------------------------------------------------------------------------------------------------
// Selection and set-up

bool GameManager::Selection() {
  // Chooses in three steps: the level index from the HUD or the store, then the map record, then a
  // ride record or an entry of the mode's list. A false result means Start must not touch
  // currentMap or currentLevel.
  instance = this;
  // The HUD's start-up has run already: it has the lower execution order.
  uc = UIController::instance;
  if (UIController* hud = uc.Get()) {
    map1Part = hud->currentScenePart;
  } else {
    platform::LogError("GameManager on %s: no HUD controller started before the level set-up; the level index "
                       "is read from the store instead",
                       name().c_str());
    map1Part = PrefManager::LoadInt(pref_keys::kCurrentLevel, 0);
  }

  // A list that is already filled is kept; the shared store is asked only when there is none.
  if (maps.empty()) maps = MapStore::Shared().maps();
  if (maps.empty()) {
    platform::LogError("GameManager on %s: there are no maps; the level cannot be set up", name().c_str());
    return false;
  }
  int32_t mapIndex = PrefManager::LoadInt(pref_keys::kCurrentMap, 0);
  if (mapIndex < 0 || mapIndex >= static_cast<int32_t>(maps.size())) {
    platform::LogWarning("GameManager: the stored map index %d is outside the %zu maps of this game; map 0 is played",
                         mapIndex, maps.size());
    mapIndex = 0;
  }
  currentMap = maps[static_cast<size_t>(mapIndex)];
  // Kept after the range correction, so StoreUnlockAfterWin writes its mark under the map that is
  // really played and not under the stored index.
  mapIndex_ = mapIndex;
  currentMode = PrefManager::LoadInt(pref_keys::kCurrentMode, 0);
  // Two level indices are in use: currentLevelData keeps the stored one for unlocks, the completed
  // mark and event names, while map1Part picks the level record below.
  currentLevelData = PrefManager::LoadInt(pref_keys::kCurrentLevel, 0);

  StartRoutine(AttackerLink());

  // The ride flags are tested in the order helicopter, boat, jeep, and the first one set wins. The
  // level type then follows from the flag, not from the record's own type, and the mode's level
  // list is not read at all.
  if (PrefManager::LoadBool(pref_keys::kNextHeli, false)) {
    currentLevel = heliLevel;
    levelModes = LevelType::HelicopterMode;
  } else if (PrefManager::LoadBool(pref_keys::kNextBoat, false)) {
    currentLevel = boatLevel;
    levelModes = LevelType::BoatMode;
  } else if (PrefManager::LoadBool(pref_keys::kNextJeep, false)) {
    currentLevel = jeepLevel;
    levelModes = LevelType::JeepMode;
  } else {
    levelManager = GetLevelManagers(currentMode);
    if (levelManager.empty()) {
      platform::LogError("GameManager: map \"%s\" (environment %d) has no levels for mode %d; the level cannot be set up",
                         currentMap->mapName.c_str(), currentMap->enviromentToLoad, currentMode);
      return false;
    }
    // The cast to size_t below would turn a negative index into a huge number, and the remainder
    // would then pick an arbitrary level.
    if (map1Part < 0) {
      platform::LogWarning("GameManager: the stored level index %d is negative; the first level of the list is played",
                           map1Part);
      map1Part = 0;
      if (currentLevelData < 0) currentLevelData = 0;
    }
    // An index past the end wraps round: with 10 levels, index 12 plays entry 2. currentLevel is a
    // copy, so later changes to it leave the list as it was.
    currentLevel = levelManager[static_cast<size_t>(map1Part) % levelManager.size()];
    levelModes = currentLevel.type;
  }
  // Runs before Start has placed the player or switched on the level's objects, and is skipped
  // when Selection fails.
  platform::InvokeBoundCalls(currentLevel.onLevelStart, {}, "GameManager level start");
  return true;
}

// Each set-up method has to leave EnemiesLeft set, because Start writes the kill text from it
// right after this call.
void GameManager::SetUpLevelType() {
  switch (levelModes) {
    case LevelType::JungleMode:
    case LevelType::SurvivalMode: SetUpFreeRoamLevel(); break;
    case LevelType::ChallangeMode: SetUpChallangeLevel(); break;
    case LevelType::TimeAttackMode:
    case LevelType::SneakMode: SetUpTimedLevel(); break;
    case LevelType::BossFightMode: SetUpBossFightLevel(); break;
    case LevelType::HelicopterMode:
    case LevelType::BoatMode:
    case LevelType::JeepMode: SetUpRideLevel(); break;
  }
}

// Jungle and survival: the level's own animals, counted; the jungle's first part shows its arrow.
void GameManager::SetUpFreeRoamLevel() {
  if (levelModes == LevelType::JungleMode && map1Part == 0) SetActive(highlightarrow, true);
  PlacePlayer();
  ShowLevelObjects();
  // Counted after ShowLevelObjects, when the level's own animals have been switched on.
  EnemiesLeft = CountAnimals();
}

// Challenge: animals spawned along the level's path, the kill target from the record.
void GameManager::SetUpChallangeLevel() {
  PlacePlayer();
  if (platform::Text* t = enemydefeat.Get()) t->text = "0";
  ShowInGameUI();
  HowToPlayOn();
  if (Gun* g = Gun::InUse(manager())) g->Active = true;
  // Raised before the routine starts, since the spawning loop ends as soon as it reads false.
  spawnAnimal = true;
  StartRoutine(SpawnAnimals());
  // Animals keep arriving during the level, so the target comes from the record instead of a count
  // of those present.
  EnemiesLeft = currentLevel.targetKills;
  ForceCameraRotation();
}

// Time attack and sneak: the countdown; sneak also hands the rifle over at once.
void GameManager::SetUpTimedLevel() {
  hasTimer = true;
  // A limit of 0 stands for "none given" and is replaced by the default. Only the copy in
  // currentLevel changes, not the level list's own record.
  if (currentLevel.Reverse_Time == 0.0f) currentLevel.Reverse_Time = kDefaultTimeLimit;
  gameplayTimer = currentLevel.Reverse_Time;
  PlacePlayer();
  ShowLevelObjects();
  if (UIController* hud = uc.Get()) hud->EnableChallangeBrief();
  EnemiesLeft = CountAnimals();
  if (levelModes == LevelType::SneakMode) {
    // PlacePlayer has to come first, because the direction is read from the marker it stores in
    // currentPlayerPos.
    CopyViewDirection();
    ShowInGameUI();
    HowToPlayOn();
    if (Gun* g = Gun::InUse(manager())) g->Active = true;
    EnemiesLeft = CountAnimals();
  }
}

// Boss fight: the rifle at once, the view along the player's position.
void GameManager::SetUpBossFightLevel() {
  PlacePlayer();
  ShowLevelObjects();
  ShowInGameUI();
  HowToPlayOn();
  if (Gun* g = Gun::InUse(manager())) g->Active = true;
  EnemiesLeft = CountAnimals();
  CopyViewDirection();
}

// Helicopter, boat and jeep: the player rides the vehicle; the kill target comes from the menu.
void GameManager::SetUpRideLevel() {
  if (UIController* hud = uc.Get()) SetActive(hud->aimText, true);
  Gun* g = Gun::InUse(manager());
  if (g) g->Active = true;
  ShowInGameUI();
  HowToPlayOn();
  EnemiesLeft = PrefManager::LoadInt(pref_keys::kLevelKills, 0);
  // A missing rifle skips only these two settings; the vehicle and the seat are still set up. With
  // one, each ride plays at the same rate of fire and bolt time, whichever rifle is in use.
  if (g) {
    g->FireRate = 1.0f;
    g->BoltTime = 0.5f;
  }
  // The level's own objects appear when the ride's intro cutscene ends, not here.
  if (levelModes == LevelType::HelicopterMode)
    SetUpRide(helicopter.Get(), heliPlayerPos.Get(), heliCutscene.Get(), heliWayPoints);
  else if (levelModes == LevelType::BoatMode)
    SetUpRide(boat.Get(), boatPlayerPos.Get(), boatCutscene.Get(), boatWayPoints);
  else
    SetUpRide(jeep.Get(), jeepPlayerPos.Get(), jeepCutscene.Get(), jeepWayPoints);
}

// Prepares one ride from its vehicle, seat, intro and route. Any of the three objects may be null:
// the steps that need it are left out and the others still run.
void GameManager::SetUpRide(SceneObject* vehicle, SceneObject* seat, SceneObject* cutscene,
                            const std::vector<Ref<SceneObject>>& route) {
  if (cutscene) cutscene->SetActive(true);
  currentPlayerPos = seat;
  if (vehicle) {
    // The route has to be in place by now, because CutsceneHandler::BeginRide switches the vehicle
    // on when the intro stops.
    if (auto* mover = vehicle->GetComponent<VehicleMovement>()) mover->Waypoints = route;
    // Parenting the player to the vehicle is what carries him along as it moves.
    if (SceneObject* p = player.Get()) p->transform().SetParent(&vehicle->transform());
  } else {
    platform::LogError("GameManager: the %s level has no vehicle", platform::EnumNames<LevelType>::names[static_cast<size_t>(levelModes)].c_str());
  }
  if (seat) {
    SetPlayerPosition(seat);
    // Comes after SetParent, since a local scale has meaning only against the current parent.
    if (SceneObject* p = player.Get()) p->transform().SetLocalScale(seat->transform().localScale());
  }
}

// Prefers the marker object over the recorded coordinates. Only the marker branch updates
// currentPlayerPos and spawnPos; the coordinates just move the player, so CopyViewDirection gets
// no new direction from them.
void GameManager::PlacePlayer() {
  if (SceneObject* pos = currentLevel.playerPos.Get()) {
    SetPlayerPosition(pos);
  } else {
    SetPlayerPosition(currentLevel.playerPosition, currentLevel.playerRotation);
  }
}

void GameManager::ShowLevelObjects() { SetActive(currentLevel.levelToOpen, true); }

// Counts objects by tag, independently of the enemies list, which holds carmove components; a
// model without the tag is missing from the target count even if it is in that list.
int32_t GameManager::CountAnimals() const {
  return static_cast<int32_t>(Scenes().FindGameObjectsWithTag("Animals").size());
}

// Hands the marker's world rotation to the look controller as originalRotation. Does nothing while
// either of them is missing.
void GameManager::CopyViewDirection() {
  SceneObject* pos = currentPlayerPos.Get();
  FPSController* look = LookController();
  if (pos && look) look->originalRotation = pos->transform().rotation();
}

void GameManager::ShowInGameUI() {
  if (UIController* hud = uc.Get()) SetActive(hud->InGameUI, true);
}

void GameManager::HowToPlayOn() {
  if (UIController* hud = uc.Get()) hud->HowToPlayOn();
}

FPSController* GameManager::LookController() const {
  SceneObject* p = player.Get();
  return p ? p->GetComponentInChildren<FPSController>(true) : nullptr;
}

// With 3 killed and EnemiesLeft at 8 the text reads "3 / 8".
void GameManager::UpdateKillText() {
  if (platform::Text* t = enemydefeat.Get()) t->text = std::to_string(EnemiesKilled) + " / " + std::to_string(EnemiesLeft);
}

// Mode and level are stored from 0 but named from 1: prefix "LevelStart", map "Snow", mode 0 and
// level 4 give "LevelStartSnowMode1Level5".
std::string GameManager::LevelEventName(const std::string& prefix) const {
  return prefix + (currentMap ? currentMap->mapName : std::string()) + "Mode" + std::to_string(currentMode + 1) +
         "Level" + std::to_string(currentLevelData + 1);
}

// ---------------------------------------------------------------------------------------------------
// Operations

std::vector<GameManager::LevelManager> GameManager::GetLevelManagers(int32_t mode) const {
  // An empty list is this method's way to report failure; Selection logs it and stops the set-up.
  if (!currentMap) return {};
  const int32_t env = currentMap->enviromentToLoad;
  // Indexed by the map's environment number and not by its place in maps, so maps with the same
  // environment share one LevelObject.
  if (env < 0 || env >= static_cast<int32_t>(levelObjects.size()) || !levelObjects[static_cast<size_t>(env)]) {
    platform::LogError("GameManager on %s: no LevelObject for environment %d of map \"%s\" (levelObjects has %zu)",
                       name().c_str(), env, currentMap->mapName.c_str(), levelObjects.size());
    return {};
  }
  return levelObjects[static_cast<size_t>(env)]->LevelsForMode(mode);
}

// A null marker clears currentPlayerPos but leaves spawnPos and the player where they are.
void GameManager::SetPlayerPosition(SceneObject* pos) {
  currentPlayerPos = pos;
  if (!pos) return;
  spawnPos = pos->transform().position();
  if (SceneObject* p = player.Get()) p->transform().SetPosition(spawnPos);
}

void GameManager::SetPlayerPosition(const platform::Vec3& pos, const platform::Quat& /*rot: not applied*/) {
  if (SceneObject* p = player.Get()) p->transform().SetPosition(pos);
}

// The number of bites lives on the attacker. HitcountIncrement comes before BiteFeedback, which
// works the health bar out from the new count. The last test reads the count again, so the bite
// that brings it to two also kills; later bites skip the block and go straight to Die, which
// ignores repeats.
void GameManager::PlayerIsHit() {
  AnimationEventCaller* attacker = animEventCaller.Get();
  if (!attacker) return;
  if (attacker->hitCount == 0 || attacker->hitCount == 1) {
    PlayerHitSound();
    PlayerHitImage();
    attacker->HitcountIncrement();
    BiteFeedback(*attacker);
    StartRoutine(ReverseAttack());
  }
  if (attacker->hitCount >= 2) Die();
}

// A bite is seen and heard: claw marks over the view, the health bar down by one of the two bites the
// player can take, the dinosaur's roar and the view jolted.
void GameManager::BiteFeedback(AnimationEventCaller& attacker) {
  if (UIController* hud = uc.Get()) {
    if (SceneObject* marks = hud->clawMarks.Get()) {
      marks->SetActive(true);
      StartRoutine(HideClawMarks());
    }
    if (platform::Slider* bar = hud->playerHealth.Get()) {
      // With two bites to die, a count of 1 leaves 0.5, which on a bar from 0 to 10 is 5. Counts
      // beyond the limit are held at 0 by the max below.
      const float left = 1.0f - static_cast<float>(attacker.hitCount) / static_cast<float>(kBitesToDie);
      hud->UpdatePlayerHealth(bar->minValue + (bar->maxValue - bar->minValue) * std::max(0.0f, left));
      if (platform::Transform* frame = bar->transform().parent()) frame->gameObject().SetActive(true);
    }
  }
  if (auto* roar = attacker.GetComponent<platform::AudioSource>()) roar->Play();
  if (FPSController* look = LookController())
    if (platform::Camera* eyes = look->FPSCamera.Get())
      platform::Tweens::ShakePosition(eyes->transform(), kBiteShakeSeconds, kBiteShakeStrength, 14, 90.0f, false, true);
}

platform::Routine GameManager::HideClawMarks() {
  // Real time, so slow motion does not keep the marks on the screen longer. The HUD is looked up
  // again afterwards, as it may be gone by then.
  co_await platform::WaitForSecondsRealtime(kClawMarkSeconds);
  if (UIController* hud = uc.Get()) SetActive(hud->clawMarks, false);
}

void GameManager::Die() {
  // The player dies once: later bites while the loss is already on its way change nothing.
  if (playerDead_) return;
  playerDead_ = true;
  // PlayDieSound waits one second as well, so the sound and the failure screen come together.
  StartRoutine(PlayDieSound());
  StartRoutine(LevelFailed(1.0f));
}

// Returns the first living animal in list order, not the nearest. Destroyed ones read as null and
// are passed over; null is returned when none is left.
carmove* GameManager::GetRemianingEnemy() const {
  for (const Ref<carmove>& e : enemies)
    if (carmove* c = e.Get(); c && !c->isdead) return c;
  return nullptr;
}

void GameManager::ForceCameraRotation() { StartRoutine(ForceCameraRotationRoutine()); }

void GameManager::ScopeZoomPlay() {
  if (auto* s = scopeZoom.Get()) s->Play();
}

void GameManager::PlayerHitSound() {
  if (auto* s = playerHit.Get()) s->Play();
}

void GameManager::PlayerHitImage() {
  if (auto* a = EasyTweenStart.Get()) a->Toggle();
}

// Raises the flag instead of reporting it: the argument is ignored and the result is always true.
// SetReverseAnimToFalse is its counterpart and always returns false.
bool GameManager::ReverseAnimIsRunning(bool /*animRunning*/) {
  reverseAnimIsRunning = true;
  return reverseAnimIsRunning;
}

bool GameManager::SetReverseAnimToFalse(bool /*animRun*/) {
  reverseAnimIsRunning = false;
  return reverseAnimIsRunning;
}

void GameManager::Victory() {
  SetActive(victoryObj, true);
  if (UIController* hud = uc.Get()) {
    SetActive(hud->miniMap, false);
    hud->HidePlayHints();
  }
}

// ---------------------------------------------------------------------------------------------------
// Timed sequences

platform::Routine GameManager::AttackerLink() {
  // The half second gives Start time to switch the level's objects on before the tag is searched.
  // While animEventCaller is null, PlayerIsHit returns at once and bites have no effect.
  co_await platform::WaitForSeconds(0.5f);
  if (SceneObject* zide = Scenes().FindWithTag("AttackZide")) animEventCaller = zide->GetComponentInParent<AnimationEventCaller>();
}

// Works in two stages: first a herd spread along the path, then one animal after another from the
// spawn point. The path and the template are checked first, because both stages need them.
platform::Routine GameManager::SpawnAnimals() {
  SceneObject* path = currentLevel.pathObj.Get();
  if (!path) {
    platform::LogError("GameManager: this ChallangeMode level has no pathObj; no animals are spawned");
    co_return;
  }
  if (!currentLevel.animal.IsSet()) {
    platform::LogError("GameManager: this ChallangeMode level has no animal template; no animals are spawned");
    co_return;
  }
  std::vector<SceneObject*> w;
  platform::CollectHierarchy(*path, w);
  // w starts with the path object itself, so it is not empty and the waypoints begin at index 1.
  // With five of them last is 5, and the loop below puts animals on 1 to 4; the final point stays
  // free as the exit.
  const size_t last = w.size() - 1;  // L: the path's descendants
  // Held as Refs because the routine lives through many waits, and a waypoint destroyed meanwhile
  // then reads as null instead of dangling.
  const std::vector<Ref<SceneObject>> all(w.begin(), w.end());

  if (last >= 2)
    for (size_t i = 1; i < last; ++i) SpawnAnimal(all, i, w[i]->transform().position());

  // Tested only after the herd is placed, so those animals appear in any case. Without a positive
  // wait the loop below would spawn without pause.
  if (currentLevel.spawnRate <= 0.0f) {
    platform::LogError("GameManager: spawnRate %.3f of this ChallangeMode level is not above 0; no further animals are spawned",
                       currentLevel.spawnRate);
    co_return;
  }
  // The first animal comes at once, the next ones a spawnRate apart: a rate of 5 gives 0, 5, 10
  // seconds. The spawn point is read on each pass, and clearing spawnAnimal ends the loop after
  // the current wait.
  while (spawnAnimal) {
    SceneObject* point = currentLevel.spawnPoint.Get();
    if (!point) {
      platform::LogError("GameManager: this ChallangeMode level has no spawnPoint; no further animals are spawned");
      co_return;
    }
    SpawnAnimal(all, 1, point->transform().position());
    co_await platform::WaitForSeconds(currentLevel.spawnRate);
  }
}

// firstWaypoint says where on the path the animal joins: with six entries and 3, it walks 3, 4 and
// 5 and leaves at 5. The path must not be empty and firstWaypoint must not exceed its size.
// Returns null when the template could not be copied.
SceneObject* GameManager::SpawnAnimal(const std::vector<Ref<SceneObject>>& path, size_t firstWaypoint,
                                      const platform::Vec3& position) {
  platform::SceneManager& scenes = Scenes();
  scenes.BeginBatch();  // the copy gets no callbacks until it is configured
  SceneObject* copy = engine()->content().Instantiate(currentLevel.animal);
  if (copy) {
    // Off until the batch has closed, so carmove comes to life with its waypoints, position and
    // exit already set.
    copy->SetActive(false);
    if (carmove* mover = copy->GetComponentInChildren<carmove>(true)) {
      mover->Waypoints.assign(path.begin() + static_cast<std::ptrdiff_t>(firstWaypoint), path.end());
      mover->transform().SetPosition(position);
      mover->exitPoint = path.back();
      // The carmove may sit on a child of the copy; this keeps the way back to the copy's root
      // object.
      mover->spawnedAs = copy;
    } else {
      platform::LogError("GameManager: the template \"%s\" has no carmove to walk the path",
                         currentLevel.animal.name.c_str());
    }
  }
  // Reached on a failed copy too, so each BeginBatch has its EndBatch.
  scenes.EndBatch();
  if (copy) copy->SetActive(true);
  return copy;
}

platform::Routine GameManager::ForceCameraRotationRoutine() {
  // The marker's rotation is read after the wait and not at the call, so a seat that has turned in
  // the meantime gives its present direction.
  co_await platform::WaitForSeconds(0.1f);
  CopyViewDirection();
}

platform::Routine GameManager::ReverseAttack() {
  co_await platform::WaitForSeconds(0.02f);
  // Raised even when no attacker is linked; SetReverseAnimToFalse lowers it again.
  reverseAnimIsRunning = true;
  if (AnimationEventCaller* attacker = animEventCaller.Get())
    if (platform::Animator* anim = attacker->animator.Get()) {
      anim->SetSpeed(0.3f);
      anim->Play("R_AttackMidAir");
      anim->SetTrigger("ReverseTrigger");
    }
}

platform::Routine GameManager::PlayDieSound() {
  co_await platform::WaitForSeconds(1.0f);
  if (auto* s = playerDie.Get()) s->Play();
}

platform::Routine GameManager::LevelComplete(float time) {
  // CheckLevelup adds 1 to this member and stores the sum, so the stored level has to be loaded
  // here first. A player without a stored level starts at 1.
  currentPlayerLevel = PrefManager::LoadInt(pref_keys::kPlayerLevel, 1);
  if (UIController* hud = uc.Get()) {
    if (platform::Text* t = hud->levelText.Get()) t->text = std::to_string(currentPlayerLevel);
    // The bar starts where the player's progress stands and fills from there.
    if (platform::Slider* bar = hud->levellSlider.Get())
      bar->SetValue(PrefManager::LoadFloat(pref_keys::kLevelUpProgress, 0.0f) / 100.0f);
  }
  // The rifle is switched off before the wait, so no further shot can be fired while the victory
  // is on its way.
  if (Gun* g = Gun::InUse(manager())) g->Active = false;
  co_await platform::WaitForSeconds(time);
  Victory();
  if (UIController* hud = uc.Get()) {
    hud->gameui = false;
    // A win without a replayed shot (a mission's last target) must not leave the scope up under the
    // victory banner and the result panels: lower it as the replay would.
    if (hud->scopeActive) hud->ScopeToggle();
  }
  co_await platform::WaitForSeconds(2.0f);
  // Read from the store only now, so coins credited during the waits are included.
  if (platform::Text* t = coins.Get()) t->text = std::to_string(PrefManager::LoadInt(pref_keys::kTotalCoins, 0));
  LogAnalytics(LevelEventName("LevelCompleted"));
}

void GameManager::VictorStar() {
  SetActive(victoryStarObj, true);
  starFxController* stars = nullptr;
  if (SceneObject* o = victoryStarObj.Get()) stars = o->GetComponentInChildren<starFxController>(true);
  // Falls back to the shared star controller when the star object has none below it.
  if (!stars) stars = starFxController::myStarFxController.Get();
  if (stars) stars->StartStarParticle();
  if (SceneObject* banner = victoryObj.Get())
    if (auto* sound = banner->GetComponent<platform::AudioSource>()) sound->Play();
}

// Percent of a player level that one win adds: a levelDelay of 4 gives 25, 3 gives 33 as the
// division rounds down, and 0 or less counts as 1 and gives 100.
int32_t GameManager::LevelStep() const noexcept { return 100 / (levelDelay >= 1 ? levelDelay : 1); }

platform::Routine GameManager::LevelUpRoutine() {
  co_await platform::WaitForSecondsRealtime(1.0f);
  UIController* hud = uc.Get();
  if (!hud) co_return;
  SetActive(hud->bgPanel, true);
  SceneObject* panel = hud->levelUpPanel.Get();
  if (!panel) {
    // The chain goes on without the panel, because the result panel and the stored progress depend
    // on the steps that follow.
    platform::LogError("GameManager: the HUD has no levelUpPanel; the level bar is filled without it");
    IncreasePlayerLevel();
    co_return;
  }
  panel->SetActive(true);
  // Starts with no width, so the panel opens sideways. The tween runs on unscaled time and still
  // finishes while the game is slowed or paused; its link to this object guards the callback,
  // which uses this.
  panel->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
  platform::Tweens::Scale(panel->transform(), platform::Vec3::One(), 0.5f)
      .SetUpdate(platform::UpdateClock::Unscaled)
      .SetLink(this)
      .OnComplete([this] { IncreasePlayerLevel(); });
}

// Only animates: the bar runs to the new value while the store keeps the old one, and CheckLevelup
// then does the same sum and saves it. With 40 stored and a step of 20 the bar ends at 0.6.
// Without a bar CheckLevelup follows at once.
void GameManager::IncreasePlayerLevel() {
  const float p = PrefManager::LoadFloat(pref_keys::kLevelUpProgress, 0.0f);
  const int32_t step = LevelStep();
  UIController* hud = uc.Get();
  platform::Slider* bar = hud ? hud->levellSlider.Get() : nullptr;
  if (!bar) {
    CheckLevelup();
    return;
  }
  platform::Tweens::ShakePosition(bar->transform(), 1.0f, 5.0f, 10, 90.0f, false, true).SetUpdate(platform::UpdateClock::Unscaled);
  platform::TweenFloat(bar, [bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); },
                       (p + static_cast<float>(step)) / 100.0f, 1.0f)
      .SetEase(platform::Ease::OutSine)
      .SetUpdate(platform::UpdateClock::Unscaled)
      .SetLink(this)
      .OnComplete([this] { CheckLevelup(); });
}

void GameManager::CheckLevelup() {
  const float p = PrefManager::LoadFloat(pref_keys::kLevelUpProgress, 0.0f) + static_cast<float>(LevelStep());
  PrefManager::SaveFloat(pref_keys::kLevelUpProgress, p);
  UIController* hud = uc.Get();
  // 75 plus 25 reaches 100 and raises the level. Progress restarts at 0 and any surplus is
  // dropped, so 90 plus 25 also ends at 0.
  if (p >= 100.0f) {
    currentPlayerLevel += 1;
    PrefManager::SaveInt(pref_keys::kPlayerLevel, currentPlayerLevel);
    PrefManager::SaveFloat(pref_keys::kLevelUpProgress, 0.0f);
    if (platform::Text* t = hud ? hud->levelText.Get() : nullptr) {
      if (platform::Transform* parent = t->transform().parent())
        platform::Tweens::PunchScale(*parent, platform::Vec3::One(), 0.25f, 10, 1.0f).SetUpdate(platform::UpdateClock::Unscaled);
      t->text = std::to_string(currentPlayerLevel);
    }
    if (hud) SetActive(hud->levelUpReward, true);
    PrefManager::SaveInt(pref_keys::kTotalCoins, PrefManager::LoadInt(pref_keys::kTotalCoins, 0) + kLevelUpCoins);
  }
  // Indices count from 0: the fifth and tenth level of the third mode show the unlock panel first.
  // Both branches end in VictoryFalse.
  if (currentMode == 2 && (currentLevelData == 4 || currentLevelData == 9)) StartRoutine(UnlockModeRoutine());
  else StartRoutine(VictoryFalse());
}

platform::Routine GameManager::UnlockModeRoutine() {
  co_await platform::WaitForSecondsRealtime(1.0f);
  UIController* hud = uc.Get();
  if (hud) {
    SetActive(hud->levelUpPanel, false);
    SetActive(hud->modeUnlockedPanel, true);
  }
  co_await platform::WaitForSecondsRealtime(0.5f);
  // Looked up again after the wait, as the HUD may have been destroyed during it.
  if ((hud = uc.Get())) {
    if (currentLevelData == 9) SetActive(hud->trophyUnlock, true);
    if (currentLevelData == 4) SetActive(hud->safariUnlock, true);
  }
  co_await platform::WaitForSeconds(1.0f);
  StartRoutine(VictoryFalse());
}

platform::Routine GameManager::VictoryFalse() {
  co_await platform::WaitForSeconds(1.5f);
  // The banner may hand over twice (its own end and the level-up flow); the result panel opens once.
  if (handedOver_) co_return;
  handedOver_ = true;
  SetActive(victoryObj, false);
  SetActive(victoryStarObj, false);
  // Both will point into the map record itself, so the completed mark set below is written to the
  // record and not to a copy. The level list must not be resized before then.
  LevelData* first = nullptr;
  LevelData* won = nullptr;
  if (currentMap && currentMode >= 0 && currentMode < static_cast<int32_t>(currentMap->modes.size())) {
    auto& levels = currentMap->modes[static_cast<size_t>(currentMode)].levelDescriptions;
    if (!levels.empty()) {
      first = &levels.front();
      const auto n = static_cast<int32_t>(levels.size());
      // Adding n keeps the index in range for negative values too: with 10 levels, 12 becomes 2
      // and -1 becomes 9.
      won = &levels[static_cast<size_t>(((currentLevelData % n) + n) % n)];
    }
  }
  if (UIController* hud = uc.Get()) {
    if (hud->currentScenePart == 0 && first && !first->completed) hud->ShowUnlockedGun();
    else hud->ShowCoinsAddedPanel();
  }
  co_await platform::WaitForSecondsRealtime(0.1f);
  // Marked only after the panel is chosen: on the first level won and first are the same entry,
  // and an earlier mark would keep ShowUnlockedGun from being called.
  if (won) won->completed = true;
  StoreUnlockAfterWin(currentLevelData);
}

void GameManager::StoreUnlockAfterWin(int32_t wonLevel) const {
  if (!currentMap || currentMode < 0 || currentMode >= static_cast<int32_t>(currentMap->modes.size())) return;
  const auto count = static_cast<int32_t>(currentMap->modes[static_cast<size_t>(currentMode)].levelDescriptions.size());
  // The last level of a mode opens nothing: with 10 levels, winning index 9 stops here.
  if (wonLevel < 0 || wonLevel + 1 >= count) return;  // no level after it in this mode
  // The mark reads "levels below it are open"; the level after the won one is wonLevel + 1.
  const std::string key = pref_keys::UnlockedLevelMap(mapIndex_, currentMode);
  // Winning index 3 gives 5, so levels 0 to 4 are open. The mark is only ever raised: replaying
  // level 0 afterwards gives 2 and leaves the 5 in place.
  const int32_t mark = wonLevel + 2;
  if (PrefManager::LoadInt(key, -1) < mark) PrefManager::SaveInt(key, mark);
}

// Leaves the mode out, unlike LevelEventName: map "Snow" and level index 4 add "SnowL5" to the
// event name.
void GameManager::LogLevelEvent(const std::string& eventName) const {
  LogAnalytics(eventName + (currentMap ? currentMap->mapName : std::string()) + "L" + std::to_string(currentLevelData + 1));
}

void GameManager::LogLevelVideoEvent(const std::string& eventName) const {
  LogAnalytics(eventName + (currentMap ? currentMap->mapName : std::string()) + "L" + std::to_string(currentLevelData + 1) + "Video");
}

// Has no guard against a second start; its callers hold one each, playerDead_ in Die and
// timerEnabled in Update.
platform::Routine GameManager::LevelFailed(float timer) {
  co_await platform::WaitForSeconds(timer);
  if (UIController* hud = uc.Get()) hud->ShowLevelFailed();
  LogAnalytics(LevelEventName("LevelFailed"));
}

// ---------------------------------------------------------------------------------------------------
// Content

void GameManager::LevelManager::Describe(platform::StructBuilder<LevelManager>& b) {
  b.Field("levelToOpen", &LevelManager::levelToOpen)
      .Field("type", &LevelManager::type)
      .Field("playerPos", &LevelManager::playerPos)
      .Field("standing", &LevelManager::standing)
      .Field("playerPosition", &LevelManager::playerPosition)
      .Field("playerRotation", &LevelManager::playerRotation)
      .Field("coinReward", &LevelManager::coinReward)
      .Field("showObjective", &LevelManager::showObjective)
      .Field("Reverse_Time", &LevelManager::Reverse_Time)
      .Field("animal", &LevelManager::animal)
      .Field("pathObj", &LevelManager::pathObj)
      .Field("spawnPoint", &LevelManager::spawnPoint)
      .Field("spawnRate", &LevelManager::spawnRate)
      .Field("fpsMovement", &LevelManager::fpsMovement)
      .Field("targetKills", &LevelManager::targetKills)
      .Field("isBonus", &LevelManager::isBonus)
      .Field("onLevelStart", &LevelManager::onLevelStart);
}

// Lists what content may set. Run-time state such as currentLevel, EnemiesLeft and hasTimer is
// left out, because the set-up works it out for each level.
void GameManager::Describe(platform::TypeBuilder<GameManager>& t) {
  t.Field("Envs", &GameManager::Envs)
      .Field("player", &GameManager::player)
      .Field("playerDie", &GameManager::playerDie)
      .Field("scopeZoom", &GameManager::scopeZoom)
      .Field("playerHit", &GameManager::playerHit)
      .Field("sniper_ui", &GameManager::sniper_ui)
      .Field("enemydefeat", &GameManager::enemydefeat)
      .Field("headshottext", &GameManager::headshottext)
      .Field("coins", &GameManager::coins)
      .Field("highlightarrow", &GameManager::highlightarrow)
      .Field("helicopter", &GameManager::helicopter)
      .Field("boat", &GameManager::boat)
      .Field("jeep", &GameManager::jeep)
      .Field("heliPlayerPos", &GameManager::heliPlayerPos)
      .Field("boatPlayerPos", &GameManager::boatPlayerPos)
      .Field("jeepPlayerPos", &GameManager::jeepPlayerPos)
      .Field("heliWayPoints", &GameManager::heliWayPoints)
      .Field("boatWayPoints", &GameManager::boatWayPoints)
      .Field("jeepWayPoints", &GameManager::jeepWayPoints)
      .Field("heliCutscene", &GameManager::heliCutscene)
      .Field("boatCutscene", &GameManager::boatCutscene)
      .Field("jeepCutscene", &GameManager::jeepCutscene)
      .Field("heliLevel", &GameManager::heliLevel)
      .Field("boatLevel", &GameManager::boatLevel)
      .Field("jeepLevel", &GameManager::jeepLevel)
      .Field("levelObjects", &GameManager::levelObjects)
      .Field("heliScene", &GameManager::heliScene)
      .Field("boatScene", &GameManager::boatScene)
      .Field("jeepScene", &GameManager::jeepScene)
      .Field("EasyTweenStart", &GameManager::EasyTweenStart)
      .Field("victoryObj", &GameManager::victoryObj)
      .Field("victoryStarObj", &GameManager::victoryStarObj)
      .Field("levelDelay", &GameManager::levelDelay)
      .Field("killedDistance", &GameManager::killedDistance);
  t.Call("PlayerIsHit", &GameManager::PlayerIsHit)
      .Call("Die", &GameManager::Die)
      .Call("ForceCameraRotation", &GameManager::ForceCameraRotation)
      .Call("ScopeZoomPlay", &GameManager::ScopeZoomPlay)
      .Call("PlayerHitSound", &GameManager::PlayerHitSound)
      .Call("PlayerHitImage", &GameManager::PlayerHitImage)
      .Call("Victory", &GameManager::Victory)
      .Call("VictorStar", &GameManager::VictorStar)
      .Call("IncreasePlayerLevel", &GameManager::IncreasePlayerLevel)
      .Call("CheckLevelup", &GameManager::CheckLevelup);
  // Routines registered by name can be started from outside this class as well; VictoryFalse
  // therefore checks handedOver_ itself instead of relying on its callers.
  t.RoutineNamed("LevelComplete", &GameManager::LevelComplete)
      .RoutineNamed("LevelUpRoutine", &GameManager::LevelUpRoutine)
      .RoutineNamed("UnlockModeRoutine", &GameManager::UnlockModeRoutine)
      .RoutineNamed("VictoryFalse", &GameManager::VictoryFalse)
      .RoutineNamed("LevelFailed", &GameManager::LevelFailed)
      .RoutineNamed("SpawnAnimals", &GameManager::SpawnAnimals);
}

}  // namespace game
