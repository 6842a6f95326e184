// Gun: the rate of fire, the firing cycle of semi-automatic and bolt-action rifles, the scope's zoom
// steps and field of view, the aim of the spawned bullets, and the fire-block indicator.
#include "game/weapon/gun.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/hud/audio_turn_off_game_pause.h"
#include "platform/core/quat.h"
#include "tests/game/weapon/weapon_test_support.h"

namespace {

using weapon_test::RifleFixture;

// Each test gets its own rifle that has already run for one second, so a first shot is not refused
// as too early. Tests that look at the first moments of a rifle use GunBobTest instead.
class GunTest : public RifleFixture {
 protected:
  GunTest() {
    MakeRig();
    host.StepSeconds(1.0f);  // past the first FireRate
  }
  // Runs frames and records the cycle's state after each one.
  std::vector<int> StatesOver(int frames, float frameSeconds = kFrame) {
    std::vector<int> states;
    for (int i = 0; i < frames; ++i) {
      // The state is read after the frame has run, so the list starts with the result of the first
      // frame. A state set by a Shoot() or Reload() just before the call is not in it.
      host.Step(1, frameSeconds);
      states.push_back(gun->gunState);
    }
    return states;
  }
};

// Tutorial: a semi-automatic rifle fires a bullet from its muzzle and takes the next cartridge.
TEST_F(GunTest, HelloWorldSemiAutomaticShot) {
  gun->SemiAuto = true;
  gun->Clip = 5;
  gun->Shoot();
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 1);
  EXPECT_EQ(gun->Clip, 4);
  // No frame has run since Shoot(), so the whole exchange happens inside the call: the chamber is
  // emptied and loaded again at once, the magazine goes from 5 to 4, and the state stays at 0.
  EXPECT_EQ(gun->AmmoIn, 1);
  EXPECT_EQ(gun->gunState, 0);
  EXPECT_TRUE(clips->IsPlaying("Shoot"));
  EXPECT_FLOAT_EQ(look->stunY, gun->KickPower);  // the recoil reached the look
}

TEST_F(GunTest, SecondShotInSameFrameIsRefused) {
  gun->SemiAuto = true;
  // The rate of 0 is the edge case: no waiting time is left, yet two calls at the same game time
  // must still give one bullet.
  for (float rate : {0.2f, 0.0f}) {
    SCOPED_TRACE(rate);
    gun->FireRate = rate;
    // Half a minute of patience is not needed, only enough frames for the previous round's shot to
    // be far enough back. Its bullet may still be alive, which is why the count is compared with
    // `before` and not with 1.
    host.Step(30);
    const int before = LiveObjectsNamed("Bullet");
    gun->Shoot();
    gun->Shoot();
    EXPECT_EQ(LiveObjectsNamed("Bullet"), before + 1);
  }
}

TEST_F(GunTest, SemiAutomaticRifleNeverCyclesTheBoltAndReloadsWhenEmpty) {
  gun->SemiAuto = true;
  gun->InfinityAmmo = true;
  gun->Clip = gun->ClipSize = 2;
  std::vector<int> seen;
  for (int shot = 0; shot < 2; ++shot) {
    gun->Shoot();
    // The 15 frames also let the rate of fire pass. If the second shot were refused, Clip would
    // end at 1 and not at 0 below.
    for (int s : StatesOver(15)) seen.push_back(s);
  }
  EXPECT_EQ(gun->Clip, 0);
  EXPECT_EQ(gun->AmmoIn, 1);  // the chamber stays loaded
  for (int s : StatesOver(70)) seen.push_back(s);
  for (int s : seen) EXPECT_TRUE(s == 0 || s == 3 || s == 4) << s;
  EXPECT_EQ(gun->gunState, 0);
  // The chamber was never emptied, so nothing is taken from the new magazine and 2 stays 2. After
  // a manual Reload() the chamber is empty too, and one cartridge goes missing from the magazine.
  EXPECT_EQ(gun->Clip, 2);  // refilled by the reload
}

TEST_F(GunTest, BoltActionRifleCoolsDownThenCyclesTheBoltAndEjectsTheCaseAtBoltTime) {
  gun->SemiAuto = false;
  gun->Clip = 3;
  gun->Shell = platform::Prefab{"test_shell"};
  gun->ShellSpawn = rifleObject;
  // Timeline from the shot: the cooldown lasts to 0.8 s, the bolt clip runs from there for 1 s,
  // and the case leaves about 0.35 s into it. The checks below fall at 0.7, 0.85, 1.1, 1.3 and 1.9
  // s, on either side of each of these changes.
  gun->Shoot();
  EXPECT_EQ(gun->gunState, 1);
  EXPECT_EQ(gun->AmmoIn, 0);
  EXPECT_EQ(LiveObjectsNamed("Shell"), 0);

  host.StepSeconds(0.7f);  // CooldownTime 0.8
  EXPECT_EQ(gun->gunState, 1);
  gun->Shoot();  // refused while cycling
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 1);

  host.StepSeconds(0.15f);
  EXPECT_EQ(gun->gunState, 2);
  // The magazine gives up its cartridge as the bolt starts to move, 3 to 2, well before the rifle
  // is ready to fire again.
  EXPECT_EQ(gun->Clip, 2);
  EXPECT_EQ(clips->clip(), "Bolt");

  host.StepSeconds(0.25f);  // bolt clip at ~0.25 of 1 s: BoltTime 0.35 not reached
  EXPECT_EQ(LiveObjectsNamed("Shell"), 0);
  host.StepSeconds(0.2f);
  EXPECT_EQ(LiveObjectsNamed("Shell"), 1);
  EXPECT_TRUE(gun->boltout);

  host.StepSeconds(0.6f);
  EXPECT_EQ(gun->gunState, 0);
  EXPECT_EQ(gun->AmmoIn, 1);
  EXPECT_EQ(LiveObjectsNamed("Shell"), 1);  // one case per shot
}

TEST_F(GunTest, DryBoltActionRifleAlternatesBetweenReloadRequestAndReadyAndNeverFires) {
  gun->SemiAuto = false;
  gun->InfinityAmmo = false;
  gun->AmmoPack = 0;
  gun->AmmoIn = 0;
  gun->Clip = 0;
  // With an empty chamber one frame asks for a reload (3), and the next finds neither magazine nor
  // pack to load from and returns to ready (0). State 4 is not reached.
  EXPECT_EQ(StatesOver(6), (std::vector<int>{3, 0, 3, 0, 3, 0}));
  gun->Shoot();
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 0);
  // The last recorded state was 0, so this 3 comes from Shoot() itself: a trigger pull on an empty
  // chamber asks for a reload in place of firing.
  EXPECT_EQ(gun->gunState, 3);
}

TEST_F(GunTest, EmptySemiAutomaticRifleStillFiresEachShotAndFallsBackToReady) {
  gun->SemiAuto = true;
  gun->InfinityAmmo = false;
  gun->AmmoPack = 0;
  gun->Clip = 0;
  for (int shot = 1; shot <= 2; ++shot) {
    gun->Shoot();
    // The count equals the shot number only because the first bullet is still alive at the second
    // shot. A LifeTimeBullet below the 0.3 s pause would break this check.
    EXPECT_EQ(LiveObjectsNamed("Bullet"), shot);
    EXPECT_EQ(gun->gunState, 3);
    EXPECT_EQ(StatesOver(1), (std::vector<int>{0}));
    EXPECT_EQ(gun->AmmoIn, 1);
    host.StepSeconds(0.3f);
  }
}

TEST_F(GunTest, ManualReloadIsIgnoredDuringACycleAndOtherwiseThrowsAwayChamberAndMagazine) {
  gun->SemiAuto = false;
  gun->Clip = 10;
  gun->ClipSize = 10;
  gun->Shoot();  // cooldown
  ASSERT_EQ(gun->gunState, 1);
  gun->Reload();
  EXPECT_EQ(gun->gunState, 1);
  // The shot has cost only the chambered cartridge so far. The magazine is still at 10 because the
  // bolt takes the next one after the cooldown.
  EXPECT_EQ(gun->Clip, 10);

  host.StepSeconds(2.5f);  // cooldown and bolt done
  ASSERT_EQ(gun->gunState, 0);
  ASSERT_EQ(gun->AmmoIn, 1);
  ASSERT_EQ(gun->Clip, 9);
  // Nine cartridges in the magazine and one in the chamber are given up at once, before the reload
  // has brought anything new.
  gun->Reload();
  EXPECT_EQ(gun->gunState, 3);
  EXPECT_EQ(gun->AmmoIn, 0);
  EXPECT_EQ(gun->Clip, 0);

  host.StepSeconds(1.2f);  // the reload refilled the magazine and the bolt is taking a cartridge from it
  EXPECT_EQ(gun->gunState, 2);
  EXPECT_EQ(gun->Clip, 9);
  host.StepSeconds(1.2f);
  EXPECT_EQ(gun->gunState, 0);
  EXPECT_EQ(gun->AmmoIn, 1);
  EXPECT_EQ(gun->Clip, 9);
}

TEST_F(GunTest, ReloadAndBoltClipsThatEndBetweenTwoFramesStillComplete) {
  gun->SemiAuto = true;
  gun->Clip = 0;
  gun->ClipSize = 5;
  gun->Reload();
  // Quarter-second frames: the 1 s clips read 0.25, 0.5, 0.75 and then have ended. The reload refills
  // the magazine, and the bolt then chambers the cartridge the manual reload threw away.
  StatesOver(12, 0.25f);
  // Twelve frames of 0.25 s make 3 s, enough for both clips. The last reading of a running clip is
  // 0.75, so the cycle has to accept a stopped clip as finished or it would never get back to 0.
  EXPECT_EQ(gun->gunState, 0);
  EXPECT_EQ(gun->Clip, 4);
  EXPECT_EQ(gun->AmmoIn, 1);
}

TEST_F(GunTest, ReloadUsesThePackUnlessAmmoIsInfinite) {
  struct Case {
    bool infinite;
    int pack;
    int clipAfter;
    int packAfter;
  };
  // After the manual reload the bolt takes one cartridge of the new magazine into the chamber.
  const Case cases[] = {{true, 90, 29, 90}, {false, 90, 29, 60}, {false, 12, 11, 0}};
  // All cases share one rifle, so the second starts with 29 cartridges left in the magazine. Its
  // pack still drops by a full 30, from 90 to 60: discarded cartridges are not credited. In the
  // third the pack holds less than a magazine, so all 12 go in, one is chambered, and 11 and 0
  // remain.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    gun->SemiAuto = true;
    gun->InfinityAmmo = c.infinite;
    gun->AmmoPack = c.pack;
    gun->ClipSize = 30;
    gun->Reload();
    host.StepSeconds(2.5f);
    ASSERT_EQ(gun->gunState, 0);
    EXPECT_EQ(gun->Clip, c.clipAfter);
    EXPECT_EQ(gun->AmmoPack, c.packAfter);
  }
}

TEST_F(GunTest, ZoomToggleStepsThroughTheZoomListAndBackToNoScope) {
  struct Case {
    size_t steps;
    std::vector<float> indices;  // after each toggle
    std::vector<bool> zooming;
  };
  const Case cases[] = {
      {1, {0, 0, 0}, {false, false, false}},
      {3, {1, 2, 0, 1}, {true, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // Step 0 stands for no scope, so a list of n entries gives n - 1 scope positions. With three
    // entries the index runs 1, 2, 0, 1; with one entry it wraps to 0 each time and the scope
    // never comes up.
    gun->ZoomFOVLists.assign(c.steps, 30.0f);
    gun->IndexZoom = 0.0f;
    gun->Zooming = false;
    for (size_t i = 0; i < c.indices.size(); ++i) {
      gun->ZoomToggle();
      EXPECT_FLOAT_EQ(gun->IndexZoom, c.indices[i]);
      EXPECT_EQ(gun->Zooming, c.zooming[i]);
    }
  }
}

TEST_F(GunTest, ZoomedFieldOfViewFollowsTheIndexAndWidensBackATenthPerFrame) {
  gun->Zooming = true;
  // Here the index is a fraction between the widest view, 30, and the narrowest, 5: at 0.5 it
  // gives 30 - 0.5 * 25 = 17.5. While zooming the value is reached in a single frame.
  for (auto [index, fov] : {std::pair{0.0f, 30.0f}, {1.0f, 5.0f}, {0.5f, 17.5f}}) {
    gun->IndexZoom = index;
    host.Step(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
  }
  gun->Zooming = false;
  float expected = camera->fieldOfView;
  for (int i = 0; i < 5; ++i) {
    host.Step(1);
    // Each frame closes a tenth of the remaining gap to 60, whatever the frame's length. From 17.5
    // the first step adds 4.25 to give 21.75, the next 3.825 to give 25.575.
    expected += (60.0f - expected) / 10.0f;
    EXPECT_NEAR(camera->fieldOfView, expected, 1e-4f);
  }
}

TEST_F(GunTest, WithoutSpreadBulletsFlyAlongTheCameraForwardPlusTheOffset) {
  cameraObject->transform().SetLocalRotation(platform::Quat::Euler(-12.0f, 35.0f, 0.0f));
  platform::SceneObject* muzzle = host.Create("muzzle");
  muzzle->transform().SetPosition({1.0f, 2.0f, 3.0f});
  gun->shootPos = muzzle;
  gun->Offset = {3.0f, -2.0f};
  gun->Spread = 0;
  gun->BulletNum = 2;
  gun->Shoot();
  const platform::Vec3 forward = cameraObject->transform().forward();
  // Offset counts in thousandths and is added along the world's x and y axes, not the camera's.
  // The camera is turned in this test so that mixing the two up would show.
  const platform::Vec3 expected = (forward + platform::Vec3{0.003f, -0.002f, 0.0f}).Normalized();
  int bullets = 0;
  host.scenes().ForEachObject([&](platform::SceneObject& o) {
    if (o.name() != "Bullet") return;
    ++bullets;
    const platform::Vec3 f = o.transform().forward();
    EXPECT_NEAR(f.x, expected.x, 1e-5f);
    EXPECT_NEAR(f.y, expected.y, 1e-5f);
    EXPECT_NEAR(f.z, expected.z, 1e-5f);
    EXPECT_NEAR(platform::Vec3::Distance(o.transform().position(), {1.0f, 2.0f, 3.0f}), 0.0f, 1e-5f);
  });
  // Without this count the checks inside the loop would pass even if no bullet had been spawned.
  EXPECT_EQ(bullets, 2);
}

TEST_F(GunTest, SpawnedBulletsAreRemovedAfterTheirLifeTime) {
  gun->LifeTimeBullet = 0.5f;
  gun->Shoot();
  host.StepSeconds(0.4f);
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 1);
  host.StepSeconds(0.2f);
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 0);
}

TEST_F(GunTest, FireBlockIndicatorShowsOnlyForSlowRifles) {
  MakeHud();
  host.Step(1);
  struct Case {
    float fireRate;
    bool shows;
  };
  for (const Case c : {Case{0.3f, false}, Case{0.49f, false}, Case{0.5f, true}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.fireRate);
    gun->FireRate = c.fireRate;
    gun->SemiAuto = true;
    // The wait exceeds the longest FireRate in the list, 1.0, so the previous case cannot cause
    // this shot to be refused.
    host.StepSeconds(1.2f);
    gun->Shoot();
    bool shown = false;
    float fillAtHalf = -1.0f;
    // Adding 0.5 rounds to the nearest whole frame. Plain truncation could lose a frame when the
    // division comes out just below a whole number.
    const int frames = static_cast<int>(c.fireRate / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      host.Step(1);
      shown = shown || fireBlock->activeSelf();
      if (i == frames / 2) fillAtHalf = fireTimer->fillAmount;
    }
    EXPECT_EQ(shown, c.shows);
    if (c.shows) {
      EXPECT_NEAR(fillAtHalf, 0.5f, 0.05f);  // the timer fills over FireRate
    }
    host.StepSeconds(0.1f);
    EXPECT_FALSE(fireBlock->activeSelf());  // gone once the rifle may fire again
  }
}

TEST_F(GunTest, TheShotIsHeardOnlyWhileTheGamesSoundSwitchIsOn) {
  MakeHud();
  auto* soundSwitch = hudObject->AddComponent<game::AudioTurnOffGamePause>();
  gun->audioToggle = soundSwitch;
  gun->SoundGunFire = "shot";
  auto* source = rifleObject->GetComponent<platform::AudioSource>();
  gun->SemiAuto = true;
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    soundSwitch->Toggle = on;
    host.StepSeconds(1.5f);
    // The source must be silent beforehand, or a sound left from earlier could pass for this
    // shot's.
    ASSERT_FALSE(source->isPlaying());
    gun->Shoot();
    EXPECT_EQ(source->isPlaying(), on);
  }
}

TEST_F(GunTest, InactiveRifleNeitherFiresNorCycles) {
  gun->Active = false;
  gun->SemiAuto = false;
  gun->AmmoIn = 0;
  gun->Shoot();
  // An active bolt-action rifle with an empty chamber would move to state 3 in the first of these
  // frames. The inactive one stays at 0.
  host.Step(3);
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 0);
  EXPECT_EQ(gun->gunState, 0);
}

TEST_F(GunTest, SetActiveLowersTheScopeAndTheModelAndRestoresTheFieldOfView) {
  gun->Zooming = true;
  gun->IndexZoom = 1.0f;
  host.Step(1);
  ASSERT_FLOAT_EQ(camera->fieldOfView, 5.0f);
  // Even switching the rifle on drops the scope. The field of view jumps to 60 within the call,
  // without the gradual widening that normal unzooming goes through.
  gun->SetActive(true);
  EXPECT_FALSE(gun->Zooming);
  EXPECT_FLOAT_EQ(gun->IndexZoom, 0.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_NEAR(rifleObject->transform().localPosition().y, kRest.y - 1.0f, 1e-5f);
}

// Uses the plain fixture because GunTest already runs for a second, by which time the model would
// have left its lowered starting position.
class GunBobTest : public RifleFixture {};

TEST_F(GunBobTest, AtRestTheRifleSettlesJustAboveItsRestHeightWithoutSway) {
  MakeRig();
  // Starts lowered by one unit.
  EXPECT_NEAR(rifleObject->transform().localPosition().y, kRest.y - 1.0f, 1e-5f);
  host.StepSeconds(3.0f);
  const platform::Vec3 p = rifleObject->transform().localPosition();
  EXPECT_NEAR(p.x, kRest.x, 1e-4f);
  EXPECT_NEAR(p.y, kRest.y + 0.015f, 1e-4f);
  EXPECT_NEAR(p.z, kRest.z, 1e-5f);
}

TEST_F(GunBobTest, WithoutTheLookControllerTheModelStaysLowered) {
  MakeRig(/*withLook=*/false);
  host.StepSeconds(1.0f);
  // A full second passes without any rise, so lifting the model into place depends on the look
  // controller being there.
  EXPECT_NEAR(rifleObject->transform().localPosition().y, kRest.y - 1.0f, 1e-5f);
}

}  // namespace
