// The gameplay HUD: its start-up, texts, buttons, pause, resume and restart.
#include <gtest/gtest.h>

#include "game/hud/ui_controller.h"
#include "game/hud/enemy_radar.h"
#include "game/hud/mini_map.h"
#include "game/weapon/zoomed_cam.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/content_library.h"
#include "tests/game/core/level_rig.h"

namespace {
using game::UIController;
using gameplay_test::LevelRig;
using gameplay_test::LT;
using platform::SceneObject;

// Hundredths are cut, not rounded: 59.999 reads 59:99 and does not become a minute. The 0.29 case
// guards against float error turning 29 hundredths into 28. Slightly negative times read zero, and
// minutes may grow past two digits, as 6000 s gives 100.
TEST(UIControllerText, TimerReadsMinutesSecondsAndHundredths) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{420.0f, "07:00:00"}, {75.25f, "01:15:25"}, {419.7f, "06:59:70"}, {0.29f, "00:00:29"},
                        {59.999f, "00:59:99"}, {0.0f, "00:00:00"}, {-0.004f, "00:00:00"}, {6000.0f, "100:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(UIController::FormatTimer(c.seconds), c.text) << c.seconds;
}

// The reading is 1 plus ten times the slider value, cut to a whole number: 0.55 gives 6.5 and
// reads 6X, 0.99 gives 10.9 and reads 10X. The top figure, 11X, appears only at the very end of
// the slider.
TEST(UIControllerText, ScopeReadsItsZoomFromOneToElevenX) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case c : {Case{0.0f, "1X"}, Case{0.55f, "6X"}, Case{0.7f, "8X"}, Case{0.99f, "10X"}, Case{1.0f, "11X"}})
    EXPECT_EQ(UIController::FormatScope(c.value), c.text) << c.value;
}

// A HUD over a level of the given type, set up and running.
struct Hud : LevelRig {
  // Health, sensitivity and the detector are set before Build, because the HUD copies them into
  // its sliders during the one frame run at the end.
  explicit Hud(LT type = LT::BossFightMode, int levelIndex = 0, bool walking = false) {
    game::GameManager::LevelManager level = Level(type);
    level.fpsMovement = walking;
    // Four copies of the level make the indices 0 to 3 valid, so a test can choose an index for
    // its number or parity without changing the level itself.
    levels->freeRoamLevels = {level, level, level, level};
    look->health = 3.0f;
    input->sensitivityX = 1.7f;
    SceneObject* detector = Make("animalDetection", player, false);
    look->animalDetection = detector;
    Build(2, levelIndex);
    game.Step();
  }
};

TEST(UIControllerStartUp, RunsBeforeTheLevelControllerAndPreparesTheHud) {
  Hud hud(LT::BossFightMode, 3);
  EXPECT_EQ(UIController::instance, hud.hud);
  EXPECT_EQ(hud.hud->currentScenePart, 3);
  EXPECT_EQ(hud.gm->map1Part, 3);  // the level controller read the HUD's index
  EXPECT_EQ(hud.hud->gm.Get(), hud.gm);
  EXPECT_EQ(hud.hud->fpsinput.Get(), hud.input);
  EXPECT_EQ(hud.hud->audioToggle.Get(), hud.soundSwitch);
  EXPECT_FLOAT_EQ(hud.sensitivitySlider->value(), 1.7f);
  EXPECT_FLOAT_EQ(hud.healthSlider->maxValue, 3.0f);
  EXPECT_FLOAT_EQ(hud.healthSlider->value(), 3.0f);
  EXPECT_FALSE(hud.hud->miniMap->activeSelf());
  EXPECT_FALSE(UIController::isPause);
  EXPECT_FLOAT_EQ(hud.game.engine().clock().timeScale(), 1.0f);
}

// Starts the two components in the opposite order to the usual one. The level controller must
// still find a HUD that is ready, take the level index from it and open the objective, without
// logging that the HUD is absent.
TEST(UIControllerStartUp, IsReadyForTheLevelControllerWhicheverTheEngineStartsFirst) {
  LevelRig rig;
  rig.hud->SetEnabled(false);  // enabled again after the level controller: it would start second
  rig.levels->freeRoamLevels = {rig.Level(LT::BossFightMode)};
  game::GameManager* gm = rig.Build(2, 3);
  rig.hud->SetEnabled(true);
  // Created just before the frames that start both components, so it listens during their
  // start-up.
  gameplay_test::LogRecorder log;
  rig.game.Step(2);
  EXPECT_EQ(gm->uc.Get(), rig.hud);
  EXPECT_EQ(gm->map1Part, 3);
  EXPECT_TRUE(rig.hud->objectiveObject->activeSelf());
  EXPECT_FALSE(log.Contains("no HUD controller", platform::LogLevel::Error));
}

TEST(UIControllerStartUp, ShowsTheLevelNumberCountedFromOne) {
  Hud hud(LT::JungleMode, 2);
  EXPECT_EQ(hud.levelText->text, "3");
}

// The timed half checks the full 420 s before play, then a running countdown. A boss fight has no
// timer, so the rig's placeholder text has to survive a whole second of frames.
TEST(UIControllerFrame, TheTimerTextFollowsTimedLevelsOnly) {
  {
    Hud timed(LT::TimeAttackMode);
    timed.game.Step();
    EXPECT_EQ(timed.timerBox->text, "07:00:00");
    // Closing the objective is what sets the countdown going; until then the timer stays at its
    // full value.
    timed.hud->HowToPlayOff();
    timed.game.StepSeconds(0.5f);
    timed.game.engine().clock().SetTimeScale(0.0f);  // hold the countdown for one frame: the text catches up
    timed.game.Step();
    EXPECT_LT(timed.gm->gameplayTimer, 420.0f);
    EXPECT_EQ(timed.timerBox->text, UIController::FormatTimer(timed.gm->gameplayTimer));
  }
  Hud untimed(LT::BossFightMode);
  untimed.game.StepSeconds(1.0f);
  EXPECT_EQ(untimed.timerBox->text, "untouched");
}

// The slider feeds two things each frame, the text and the rifle. With the rifle inactive the text
// still moves on to 11X, but the zoom stays at 0.55.
TEST(UIControllerFrame, TheScopeSliderDrivesTheRifleZoomAndItsText) {
  Hud hud;
  hud.scopeSlider->SetValue(0.55f);
  hud.game.Step();
  EXPECT_EQ(hud.scopeText->text, "6X");
  EXPECT_FLOAT_EQ(hud.gun->IndexZoom, 0.55f);
  hud.gun->Active = false;  // a locked rifle keeps its zoom
  hud.scopeSlider->SetValue(1.0f);
  hud.game.Step();
  EXPECT_EQ(hud.scopeText->text, "11X");
  EXPECT_FLOAT_EQ(hud.gun->IndexZoom, 0.55f);
}

TEST(UIControllerFrame, InGameControlsStayHiddenWhileTheHudIsOff) {
  Hud hud;
  hud.hud->gameui = false;
  // Switched on by hand to show that the HUD enforces the rule in its frame update and does not
  // merely hide the controls once.
  hud.hud->InGameUI->SetActive(true);
  hud.game.Step();
  EXPECT_FALSE(hud.hud->InGameUI->activeSelf());
}

TEST(UIControllerObjective, ClosingTheObjectiveStartsTheCountdownOfTimedLevels) {
  Hud hud(LT::SneakMode);
  ASSERT_TRUE(hud.hud->objectiveObject->activeSelf());
  hud.hud->HowToPlayOff();
  EXPECT_TRUE(hud.gm->timerEnabled);
  EXPECT_FALSE(hud.hud->objectiveObject->activeSelf());
  EXPECT_TRUE(hud.hud->InGameUI->activeSelf());
  EXPECT_FALSE(hud.hud->BriefPanel->activeSelf());
}

// Both kinds of level go through the same close of the objective, so a failure in either direction
// shows: panels absent while walking, or left on while standing.
TEST(UIControllerObjective, WalkingLevelsShowHealthBarMiniMapAndAnimalDetection) {
  for (bool walking : {true, false}) {
    Hud hud(LT::SurvivalMode, 0, walking);
    hud.hud->HowToPlayOff();
    // The bar is shown and hidden through the slider's parent, so the parent's state is read here
    // and not the slider's own.
    EXPECT_EQ(hud.healthSlider->transform().parent()->gameObject().activeSelf(), walking);
    EXPECT_EQ(hud.hud->miniMap->activeSelf(), walking);
    EXPECT_EQ(hud.look->animalDetection->activeSelf(), walking);
    EXPECT_FALSE(hud.gun->autoShoot);
  }
}

TEST(UIControllerObjective, RideLevelsFireOnTheirOwnOnceTheObjectiveCloses) {
  LevelRig rig;
  // Saved before Build, as the ride is recognised while the level is being set up. Firing must
  // still wait until the objective is closed.
  game::PrefManager::SaveBool(game::pref_keys::kNextBoat, true);
  rig.Build(2, 0);
  rig.game.Step();
  EXPECT_FALSE(rig.gun->autoShoot);
  rig.hud->HowToPlayOff();
  EXPECT_TRUE(rig.gun->autoShoot);
}

TEST(UIControllerBriefs, TheChallengeBriefShowsItsStoryAndStartsTheTimer) {
  Hud hud(LT::TimeAttackMode);
  auto* brief = hud.Make("BriefText")->AddComponent<platform::Text>();
  // Given to the HUD after its start-up, so EnableCProBrief has to use the field as it stands when
  // called.
  hud.hud->BriefText = brief;
  hud.hud->EnableCProBrief();
  EXPECT_EQ(brief->text, "Hunt The Animals\nWith Only HeadShot");
  EXPECT_TRUE(hud.hud->BriefPanel->activeSelf());
  hud.hud->StartTimerForChallange();
  EXPECT_TRUE(hud.gm->timerEnabled);
  EXPECT_FALSE(hud.hud->BriefPanel->activeSelf());
}

// The 5 s at time scale 0 must count for nothing. After that, 2.9 s is still too early and 3.1 s
// is past the delay.
TEST(UIControllerBriefs, BriefOpensTheObjectiveAfterThreeSecondsOfGameTime) {
  Hud hud(LT::JungleMode);
  hud.hud->Brief();
  hud.game.engine().clock().SetTimeScale(0.0f);  // frozen: nothing happens
  hud.game.StepSeconds(5.0f);
  EXPECT_FALSE(hud.hud->objectiveObject->activeSelf());
  hud.game.engine().clock().SetTimeScale(1.0f);
  hud.game.StepSeconds(2.9f);
  EXPECT_FALSE(hud.hud->objectiveObject->activeSelf());
  hud.game.StepSeconds(0.2f);
  EXPECT_TRUE(hud.hud->objectiveObject->activeSelf());
}

TEST(UIControllerStartGame, StartingShowsTheControlsAndRetiresTheLevelCamera) {
  Hud hud(LT::JungleMode);
  // Made after the HUD's start-up and not handed to it, so StartGame has to find it in the scene
  // at the moment of the call.
  SceneObject* levelCam = hud.Make("LevelCam");
  hud.gun->hideCursor = true;
  // This flag is static and outlives a HUD, so it is cleared here for the later check to mean
  // anything.
  UIController::gamestart = false;
  hud.hud->StartGame();
  EXPECT_FALSE(hud.hud->showCamUI->activeSelf());
  EXPECT_TRUE(hud.hud->InGameUI->activeSelf());
  EXPECT_TRUE(UIController::gamestart);
  EXPECT_FALSE(hud.gun->hideCursor);
  EXPECT_FALSE(levelCam->activeSelf());
}

// --- Scope and sound ---

TEST(UIControllerScope, TheScopeButtonRaisesAndLowersTheOverlay) {
  // A walking level is needed because it is the kind that shows a mini map, which the scope hides
  // while raised and gives back when lowered.
  Hud hud(LT::SurvivalMode, 0, /*walking=*/true);
  hud.hud->ScopeToggle();
  EXPECT_TRUE(hud.hud->scopeActive);
  EXPECT_TRUE(hud.hud->ScopeTexture->activeSelf());
  EXPECT_TRUE(hud.scopeSlider->gameObject().activeSelf());
  EXPECT_FALSE(hud.hud->miniMap->activeSelf());
  hud.hud->ScopeToggle();
  EXPECT_FALSE(hud.hud->scopeActive);
  EXPECT_FALSE(hud.hud->ScopeTexture->activeSelf());
  EXPECT_FALSE(hud.scopeSlider->gameObject().activeSelf());
  EXPECT_TRUE(hud.hud->miniMap->activeSelf());  // a walking level shows its map again
}

TEST(UIControllerScope, WhileBetweenScopesTheButtonChangesNothing) {
  Hud hud;
  // Stands for the moment between two scope states. A press then must change neither the overlay
  // nor the sound, and ScopDelay ends the block so that the next press works.
  hud.hud->betweenScope = true;
  hud.game.engine().audio().ClearRecord();
  hud.hud->ScopeToggle();
  EXPECT_FALSE(hud.hud->scopeActive);
  EXPECT_FALSE(hud.hud->ScopeTexture->activeSelf());
  EXPECT_FALSE(hud.Played("tick"));
  hud.hud->ScopDelay();
  hud.hud->ScopeToggle();
  EXPECT_TRUE(hud.hud->scopeActive);
}

// The switch acts in two ways: the scope's tick is not played at all, and audio sources on the
// switch's list are disabled again on each frame while sound is off.
TEST(UIControllerSound, WithTheSwitchOffTheScopeIsSilentAndListedSourcesStayDisabled) {
  Hud hud;
  hud.hud->ScopeToggle();
  hud.game.Step();
  EXPECT_TRUE(hud.Played("tick"));

  auto* hudSource = hud.hudObject->GetComponent<platform::AudioSource>();
  hud.soundSwitch->SoundOnOffButtonInGameUI();
  EXPECT_FALSE(hud.soundSwitch->InGameAudioToggle());
  hud.game.Step();
  EXPECT_FALSE(hudSource->enabled());
  hudSource->SetEnabled(true);  // someone switches it back on: the next frame disables it again
  hud.game.Step();
  EXPECT_FALSE(hudSource->enabled());
  // Drops the tick recorded while sound was on, which would otherwise be found by the check below.
  hud.game.engine().audio().ClearRecord();
  hud.hud->ScopeToggle();
  hud.game.Step();
  EXPECT_FALSE(hud.Played("tick"));

  // The same button turns sound on again, and the listed source comes back on the next frame.
  hud.soundSwitch->SoundOnOffButtonInGameUI();
  hud.game.Step();
  EXPECT_TRUE(hudSource->enabled());
}

// The line is framed by the walkie sound: 1 s of silence, walkie, the voice 1.5 s later, walkie
// again after another 0.5 s.
TEST(UIControllerSound, KillVoiceLinePlaysWalkieLineWalkieOnGameTime) {
  Hud hud;
  hud.hud->walkieSoundEfect = "walkie";
  // With a single entry the random choice has one possible result, so the second clip can be
  // checked by name.
  hud.hud->killSounds = {"voice_cue"};
  hud.game.engine().audio().ClearRecord();
  const double start = hud.game.engine().clock().time();
  hud.hud->randomKillSounds();
  hud.game.StepSeconds(3.2f);
  std::vector<std::pair<std::string, double>> heard;
  // Scaled time is measured from the call, so the frames spent on the set-up do not shift the
  // expected 1.0, 2.5 and 3.0 s.
  for (const auto& p : hud.game.engine().audio().plays()) heard.push_back({p.clip, p.scaledTime - start});
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].first, "walkie");
  EXPECT_NEAR(heard[0].second, 1.0, 0.05);
  EXPECT_EQ(heard[1].first, "voice_cue");
  EXPECT_NEAR(heard[1].second, 2.5, 0.05);
  EXPECT_EQ(heard[2].first, "walkie");
  EXPECT_NEAR(heard[2].second, 3.0, 0.05);
}

// --- Pause, resume, restart ---

TEST(UIControllerPause, PauseFreezesTheGameAndResumeRestoresItWithTheChosenSensitivity) {
  Hud hud;
  // Shown by hand first, so that pausing has controls to hide and resuming has controls to bring
  // back.
  hud.hud->InGameUI->SetActive(true);
  hud.hud->PauseGame();
  EXPECT_TRUE(UIController::isPause);
  EXPECT_FLOAT_EQ(hud.game.engine().clock().timeScale(), 0.0f);
  EXPECT_TRUE(hud.hud->PauseUI->activeSelf());
  EXPECT_FALSE(hud.hud->InGameUI->activeSelf());
  EXPECT_TRUE(hud.gun->hideCursor);
  // The click is looked up after a frame has run, which also shows that a button sound gets
  // through at time scale 0.
  hud.game.Step();
  EXPECT_TRUE(hud.Played("button"));

  // Moved while paused: the new value reaches the input when the game resumes, and one slider sets
  // both axes.
  hud.sensitivitySlider->SetValue(2.4f);
  hud.hud->ResumeGame();
  EXPECT_FALSE(UIController::isPause);
  EXPECT_FLOAT_EQ(hud.game.engine().clock().timeScale(), 1.0f);
  EXPECT_FALSE(hud.hud->PauseUI->activeSelf());
  EXPECT_TRUE(hud.hud->InGameUI->activeSelf());
  EXPECT_FALSE(hud.gun->hideCursor);
  EXPECT_FLOAT_EQ(hud.input->sensitivityX, 2.4f);
  EXPECT_FLOAT_EQ(hud.input->sensitivityY, 2.4f);
}

// Odd indices use loadingPanel2 and even ones loadingPanel. Index 0 counts as even, and each case
// checks that the other panel stays off.
TEST(UIControllerRestart, TheLoadingPanelFollowsTheParityOfTheLevelIndex) {
  for (int index : {3, 2, 0, 1}) {
    Hud hud(LT::JungleMode, index);
    hud.hud->Restart();
    const bool odd = index % 2 != 0;
    EXPECT_EQ(hud.hud->loadingPanel2->activeSelf(), odd) << index;
    EXPECT_EQ(hud.hud->loadingPanel->activeSelf(), !odd) << index;
  }
}

// Uses the real scene list, since a restart loads by scene and needs something to load. Mode and
// level are saved first because the loaded scene's start-up reads its level from the preferences.
TEST(UIControllerRestart, RestartReloadsTheSceneAfterTwoRealSecondsEvenWhilePaused) {
  gameplay_test::GameplayHost game;
  std::vector<std::string> scenes;
  ASSERT_TRUE(game.engine().content().LoadSceneList(scenes, nullptr));
  game.scenes().SetSceneList(scenes);
  game::PrefManager::SaveInt(game::pref_keys::kCurrentMode, 2);
  game::PrefManager::SaveInt(game::pref_keys::kCurrentLevel, 1);
  ASSERT_TRUE(game.scenes().LoadSceneNow("Jungle")) << game.scenes().lastLoadError();
  game.Step();
  UIController* first = UIController::instance.Get();
  ASSERT_NE(first, nullptr);
  // Pausing first sets the time scale to 0, so a delay counted in game time would not end and the
  // reload would not come.
  first->PauseGame();
  first->Restart();
  EXPECT_TRUE(game.scenes().Find("loadingPanel2")->activeSelf());
  game.StepSeconds(1.9f);
  // At 1.9 s the first HUD must still be the current one; the reload falls within the next 0.2 s,
  // and one more frame lets the new scene's HUD start.
  EXPECT_EQ(UIController::instance, first);
  game.StepSeconds(0.2f);
  game.Step();
  ASSERT_NE(UIController::instance, nullptr);
  EXPECT_NE(UIController::instance, first);
  EXPECT_FLOAT_EQ(game.engine().clock().timeScale(), 1.0f);  // the new HUD's start-up
  EXPECT_EQ(UIController::instance->currentScenePart, 1);
}

// --- Notices ---

TEST(UIControllerNotices, HitPictureHealthAndAlertsShowWhatTheyAreGiven) {
  Hud hud;
  auto* picture = hud.Make("hitPoint")->AddComponent<platform::Image>();
  picture->sprite = "before";
  hud.hud->hitPoint = picture;
  hud.hud->ShowPartHit("");
  EXPECT_EQ(picture->sprite, "before");
  hud.hud->ShowPartHit("hit_head");
  EXPECT_EQ(picture->sprite, "hit_head");
  hud.hud->UpdatePlayerHealth(2.0f);
  EXPECT_FLOAT_EQ(hud.healthSlider->value(), 2.0f);
  // Made inactive, so it is EnemyAlertedShow that makes it visible.
  SceneObject* alert = hud.Make("EnemyAlertedText", nullptr, false);
  hud.hud->EnemyAlertedText = alert;
  hud.hud->EnemyAlertedShow();
  EXPECT_TRUE(alert->activeSelf());
}

// The two guards differ only in isdead, and both begin with the walker disabled and the wandering
// enabled. The call swaps these for the living guard and must leave the dead one exactly as it
// was.
TEST(UIControllerNotices, EnemyInvokeWakesLivingGuardsAndStopsTheirWandering) {
  Hud hud;
  auto guard = [&](bool dead) {
    SceneObject* g = hud.Make("guard");
    g->SetTag("Enemy");
    auto* walker = g->AddComponent<game::carmove>();
    walker->isdead = dead;
    walker->SetEnabled(false);
    g->AddComponent<game::animalMove>();
    return g;
  };
  SceneObject* living = guard(false);
  SceneObject* dead = guard(true);
  hud.hud->EnemyInvoke();
  EXPECT_TRUE(living->GetComponent<game::carmove>()->enabled());
  EXPECT_FALSE(living->GetComponent<game::animalMove>()->enabled());
  EXPECT_FALSE(dead->GetComponent<game::carmove>()->enabled());
  EXPECT_TRUE(dead->GetComponent<game::animalMove>()->enabled());
}

// The block ends the rig and its scene. Both instance references must then read as null, so that
// the next test does not pick up a HUD or level controller that is gone.
TEST(UIControllerNotices, TheInstanceIsClearedWithItsScene) {
  {
    Hud hud;
    EXPECT_NE(UIController::instance, nullptr);
    EXPECT_NE(game::GameManager::instance, nullptr);
  }
  EXPECT_EQ(UIController::instance, nullptr);
  EXPECT_EQ(game::GameManager::instance, nullptr);
}


// --- Reading the HUD at a glance ---

TEST(UIControllerText, TheClockReadsWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Part seconds are dropped, so 419.7 reads 06:59 and half a second reads zero. Negative times
  // stop at zero, and minutes may take three digits.
  for (const Case c : {Case{420.0f, "07:00"}, Case{419.7f, "06:59"}, Case{75.25f, "01:15"}, Case{0.5f, "00:00"},
                       Case{-3.0f, "00:00"}, Case{6000.0f, "100:00"}})
    EXPECT_EQ(UIController::FormatClock(c.seconds), c.text) << c.seconds;
}

// A second request while the panel is open changes nothing. After the panel has been closed, a
// further request goes straight to the controls.
TEST(UIControllerObjective, TheObjectivePanelIsShownOncePerLevelStart) {
  Hud hud(LT::BossFightMode);  // the level's set-up asked for it already
  ASSERT_TRUE(hud.hud->objectiveObject->activeSelf());
  hud.hud->HowToPlayOn();  // the fly-in asks again
  hud.hud->HowToPlayOff();
  EXPECT_FALSE(hud.hud->objectiveObject->activeSelf());
  hud.hud->HowToPlayOn();
  EXPECT_FALSE(hud.hud->objectiveObject->activeSelf());
  EXPECT_TRUE(hud.hud->InGameUI->activeSelf());
}

// While an overview camera waits for the start button, a request for the objective is put off and
// must not use up the panel's single showing. Once StartGame has run, the next request opens it,
// with the controls still hidden.
TEST(UIControllerObjective, WhileTheStartViewWaitsForItsFlyInThePanelWaitsToo) {
  Hud hud(LT::JungleMode);
  hud.Make("overview")->AddComponent<game::ZoomedCam>();
  hud.game.Step();
  ASSERT_TRUE(hud.hud->showCamUI->activeSelf());
  hud.hud->HowToPlayOn();  // the start button's press, before the fly-in
  EXPECT_FALSE(hud.hud->objectiveObject->activeSelf());
  hud.hud->StartGame();
  hud.hud->HowToPlayOn();  // the fly-in's end
  EXPECT_TRUE(hud.hud->objectiveObject->activeSelf());
  EXPECT_FALSE(hud.hud->InGameUI->activeSelf());
}

TEST(UIControllerStartGame, TheControlsStayHiddenUntilTheOverviewCameraHasFlownToTheVantagePoint) {
  Hud hud(LT::BossFightMode);
  auto* fly = hud.Make("overview")->AddComponent<game::ZoomedCam>();
  hud.game.Step();
  // The start button: the HUD's start, then the fly-in.
  hud.hud->StartGame();
  // Called after StartGame, in the order the start button uses. From here on the flight, not the
  // start view, is what keeps the controls hidden.
  fly->ZoomOut();
  hud.game.Step();
  EXPECT_FALSE(hud.hud->InGameUI->activeSelf()) << "no FIRE over the overview's flight";
  hud.game.StepSeconds(1.2f);
  // At 1.2 s the camera is still flying, so the next frame has to hide the controls again. By 2.2
  // s the flight has ended and the objective panel has taken over.
  hud.hud->InGameUI->SetActive(true);  // as a level type's set-up may ask mid-flight
  hud.game.Step();
  EXPECT_FALSE(hud.hud->InGameUI->activeSelf());
  hud.game.StepSeconds(1.0f);  // the flight hands over: the objective panel comes first
  // Stops the test here if the flight is still running, as the checks on the panel would then say
  // nothing about the hand-over.
  ASSERT_FALSE(fly->FlyingIn());
  EXPECT_TRUE(hud.hud->objectiveObject->activeSelf());
  hud.hud->HowToPlayOff();
  hud.game.Step();
  EXPECT_TRUE(hud.hud->InGameUI->activeSelf());
}

TEST(UIControllerObjective, TheCrosshairStaysOffTheObjectivePanelAndComesBackWithGo) {
  Hud hud(LT::BossFightMode);  // its set-up shows the objective panel
  ASSERT_TRUE(hud.hud->objectiveObject->activeSelf());
  EXPECT_TRUE(hud.gun->hideCursor) << "the crosshair would be drawn over the objective's text";
  // Closing the panel sets hideCursor back to false in the same call; no frame has to pass before
  // the crosshair returns.
  hud.hud->HowToPlayOff();
  EXPECT_FALSE(hud.gun->hideCursor);
}

// The counter keeps the rig's placeholder until the objective is closed, then reads kills out of
// targets, such as 0 / 5 with five enemies left.
TEST(UIControllerObjective, ATimeAttackCounterReadsItsTargetsOnceThePlayerStartsTheClock) {
  Hud hud(LT::TimeAttackMode);
  EXPECT_EQ(hud.killText->text, "untouched") << "the set-up leaves a time attack's counter alone";
  // Without targets the expected text would be 0 / 0, which would not show that the number comes
  // from the level.
  ASSERT_GT(hud.gm->EnemiesLeft, 0);
  hud.hud->HowToPlayOff();
  EXPECT_EQ(hud.killText->text, "0 / " + std::to_string(hud.gm->EnemiesLeft));
}

// Raising the scope removes both the zoom hint and the button's highlight. Lowering it must not
// bring the hint back, although the scope is then down as it was at the start.
TEST(UIControllerHints, TheScopeHintsGoOnceTheScopeIsUpAndStayGone) {
  Hud hud(LT::JungleMode);
  ASSERT_TRUE(hud.hud->zoomObjective->activeSelf());
  ASSERT_TRUE(hud.highlight->activeSelf());
  hud.hud->ScopeToggle();
  EXPECT_FALSE(hud.hud->zoomObjective->activeSelf());
  EXPECT_FALSE(hud.highlight->activeSelf());
  hud.hud->ScopeToggle();  // lowered again: the player knows the button now
  EXPECT_FALSE(hud.hud->zoomObjective->activeSelf());
}

TEST(UIControllerHints, PlayHintsGoWithTheControlsAndTheAimHintWithTheFirstKill) {
  Hud hud(LT::JungleMode);
  hud.hud->aimText->SetActive(true);
  // The kill count is set directly, with no shot fired, so it is the HUD's frame update that
  // notices the first kill and drops the aim hint.
  hud.gm->EnemiesKilled = 1;
  hud.game.Step();
  EXPECT_FALSE(hud.hud->aimText->activeSelf());
  hud.hud->gameui = false;  // a cut-away has the screen
  hud.game.Step();
  EXPECT_FALSE(hud.hud->zoomObjective->activeSelf());
}

TEST(UIControllerPause, TheBackKeyPausesPlayAndResumesFromThePausePanel) {
  Hud hud(LT::JungleMode);
  hud.hud->HowToPlayOff();
  // One press takes two frames, key down and key up. Without the release the next press would not
  // be a new key-down, and the second call would do nothing.
  auto press = [&] {
    hud.game.engine().input().FeedKey(platform::Key::Escape, true);
    hud.game.Step();
    hud.game.engine().input().FeedKey(platform::Key::Escape, false);
    hud.game.Step();
  };
  press();
  EXPECT_TRUE(UIController::isPause);
  EXPECT_TRUE(hud.hud->PauseUI->activeSelf());
  EXPECT_FLOAT_EQ(hud.game.engine().clock().timeScale(), 0.0f);
  press();
  EXPECT_FALSE(UIController::isPause);
  EXPECT_TRUE(hud.hud->InGameUI->activeSelf());
  // The level-failed panel also holds the game paused, but the back key must neither resume from
  // it nor open the pause panel on top.
  hud.hud->ShowLevelFailed();  // a result panel is not left with the back key
  press();
  EXPECT_TRUE(UIController::isPause);
  EXPECT_FALSE(hud.hud->PauseUI->activeSelf());
}
}  // namespace

namespace {
// The controls are switched on before the start button is pressed. The frame update hides them
// while the start view is up and shows them once StartGame has run, with no further request
// needed.
TEST(UIControllerObjective, ControlsShownAtTheSetUpWaitForTheStartViewToGo) {
  Hud hud(LT::BossFightMode);
  hud.Make("overview")->AddComponent<game::ZoomedCam>();
  hud.hud->InGameUI->SetActive(true);  // as the boss level's set-up does
  hud.game.Step();
  EXPECT_FALSE(hud.hud->InGameUI->activeSelf()) << "the start button stays on top and pressable";
  hud.hud->StartGame();
  hud.game.Step();
  EXPECT_TRUE(hud.hud->InGameUI->activeSelf());
}
}  // namespace

namespace {
// Each unit of scroll moves the slider by 0.1, so 2 units give 0.2, which reads 3X. Scrolling back
// by 5 would give -0.3 and stops at 0. The first scroll, made with the scope down, must be dropped
// and not saved up for later.
TEST(UIControllerScope, TheMouseWheelStepsTheZoomWhileTheScopeIsUp) {
  Hud hud;
  hud.scopeSlider->SetValue(0.0f);
  hud.game.engine().input().FeedScroll(2.0f);
  hud.game.Step();
  EXPECT_FLOAT_EQ(hud.scopeSlider->value(), 0.0f) << "the scope is down";
  hud.hud->ScopeToggle();
  hud.game.engine().input().FeedScroll(2.0f);
  hud.game.Step();
  EXPECT_NEAR(hud.scopeSlider->value(), 0.2f, 1e-5f);
  // The text is built from the slider value on the following frame, so one more step is needed
  // before it reads the new zoom.
  hud.game.Step();
  EXPECT_EQ(hud.scopeText->text, "3X");
  hud.game.engine().input().FeedScroll(-5.0f);
  hud.game.Step();
  EXPECT_FLOAT_EQ(hud.scopeSlider->value(), 0.0f);
}
}  // namespace

namespace {
TEST(EnemyRadarPlace, TargetsOutOfViewGetAnArrowOnTheEdgeTowardsThem) {
  struct Case {
    float x, y, z;
    bool inView;
    float edgeX, edgeY;  // where the arrow sits (-1..1), for targets out of view
  };
  // At depth 10 the view reaches 20 units to each side and 10 up and down. A target at (-30, 5) is
  // thus at -1.5 and 0.5 of the view; dividing both by 1.5 puts the arrow on the edge at -1 and
  // one third, with its direction kept.
  const float tanHalf = 1.0f, aspect = 2.0f;  // 90 degrees up and down, twice as wide
  const Case cases[] = {
      {0.0f, 0.0f, 10.0f, true, 0.0f, 0.0f},     // straight ahead
      {30.0f, 0.0f, 10.0f, false, 1.0f, 0.0f},   // far to the right
      {-30.0f, 5.0f, 10.0f, false, -1.0f, 1.0f / 3.0f},
      {0.0f, 40.0f, 10.0f, false, 0.0f, 1.0f},   // high above
      {-1.0f, 0.0f, -10.0f, false, -1.0f, 0.0f}, // behind, a little to the left: turn left
      {2.0f, 0.0f, -10.0f, false, 1.0f, 0.0f},   // behind, to the right
  };
  for (const Case& c : cases) {
    const game::EnemyRadar::Placement p = game::EnemyRadar::Place(c.x, c.y, c.z, tanHalf, aspect);
    EXPECT_EQ(p.inView, c.inView) << c.x << " " << c.y << " " << c.z;
    // The edge values of cases in view are mere fillers and are not compared. Targets behind the
    // player count as out of view, and their arrow goes to the side that is the shorter turn.
    if (c.inView) continue;
    EXPECT_NEAR(p.x, c.edgeX, 1e-3f) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(p.y, c.edgeY, 1e-3f) << c.x << " " << c.y << " " << c.z;
  }
}
}  // namespace

namespace {
TEST(MiniMapPlace, TargetsSitWhereTheyStandHeadingUpAndFarOnesOnTheRim) {
  using platform::Vec2;
  struct Case {
    Vec2 offset;  // metres: x east, z north
    float yaw;    // the player's heading, degrees clockwise from north
    Vec2 at;      // map units
  };
  // Turning the player by 90 degrees turns the map the other way: the point 50 m east moves from
  // the right to the top, and the one to the north moves to the left. The point at 500 m keeps its
  // direction but is drawn at 100, the rim.
  const Case cases[] = {
      {{0, 50}, 0, {0, 50}},     // ahead, facing north
      {{50, 0}, 0, {50, 0}},     // to the right
      {{50, 0}, 90, {0, 50}},    // facing east, the east is up
      {{0, 50}, 90, {-50, 0}},   // ... and the north to the left
      {{0, 500}, 0, {0, 100}},   // beyond the range: on the rim
  };
  for (const Case& c : cases) {
    // Range and map radius are both 100, so one metre is one map unit and the expected positions
    // can be read straight from the offsets.
    const Vec2 p = game::MiniMap::Place(c.offset, c.yaw, 100.0f, 100.0f);
    EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.offset.x << " " << c.offset.y << " " << c.yaw;
    EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.offset.x << " " << c.offset.y << " " << c.yaw;
  }
}
}  // namespace
