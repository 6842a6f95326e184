// gunstate and GunHanddle: the rifle and skin chosen in the menu are shown and configure the rifle, the
// scope moves the camera rig between the rifle's poses, and the holder forwards commands and switches
// rifles.
#include "game/weapon/gunstate.h"

#include <gtest/gtest.h>

#include "game/weapon/gun_handdle.h"
#include "tests/game/weapon/weapon_test_support.h"

namespace {

using game::gunstate;
using weapon_test::RifleFixture;

// Builds three rifles whose values all differ by index, so settings taken from the wrong entry
// show up. Rifle r has a fire rate of 0.5 + r, a magazine of 5 * (r + 1) and a camera pose at
// height 1 + r. No frame runs here, so a test can still make its selection before the first Step()
// applies it.
class GunstateTest : public RifleFixture {
 protected:
  GunstateTest() {
    MakeRig();
    viewCam = host.Create("view rig");
    config = host.Create("config")->AddComponent<gunstate>();
    config->viewCam = viewCam;
    config->gunqualties = gun;
    for (int r = 0; r < 3; ++r) {
      gunstate::SniperManager e;
      e.gunBig = host.Create("big " + std::to_string(r));
      e.gunSmall = host.Create("small " + std::to_string(r));
      for (int s = 0; s < 2; ++s) {
        e.gunBigSkins.emplace_back(host.Create("big skin " + std::to_string(r) + std::to_string(s)));
        e.gunSmallSkins.emplace_back(host.Create("small skin " + std::to_string(r) + std::to_string(s)));
      }
      e.cameraAngle = host.Create("pose " + std::to_string(r));
      e.cameraAngle->transform().SetPosition({0.0f, 1.0f + static_cast<float>(r), 0.0f});
      e.zoomCameraAngle = host.Create("zoom pose " + std::to_string(r));
      // The zoom pose differs from the normal pose only by 0.5 along z, which lets the scope tests
      // read the rig's progress from that one coordinate.
      e.zoomCameraAngle->transform().SetPosition({0.0f, 1.0f + static_cast<float>(r), 0.5f});
      e.fireRate = 0.5f + static_cast<float>(r);
      e.boltTime = 0.1f * static_cast<float>(r + 1);
      e.clipSize = 5 * (r + 1);
      e.bullet = platform::Prefab{"bullet " + std::to_string(r)};
      e.shootPos = host.Create("muzzle " + std::to_string(r));
      config->snipers.push_back(e);
    }
  }
  // Reads the object's own switch and ignores its parents.
  [[nodiscard]] bool Shown(const platform::Ref<platform::SceneObject>& o) const { return o->activeSelf(); }

  platform::SceneObject* viewCam = nullptr;
  gunstate* config = nullptr;
};

TEST_F(GunstateTest, TheChosenRifleAndSkinAreShownAndConfigureTheRifle) {
  // Both numbers count from 1, so 2 and 2 select index 1 in each list.
  game::weaponselection::gunumber = 2;
  game::weaponselection::skinnumber = 2;
  host.Step(1);
  for (int r = 0; r < 3; ++r) {
    const gunstate::SniperManager& e = config->snipers[static_cast<size_t>(r)];
    EXPECT_EQ(Shown(e.gunBig), r == 1) << r;
    for (int s = 0; s < 2; ++s) {
      // A skin shows only if rifle and skin both match. The second skin of the other two rifles
      // must stay hidden, although its number is the chosen one.
      EXPECT_EQ(Shown(e.gunBigSkins[static_cast<size_t>(s)]), r == 1 && s == 1) << r << s;
      EXPECT_EQ(Shown(e.gunSmallSkins[static_cast<size_t>(s)]), r == 1 && s == 1) << r << s;
    }
  }
  EXPECT_FLOAT_EQ(gun->FireRate, 1.5f);
  EXPECT_FLOAT_EQ(gun->BoltTime, 0.2f);
  // The magazine starts full: Clip and ClipSize both take the entry's 5 * 2 = 10.
  EXPECT_EQ(gun->Clip, 10);
  EXPECT_EQ(gun->ClipSize, 10);
  EXPECT_TRUE(gun->SemiAuto);
  EXPECT_EQ(gun->Bullets.name, "bullet 1");
  // The camera rig is moved to the chosen rifle's pose as well, at height 1 + 1 = 2.
  EXPECT_FLOAT_EQ(viewCam->transform().position().y, 2.0f);
  EXPECT_EQ(config->GunFirePos(), config->snipers[1].shootPos.Get());
}

TEST_F(GunstateTest, ASelectionOutsideTheListsFallsBackToTheFirstRifleAndSkin) {
  game::weaponselection::gunumber = 7;
  game::weaponselection::skinnumber = 9;
  host.Step(1);
  EXPECT_TRUE(Shown(config->snipers[0].gunBig));
  EXPECT_TRUE(Shown(config->snipers[0].gunBigSkins[0]));
  EXPECT_EQ(gun->ClipSize, 5);
  // Rifle 7 of 3 and skin 9 of 2 are separate errors, so exactly two lines are expected. A third
  // line containing "gunstate" would fail the test too.
  size_t reported = 0;  // both configuration errors are reported
  for (const std::string& line : logLines) reported += line.find("gunstate") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reported, 2u);
}

TEST_F(GunstateTest, TheDebugOverridePicksTheRifle) {
  config->debug = true;
  config->gunselect = 3;
  host.Step(1);
  // The override is written back into the shared selection, so other readers of gunumber see the
  // same rifle. It also counts from 1: number 3 is the entry with 5 * 3 = 15 cartridges.
  EXPECT_EQ(game::weaponselection::gunumber, 3);
  EXPECT_EQ(gun->ClipSize, 15);
}

TEST_F(GunstateTest, TheScopeMovesTheCameraRigToTheZoomPoseAndBack) {
  // The scope depends on an object of this name in the scene; the next test shows that it stays
  // down without one.
  host.Create("GunView");
  host.Step(1);
  gun->Zoom();
  host.StepSeconds(0.2f);
  // Zooming turns true only when the rig has arrived, which takes more than 0.2 s and at most 0.3
  // s. Code that reads it right after Zoom() still sees false.
  EXPECT_FALSE(gun->Zooming);
  host.StepSeconds(0.1f);
  EXPECT_TRUE(gun->Zooming);
  EXPECT_NEAR(viewCam->transform().position().z, 0.5f, 1e-4f);
  gun->Zoom();
  host.StepSeconds(0.6f);
  EXPECT_FALSE(gun->Zooming);
  EXPECT_NEAR(viewCam->transform().position().z, 0.0f, 1e-4f);
}

TEST_F(GunstateTest, WithoutAGunViewObjectTheScopeStaysDown) {
  host.Step(1);
  gun->Zoom();
  // Half a second is longer than the 0.3 s in which the scope comes up when the object exists, so
  // this is a refusal and not a scope still on its way.
  host.StepSeconds(0.5f);
  EXPECT_FALSE(gun->Zooming);
}

TEST_F(GunstateTest, OnAMovingRideTheScopeLandsOnTheZoomPoseOfTheRideAsItIsNow) {
  host.Create("GunView");
  // The view rig and the rifle's poses ride a vehicle that drives on while the scope comes up.
  platform::SceneObject* ride = host.Create("ride");
  // The quarter turn makes the ride's axes differ from the world's, so a local position used as a
  // world position would miss the pose.
  ride->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  viewCam->transform().SetParent(&ride->transform());
  for (const gunstate::SniperManager& e : config->snipers) {
    e.cameraAngle->transform().SetParent(&ride->transform());
    e.zoomCameraAngle->transform().SetParent(&ride->transform());
  }
  host.Step(1);
  gun->Zoom();
  for (int frame = 0; frame < 30; ++frame) {
    // The ride covers 30 * 0.2 = 6 units in total. A target stored in world coordinates when the
    // scope was raised would be left behind, far outside the 0.001 allowed below.
    ride->transform().Translate({0.0f, 0.0f, 0.2f}, platform::Transform::Space::World);
    host.Step(1);
  }
  // The gap means something only once the move has ended, so the test stops here if the scope is
  // not up.
  ASSERT_TRUE(gun->Zooming);
  const platform::SceneObject& pose = *config->snipers[0].zoomCameraAngle;
  const platform::Vec3 gap = viewCam->transform().position() - pose.transform().position();
  EXPECT_NEAR(gap.Length(), 0.0f, 1e-3f);
  EXPECT_NEAR(platform::Quat::Angle(viewCam->transform().rotation(), pose.transform().rotation()), 0.0f, 0.1f);
}

class GunHanddleTest : public RifleFixture {};

TEST_F(GunHanddleTest, SwitchingRiflesWrapsAndNeedsTheViewCameraOn) {
  MakeRig();
  platform::SceneObject* second = host.Create("rifle 2");
  second->transform().SetParent(&cameraObject->transform(), false);
  auto* gun2 = second->AddComponent<game::Gun>();
  auto* holder = player->AddComponent<game::GunHanddle>();
  holder->FPScamera = camera;
  host.Step(1);
  ASSERT_EQ(holder->Guns.size(), 2u);  // found below the holder
  EXPECT_EQ(holder->CurrentGun.Get(), gun);
  EXPECT_TRUE(rifleObject->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  // The holder passes its camera on to the hidden rifle too, so that rifle has one before it is
  // first switched to.
  EXPECT_EQ(gun2->NormalCamera.Get(), camera);

  holder->SwitchGun();
  EXPECT_EQ(holder->CurrentGun.Get(), gun2);
  EXPECT_FALSE(rifleObject->activeSelf());
  holder->SwitchGun();
  // With two rifles the index goes 0, 1 and back to 0.
  EXPECT_EQ(holder->GunIndex, 0);

  camera->SetEnabled(false);  // a cut-away camera is showing
  holder->SwitchGun();
  // A switch would have moved the index to 1, so an unchanged 0 shows that the call was ignored.
  EXPECT_EQ(holder->GunIndex, 0);
}

TEST_F(GunHanddleTest, TheScopeSliderSetsTheZoomOnlyOfAnActiveRifle) {
  MakeRig();
  auto* holder = player->AddComponent<game::GunHanddle>();
  holder->FPScamera = camera;
  host.Step(1);
  holder->ZoomAdjust(0.4f);
  EXPECT_FLOAT_EQ(gun->IndexZoom, 0.4f);
  // This is the rifle's own flag, not the scene object's. The slider value goes straight into
  // IndexZoom, and a different value, 0.9, is used next so that a write would be noticed.
  gun->Active = false;
  holder->ZoomAdjust(0.9f);
  EXPECT_FLOAT_EQ(gun->IndexZoom, 0.4f);
}

}  // namespace
