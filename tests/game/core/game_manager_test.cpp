// The level controller: set-up per level type, the spawner, the countdown, the bites, the selection checks.
#include <gtest/gtest.h>

#include "tests/game/core/level_rig.h"

namespace {
using gameplay_test::LevelRig;
using gameplay_test::LT;
using game::GameManager;
using platform::SceneObject;

// One row of the table: the first four fields choose the level, the others say what the scene must
// show after one step. The rows are filled by position, so a field added or moved here has to be
// added or moved at the same place in the rows.
struct SetUpCase {
  const char* name;
  LT type;
  const char* rideFlag;  // nullptr: a normal level
  bool walking;
  // expected
  int enemiesLeft;
  bool timer;
  // Seconds on the countdown after set-up. The Sneak row expects the 90 that the test writes into
  // Reverse_Time; rows without a timer expect 0.
  float timeLeft;
  bool levelOpen;
  bool inGameUI;
  bool objective;
  bool zoomObjective;
  bool rifleActive;
  // The kill counter reads "0 / n" with n equal to enemiesLeft, except in the TimeAttack row,
  // which expects a word instead of a count.
  const char* killText;
};

// Each row gets a fresh rig. Objects are wired up between Build and the first step, because that
// step runs the set-up which reads them; anything assigned to the controller later would be
// missed.
TEST(GameManagerSetUp, EachLevelTypeSetsUpItsOwnWay) {
  // Normal levels hold 2 animals; ChallangeMode needs 5 kills; a ride level's record says 3 kills but the
  // stored "LevelKills" (7) is what counts.
  const SetUpCase cases[] = {
      {"Jungle", LT::JungleMode, nullptr, false, 2, false, 0, true, false, false, true, false, "0 / 2"},
      {"Survival", LT::SurvivalMode, nullptr, true, 2, false, 0, true, false, false, true, false, "0 / 2"},
      {"Challange", LT::ChallangeMode, nullptr, false, 5, false, 0, false, false, true, false, true, "0 / 5"},
      {"TimeAttack", LT::TimeAttackMode, nullptr, false, 2, true, 420, true, false, false, true, false, "untouched"},
      {"BossFight", LT::BossFightMode, nullptr, false, 2, false, 0, true, false, true, false, true, "0 / 2"},
      {"Sneak", LT::SneakMode, nullptr, false, 2, true, 90, true, false, true, false, true, "0 / 2"},
      {"Helicopter", LT::HelicopterMode, game::pref_keys::kNextHeli, false, 7, false, 0, false, false, true, false, true, "0 / 7"},
      {"Boat", LT::BoatMode, game::pref_keys::kNextBoat, false, 7, false, 0, false, false, true, false, true, "0 / 7"},
      {"Jeep", LT::JeepMode, game::pref_keys::kNextJeep, false, 7, false, 0, false, false, true, false, true, "0 / 7"},
  };
  for (const SetUpCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRig rig;
    GameManager::LevelManager level = rig.Level(c.type);
    level.fpsMovement = c.walking;
    if (c.type == LT::SneakMode) level.Reverse_Time = 90;
    if (c.type == LT::ChallangeMode) level.targetKills = 5;  // no path: nothing spawns
    // The 3 is a decoy for the ride rows. They expect 7 enemies, so a set-up that read the record
    // instead of the stored number would fail. Other rows keep the value they had, such as the 5
    // of ChallangeMode.
    level.targetKills = c.rideFlag ? 3 : level.targetKills;
    rig.levels->freeRoamLevels = {level};

    SceneObject* vehicle = rig.Make("vehicle");
    auto* mover = vehicle->AddComponent<game::VehicleMovement>();
    SceneObject* seat = rig.Make("seat", vehicle);
    // The offset and the half scale differ from the defaults, so the ride checks below can tell a
    // player placed on the seat from one left at the vehicle's origin with scale 1.
    seat->transform().SetLocalPosition({0.0f, 1.0f, 0.5f});
    seat->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // Starts inactive, so that finding it active after the step proves the ride set-up switched it
    // on.
    SceneObject* cutscene = rig.Make("cutscene", nullptr, false);
    std::vector<platform::Ref<SceneObject>> route = {rig.Make("wp0"), rig.Make("wp1")};
    if (c.rideFlag) {
      // Both values must be stored before the step, since set-up reads them to choose the ride and
      // its kill count.
      game::PrefManager::SaveBool(c.rideFlag, true);
      game::PrefManager::SaveInt(game::pref_keys::kLevelKills, 7);
    }
    GameManager* gm = rig.Build(2, 0);
    // Comes after the list has taken its copy of the record, and before the ride fields take
    // theirs, so it is the ride levels that go without start actions.
    level.onLevelStart.clear();
    // The three rides share one level, vehicle, seat, cutscene and route, so a single block of
    // expectations serves whichever flag is stored. Normal rows fill these fields too, which lets
    // them check that the cutscene stays off.
    gm->heliLevel = gm->boatLevel = gm->jeepLevel = level;
    gm->helicopter = gm->boat = gm->jeep = vehicle;
    gm->heliPlayerPos = gm->boatPlayerPos = gm->jeepPlayerPos = seat;
    gm->heliCutscene = gm->boatCutscene = gm->jeepCutscene = cutscene;
    gm->heliWayPoints = gm->boatWayPoints = gm->jeepWayPoints = route;
    rig.game.Step();

    // The later checks read what set-up leaves behind, so a level that is not ready ends the test
    // here.
    ASSERT_TRUE(gm->levelReady());
    EXPECT_EQ(gm->levelModes, c.type);
    EXPECT_EQ(gm->EnemiesLeft, c.enemiesLeft);
    EXPECT_EQ(gm->hasTimer, c.timer);
    EXPECT_FLOAT_EQ(gm->gameplayTimer, c.timeLeft);
    EXPECT_FALSE(gm->timerEnabled);  // the HUD starts it when the objective panel closes
    // The test's own copy of the record still works here because levelToOpen refers to the scene
    // object and does not hold its state.
    EXPECT_EQ(level.levelToOpen->activeSelf(), c.levelOpen);
    EXPECT_EQ(rig.hud->InGameUI->activeSelf(), c.inGameUI);
    EXPECT_EQ(rig.hud->objectiveObject->activeSelf(), c.objective);
    EXPECT_EQ(rig.hud->zoomObjective->activeSelf(), c.zoomObjective);
    EXPECT_EQ(rig.gun->Active, c.rifleActive);
    EXPECT_EQ(rig.killText->text, c.killText);
    EXPECT_EQ(rig.hud->timerBg->activeSelf(), c.timer);
    EXPECT_TRUE(rig.env->activeSelf());
    EXPECT_TRUE(game::UIController::gamestart);
    // Walking levels hand the body to physics: gravity on, kinematic off, joystick shown. In the
    // other rows, rides included, the body is kinematic and the three checks flip together.
    EXPECT_EQ(rig.body->useGravity, c.walking);
    EXPECT_EQ(rig.body->isKinematic, !c.walking);
    EXPECT_EQ(rig.hud->joystick->activeSelf(), c.walking);
    if (c.rideFlag) {
      EXPECT_TRUE(rig.hud->aimText->activeSelf());
      EXPECT_FLOAT_EQ(rig.gun->FireRate, 1.0f);
      EXPECT_FLOAT_EQ(rig.gun->BoltTime, 0.5f);
      EXPECT_TRUE(cutscene->activeSelf());
      // The player hangs under the vehicle, beside the seat and not below it, so it moves with the
      // ride. The seat only supplies the position and the scale, which are checked next.
      EXPECT_EQ(rig.player->transform().parent(), &vehicle->transform());
      EXPECT_EQ(gm->currentPlayerPos.Get(), seat);
      // The two points are the route given to the controller, now handed on to the vehicle's
      // mover.
      EXPECT_EQ(mover->Waypoints.size(), 2u);
      EXPECT_NEAR((rig.player->transform().position() - seat->transform().position()).Length(), 0.0f, 1e-4f);
      EXPECT_NEAR(rig.player->transform().localScale().x, 0.5f, 1e-6f);
    } else {
      EXPECT_FALSE(cutscene->activeSelf());
      EXPECT_EQ(gm->currentPlayerPos.Get(), level.playerPos.Get());
      EXPECT_NEAR((rig.player->transform().position() - platform::Vec3{3, 4, 5}).Length(), 0.0f, 1e-4f);
    }
  }
}

// JungleMode is the control case: the same rig must leave its yaw at 0, while the two other modes
// turn the stored rotation to 90 degrees.
TEST(GameManagerSetUp, ViewDirectionIsTakenFromTheVantagePointInBossFightAndSneak) {
  for (LT type : {LT::BossFightMode, LT::SneakMode, LT::JungleMode}) {
    LevelRig rig;
    rig.levels->freeRoamLevels = {rig.Level(type)};
    rig.Build(2, 0);
    rig.game.Step();
    // Mouse or touch look starts from originalRotation, so the check reads that value and not the
    // player's transform.
    const float yaw = rig.look->originalRotation.EulerAngles().y;
    if (type == LT::JungleMode) EXPECT_NEAR(yaw, 0.0f, 1e-3f);
    else EXPECT_NEAR(yaw, 90.0f, 1e-3f) << static_cast<int>(type);
  }
}

TEST(GameManagerSetUp, WithoutAVantagePointThePlayerGoesToTheRecordsPosition) {
  LevelRig rig;
  GameManager::LevelManager level = rig.Level(LT::SurvivalMode);
  // With no object to stand on, set-up has to use the plain coordinates, and currentPlayerPos
  // stays empty. Code that uses that reference must therefore cope with it being unset.
  level.playerPos = nullptr;
  level.playerPosition = {7, 1, -2};
  rig.levels->freeRoamLevels = {level};
  GameManager* gm = rig.Build(2, 0);
  rig.game.Step();
  EXPECT_NEAR((rig.player->transform().position() - platform::Vec3{7, 1, -2}).Length(), 0.0f, 1e-5f);
  EXPECT_FALSE(gm->currentPlayerPos);
}

// Both records are JungleMode, so the level index is the one thing that differs between the two
// runs.
TEST(GameManagerSetUp, HighlightArrowShowsOnTheFirstJungleLevelOnly) {
  for (int index : {0, 1}) {
    LevelRig rig;
    rig.levels->freeRoamLevels = {rig.Level(LT::JungleMode), rig.Level(LT::JungleMode)};
    rig.Build(2, index);
    rig.game.Step();
    EXPECT_EQ(rig.highlight->activeSelf(), index == 0) << index;
  }
}

TEST(GameManagerSetUp, ModeNumbersPickTheirListAndTheIndexWrapsAroundIt) {
  struct Case {
    int mode, level;
    const char* expectedRoot;
  };
  // Mode 7 is not a known number and ends up in the free-roam list. Level 3 on the three zide
  // levels wraps to 3 % 3 = 0, hence "zide" again.
  for (const Case c : {Case{0, 0, "zide"}, Case{1, 0, "safari"}, Case{2, 0, "free"}, Case{7, 0, "free"}, Case{0, 3, "zide"}}) {
    LevelRig rig;
    auto make = [&](const char* name) {
      GameManager::LevelManager l = rig.Level(LT::SurvivalMode);
      // The scene object's name is the marker the test reads back to see which list and which
      // entry were chosen.
      l.levelToOpen->SetName(name);
      return l;
    };
    rig.levels->zideSeriesLevels = {make("zide"), make("zide1"), make("zide2")};
    rig.levels->jungleSafariLevels = {make("safari")};
    rig.levels->freeRoamLevels = {make("free")};
    GameManager* gm = rig.Build(c.mode, c.level);
    rig.game.Step();
    EXPECT_EQ(gm->currentLevel.levelToOpen->name(), c.expectedRoot) << c.mode << "," << c.level;
  }
}

TEST(GameManagerSetUp, LevelStartIsLoggedWithMapModeAndLevelCountedFromOne) {
  LevelRig rig;
  // Two levels are needed because index 1 on a single-entry list would wrap to 0 and the event
  // would say Level1.
  rig.levels->freeRoamLevels = {rig.Level(LT::JungleMode), rig.Level(LT::JungleMode)};
  rig.Build(2, 1);
  rig.game.Step();
  // The indices passed to Build count from zero and the event counts from one: mode 2 becomes
  // Mode3 and level 1 becomes Level2.
  EXPECT_EQ(rig.EventsNamed("LevelStartTestMapMode3Level2"), 1);
}

TEST(GameManagerSetUp, CoinTextShowsTheStoredTotal) {
  LevelRig rig;
  game::PrefManager::SaveInt(game::pref_keys::kTotalCoins, 1450);
  rig.levels->freeRoamLevels = {rig.Level(LT::JungleMode)};
  GameManager* gm = rig.Build(2, 0);
  // The text has to be attached before the step, since set-up writes the stored total into it.
  gm->coins = rig.Make("coins")->AddComponent<platform::Text>();
  rig.game.Step();
  EXPECT_EQ(gm->coins->text, "1450");
}

// --- A stored selection that no longer matches the content ---

TEST(GameManagerSelection, AMapIndexOutsideTheMapsFallsBackToMapZeroAndSaysSo) {
  LevelRig rig;
  rig.levels->freeRoamLevels = {rig.Level(LT::JungleMode)};
  // The recorder must exist before Build and the step, or the message about the bad index would be
  // missed.
  gameplay_test::LogRecorder log;
  GameManager* gm = rig.Build(2, 0, /*mapIndex=*/5);
  rig.game.Step();
  ASSERT_TRUE(gm->levelReady());
  EXPECT_EQ(gm->currentMap, &rig.map);
  EXPECT_TRUE(log.Contains("map index 5", platform::LogLevel::Warning));
}

TEST(GameManagerSelection, ANegativeLevelIndexFallsBackToTheFirstLevelAndSaysSo) {
  LevelRig rig;
  // The two levels have different types, so levelModes shows which one was taken.
  rig.levels->freeRoamLevels = {rig.Level(LT::JungleMode), rig.Level(LT::SurvivalMode)};
  gameplay_test::LogRecorder log;
  GameManager* gm = rig.Build(2, -3);
  rig.game.Step();
  ASSERT_TRUE(gm->levelReady());
  EXPECT_EQ(gm->levelModes, LT::JungleMode);
  // Both index fields must hold the corrected 0 and not the stored -3, so that later users of them
  // do not repeat the bad lookup.
  EXPECT_EQ(gm->map1Part, 0);
  EXPECT_EQ(gm->currentLevelData, 0);
  EXPECT_TRUE(log.Contains("level index -3", platform::LogLevel::Warning));
}

TEST(GameManagerSelection, AMissingOrEmptyLevelListIsAContentErrorAndNothingIsSetUp) {
  // The first pass has a level object with an empty list, the second has no level object at all.
  // They must give different messages but the same result: nothing set up.
  for (bool noLevelObject : {false, true}) {
    LevelRig rig;
    rig.levels->freeRoamLevels.clear();
    gameplay_test::LogRecorder log;
    GameManager* gm = rig.Build(2, 0);
    if (noLevelObject) gm->levelObjects.clear();
    // Half a second of frames, not one, shows that the controller neither recovers nor starts the
    // level later.
    rig.game.Step(30);
    EXPECT_FALSE(gm->levelReady());
    EXPECT_FALSE(rig.env->activeSelf());
    EXPECT_TRUE(log.Contains(noLevelObject ? "no LevelObject" : "has no levels", platform::LogLevel::Error));
    EXPECT_EQ(rig.EventsNamed("LevelStartTestMapMode3Level1"), 0);
  }
}

// --- ChallangeMode spawner ---

TEST(GameManagerSpawner, PathAnimalsArePrePopulatedAlongThePathThenSpawnedAtTheSpawnPoint) {
  // In these cases L descendants give L - 1 waiting animals, or none when L is 0 or 1: one at each
  // point but the last. Each animal walks from its own point to the end, so L = 4 gives routes of
  // 4, 3 and 2 points.
  struct Case {
    int descendants;         // L
    std::vector<size_t> prePopulatedWaypoints;
  };
  for (const Case& c : {Case{4, {4, 3, 2}}, Case{2, {2}}, Case{1, {}}, Case{0, {}}}) {
    SCOPED_TRACE(c.descendants);
    LevelRig rig;
    GameManager::LevelManager level = rig.Level(LT::ChallangeMode);
    SceneObject* path = rig.Make("path");
    // Slot 0 is the path root, so w[i] is the i-th descendant and w.back() is the last one, the
    // exit point.
    std::vector<SceneObject*> w = {path};
    // Descendants in hierarchy order: the first two nested, the rest side by side.
    for (int i = 1; i <= c.descendants; ++i) {
      // The second point is a child of the first, so a route built from direct children alone
      // would come out one point short.
      SceneObject* parent = i == 2 ? w[1] : path;
      SceneObject* p = rig.Make("w" + std::to_string(i), parent);
      p->transform().SetPosition({static_cast<float>(10 * i), 0.0f, 0.0f});
      w.push_back(p);
    }
    SceneObject* spawn = rig.Make("spawn");
    // Far from the points at x = 10, 20 and so on, so an animal from the spawner cannot be
    // mistaken for one placed on the path.
    spawn->transform().SetPosition({-50, 0, 0});
    level.pathObj = path;
    level.spawnPoint = spawn;
    level.animal = platform::Prefab{"Deer"};
    level.spawnRate = 2.0f;
    level.targetKills = 4;
    rig.levels->freeRoamLevels = {level};
    rig.Build(2, 0);
    rig.game.Step();

    // The checks below go by position in this list: the animals placed along the path come first
    // and the one from the spawner comes last.
    auto movers = rig.game.scenes().FindObjectsOfType<game::carmove>();
    // The pre-populated ones and the first spawned one (the loop spawns at once).
    ASSERT_EQ(movers.size(), c.prePopulatedWaypoints.size() + 1);
    for (size_t i = 0; i < c.prePopulatedWaypoints.size(); ++i) {
      game::carmove* m = movers[i];
      EXPECT_EQ(m->Waypoints.size(), c.prePopulatedWaypoints[i]) << i;
      EXPECT_EQ(m->Waypoints.front().Get(), w[i + 1]);
      EXPECT_EQ(m->exitPoint.Get(), w.back());
      EXPECT_NEAR((m->transform().position() - w[i + 1]->transform().position()).Length(), 0.0f, 1e-4f);
      EXPECT_TRUE(m->gameObject().activeInHierarchy());
    }
    game::carmove* spawned = movers.back();
    // A spawned animal starts off the path and gets the full route, all L points, even where L is
    // 0.
    EXPECT_EQ(spawned->Waypoints.size(), static_cast<size_t>(c.descendants));
    EXPECT_NEAR((spawned->transform().position() - platform::Vec3{-50, 0, 0}).Length(), 0.0f, 1e-4f);

    // Just over one period of 2 s and well short of two, so exactly one more animal is due.
    rig.game.StepSeconds(2.05f);  // one more every spawnRate seconds of scaled time
    EXPECT_EQ(rig.game.scenes().FindObjectsOfType<game::carmove>().size(), c.prePopulatedWaypoints.size() + 2);
  }
}

// --- Countdown ---

TEST(GameManagerCountdown, RunsOnScaledTimeTimesTheTimeScale) {
  struct Case {
    float timeScale;
    // The scale counts twice, once in the scaled frame time and once as a factor: at 0.5 a real
    // second takes off 0.5 * 0.5 = 0.25, leaving 89.75. At 0 the countdown stands still.
    float lostPerRealSecond;
  };
  for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.25f}, Case{0.0f, 0.0f}}) {
    LevelRig rig;
    GameManager::LevelManager level = rig.Level(LT::TimeAttackMode);
    level.Reverse_Time = 90;
    rig.levels->freeRoamLevels = {level};
    GameManager* gm = rig.Build(2, 0);
    rig.game.Step();
    rig.hud->HowToPlayOff();  // the player closes the objective panel: the countdown starts
    ASSERT_TRUE(gm->timerEnabled);
    rig.game.engine().clock().SetTimeScale(c.timeScale);
    // Sixty frames of 1/60 s make one real second, so the loss can be compared with the table
    // directly.
    rig.game.Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(gm->gameplayTimer, 90.0f - c.lostPerRealSecond, 1e-3f) << c.timeScale;
  }
}

TEST(GameManagerCountdown, RunningOutFailsTheLevelOnceAndStops) {
  LevelRig rig;
  GameManager::LevelManager level = rig.Level(LT::TimeAttackMode);
  // Three 60 Hz frames' worth of time, so the four frames stepped below are enough to run it out.
  level.Reverse_Time = 0.05f;
  rig.levels->freeRoamLevels = {level};
  GameManager* gm = rig.Build(2, 0);
  rig.game.Step();
  rig.hud->HowToPlayOff();
  rig.game.Step(4);
  ASSERT_FALSE(gm->timerEnabled);
  // Kept to show further down that the countdown no longer touches the value once it has failed
  // the level.
  const float left = gm->gameplayTimer;
  EXPECT_LT(left, GameManager::kTimerFailThreshold);
  EXPECT_FALSE(rig.hud->LevelFailedP->activeSelf());  // the loss shows 1 s later
  rig.game.StepSeconds(1.1f);
  EXPECT_TRUE(rig.hud->LevelFailedP->activeSelf());
  EXPECT_FLOAT_EQ(rig.game.engine().clock().timeScale(), 0.0f);
  // The loss froze the clock. Without this, the next 3 s would add no scaled time and a countdown
  // that was still running would go unnoticed.
  rig.game.engine().clock().SetTimeScale(1.0f);
  rig.game.StepSeconds(3.0f);
  EXPECT_EQ(gm->gameplayTimer, left);
  EXPECT_EQ(rig.EventsNamed("LevelFailedTestMapMode3Level1"), 1);
}

// --- The charging dinosaur's bites ---

class Bites : public ::testing::Test {
 protected:
  // Builds a boss level whose only animal is the dinosaur; the 0 keeps the rig from adding its
  // own. The hierarchy must be complete before the step, and the tests then begin ahead of the
  // controller's link to the attacker.
  Bites() {
    GameManager::LevelManager level = rig.Level(LT::BossFightMode, 0);
    SceneObject* dino = rig.Make("dino", level.levelToOpen.Get());
    dino->SetTag("Animals");
    model = rig.Make("model", dino);
    model->SetTag("AttackZide");
    animator = model->AddComponent<platform::Animator>();
    animator->AddState("IdleAtk1", 1.0f, true);
    // The recoil after the first bite is recognised by this state, so the name has to match what
    // the test asks the animator for.
    animator->AddState("R_AttackMidAir", 1.0f, false);
    animator->AddParameter("ReverseTrigger", platform::AnimatorParameterType::Trigger);
    caller = dino->AddComponent<game::AnimationEventCaller>();  // on an ancestor of the tagged model
    caller->animator = animator;
    rig.levels->freeRoamLevels = {level};
    gm = rig.Build(2, 0);
    rig.game.Step();
  }
  LevelRig rig;
  // These point into the rig's scene, which owns the objects; they are valid as long as the rig
  // lives.
  SceneObject* model = nullptr;
  platform::Animator* animator = nullptr;
  game::AnimationEventCaller* caller = nullptr;
  GameManager* gm = nullptr;
};

TEST_F(Bites, TheFirstBiteRecoilsTheDinosaurAndTheSecondKills) {
  gm->PlayerIsHit();  // before the link is made (0.5 s after start): ignored
  EXPECT_EQ(caller->hitCount, 0);
  // Passes the 0.5 s mark at which the link is made.
  rig.game.StepSeconds(0.6f);
  ASSERT_EQ(gm->animEventCaller.Get(), caller);

  gm->PlayerIsHit();
  EXPECT_EQ(caller->hitCount, 1);
  // A short wait, to look while the recoil is still playing at its reduced speed.
  rig.game.StepSeconds(0.1f);
  EXPECT_TRUE(gm->reverseAnimIsRunning);
  EXPECT_FLOAT_EQ(animator->speed(), 0.3f);
  EXPECT_TRUE(animator->IsInState("R_AttackMidAir"));
  // Longer than a loss takes to show, so a first bite that killed would be caught here.
  rig.game.StepSeconds(3.0f);
  EXPECT_FALSE(rig.hud->LevelFailedP->activeSelf());
  EXPECT_FALSE(rig.Played("heartbeat"));

  gm->PlayerIsHit();
  EXPECT_EQ(caller->hitCount, 2);
  // The failure panel comes up 1 s after the deadly bite.
  rig.game.StepSeconds(1.1f);
  EXPECT_TRUE(rig.hud->LevelFailedP->activeSelf());
  EXPECT_TRUE(rig.Played("heartbeat"));
  EXPECT_EQ(rig.EventsNamed("LevelFailedTestMapMode3Level1"), 1);

  // Later bites find the player already dead: no second loss.
  rig.game.engine().clock().SetTimeScale(1.0f);
  // The clock runs again by now, so a second loss would have time to appear. The count staying at
  // 2 shows the call is dropped before it counts the bite.
  gm->PlayerIsHit();
  rig.game.StepSeconds(2.0f);
  EXPECT_EQ(caller->hitCount, 2);
  EXPECT_EQ(rig.EventsNamed("LevelFailedTestMapMode3Level1"), 1);
}

TEST(GameManagerBites, WithoutAnActiveAttackerHitsAreIgnored) {
  LevelRig rig;
  GameManager::LevelManager level = rig.Level(LT::BossFightMode);
  SceneObject* sleeping = rig.Make("sleeping", nullptr, false);  // tagged but inactive
  sleeping->SetTag("AttackZide");
  sleeping->AddComponent<game::AnimationEventCaller>();
  rig.levels->freeRoamLevels = {level};
  GameManager* gm = rig.Build(2, 0);
  rig.game.Step();
  rig.game.StepSeconds(0.6f);
  EXPECT_FALSE(gm->animEventCaller);
  // Three hits are one more than it takes to kill when an attacker is linked, so the missing panel
  // is down to the missing link and not to too few bites.
  for (int i = 0; i < 3; ++i) gm->PlayerIsHit();
  rig.game.StepSeconds(2.0f);
  EXPECT_FALSE(rig.hud->LevelFailedP->activeSelf());
}

// --- Queries and the result sequences ---

TEST(GameManagerQueries, RemainingEnemiesSkipTheDead) {
  LevelRig rig;
  GameManager::LevelManager level = rig.Level(LT::SurvivalMode, 0);
  std::vector<game::carmove*> animals;
  for (int i = 0; i < 3; ++i) {
    SceneObject* a = rig.Make("a" + std::to_string(i), level.levelToOpen.Get());
    a->SetTag("Animals");
    // The mover sits on a child of the tagged object, so set-up has to search below the tag to
    // fill the enemies list.
    animals.push_back(rig.Make("body", a)->AddComponent<game::carmove>());
  }
  rig.levels->freeRoamLevels = {level};
  GameManager* gm = rig.Build(2, 0);
  rig.game.Step();
  ASSERT_EQ(gm->enemies.size(), 3u);
  EXPECT_EQ(gm->GetRemianingEnemy(), animals[0]);
  animals[0]->isdead = true;
  EXPECT_EQ(gm->GetRemianingEnemy(), animals[1]);
  // Set by hand because no kill runs here; 3 animals less 1 killed leaves 2.
  gm->EnemiesKilled = 1;
  EXPECT_EQ(gm->RemainingEnemyCount(), 2);
  animals[1]->isdead = animals[2]->isdead = true;
  EXPECT_EQ(gm->GetRemianingEnemy(), nullptr);
}

TEST(GameManagerResults, TheResultSequencesStartByNameWithTheirDelay) {
  LevelRig rig;
  // BossFightMode is chosen because its set-up leaves the rifle active, which the check after
  // StartRoutine needs in order to see it switched off.
  rig.levels->freeRoamLevels = {rig.Level(LT::BossFightMode)};
  GameManager* gm = rig.Build(2, 0);
  rig.game.Step();
  ASSERT_TRUE(rig.gun->Active);
  gm->StartRoutine("LevelComplete", 6.0f);
  EXPECT_FALSE(rig.gun->Active);  // no more shots once the win is decided
  // The two waits bracket the 6 s delay: nothing at 5.9 s, started by 6.1 s.
  rig.game.StepSeconds(5.9f);
  EXPECT_TRUE(rig.hud->gameui);
  rig.game.StepSeconds(0.2f);
  EXPECT_FALSE(rig.hud->gameui);
  // The completion event follows the start of the sequence with a delay of its own, so it needs
  // this further wait.
  rig.game.StepSeconds(2.1f);
  EXPECT_EQ(rig.EventsNamed("LevelCompletedTestMapMode3Level1"), 1);

  gm->StartRoutine("LevelFailed", 2.0f);
  rig.game.StepSeconds(1.9f);
  EXPECT_FALSE(rig.hud->LevelFailedP->activeSelf());
  rig.game.StepSeconds(0.2f);
  EXPECT_TRUE(rig.hud->LevelFailedP->activeSelf());
  EXPECT_EQ(rig.EventsNamed("LevelFailedTestMapMode3Level1"), 1);
}

}  // namespace
