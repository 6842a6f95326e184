// The rifle's aiming ray: the crosshair turning red on an animal, its health bar fading in, automatic
// fire starting a tenth of a second after the aim reaches the animal and stopping within a tenth of a
// second after it leaves (onto a rock or into the open), and the charging dinosaur never counting as a
// target.
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/ui_system.h"
#include "tests/game/weapon/weapon_test_support.h"

namespace {

using weapon_test::RifleFixture;
using weapon_test::TestTarget;

class GunAimTest : public RifleFixture {
 protected:
  GunAimTest() {
    MakeRig();
    gun->SemiAuto = true;
    gun->CrosshairImg = "crosshair";
    // An animal straight ahead, a rock to the right, open sky to the left.
    animal = host.Create("deer");
    animal->transform().SetPosition({0.0f, 0.0f, 20.0f});
    target = animal->AddComponent<TestTarget>();
    platform::SceneObject* barObject = host.Create("deer health bar");
    bar = barObject->AddComponent<platform::CanvasGroup>();
    bar->alpha = 0.0f;
    target->bar = bar;
    platform::SceneObject* zone = host.Create("deer body");
    zone->SetTag("Animal");
    zone->transform().SetParent(&animal->transform(), false);
    zone->AddComponent<platform::SphereCollider>()->radius = 1.0f;
    platform::SceneObject* rock = host.Create("rock");
    rock->transform().SetPosition({20.0f, 0.0f, 0.0f});
    rock->AddComponent<platform::BoxCollider>();
    host.StepSeconds(1.0f);
  }
  void Look(float yawDegrees) { cameraObject->transform().SetLocalRotation(platform::Quat::Euler(0.0f, yawDegrees, 0.0f)); }

  platform::SceneObject* animal = nullptr;
  TestTarget* target = nullptr;
  platform::CanvasGroup* bar = nullptr;
};

TEST_F(GunAimTest, AutomaticFireStartsATenthOfASecondAfterTheAimReachesAnAnimalAndStopsAfterItLeaves) {
  struct Case {
    const char* leaveTo;
    float yaw;
  };
  gun->autoShoot = true;
  gun->KickPower = 0.0f;  // the recoil would throw the aim off the animal after each shot
  for (const Case c : {Case{"a rock", 90.0f}, Case{"open sky", -90.0f}}) {
    SCOPED_TRACE(c.leaveTo);
    Look(-90.0f);
    host.StepSeconds(0.5f);
    ASSERT_FALSE(gun->shootStart);
    Look(0.0f);
    host.StepSeconds(0.05f);
    EXPECT_FALSE(gun->shootStart);
    host.StepSeconds(0.1f);
    EXPECT_TRUE(gun->shootStart);
    EXPECT_TRUE(gun->drawCursorRed);
    const int fired = LiveObjectsNamed("Bullet");
    host.StepSeconds(0.5f);
    EXPECT_GT(LiveObjectsNamed("Bullet"), fired);  // every physics step tries a shot

    // The checks started while the aim rested on the animal end one per frame, so the first one that
    // ends after the aim left stops the fire: within the check's tenth of a second.
    Look(c.yaw);
    host.StepSeconds(0.1f);
    EXPECT_FALSE(gun->shootStart);
    EXPECT_FALSE(gun->drawCursorRed);
  }
}

TEST_F(GunAimTest, WithoutAutoShootTheAimOnlyMarksTheTarget) {
  host.StepSeconds(0.3f);
  EXPECT_TRUE(gun->drawCursorRed);
  EXPECT_FALSE(gun->shootStart);
  EXPECT_FLOAT_EQ(gun->crossHairSize, gun->crossHairAimSize);
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 0);
}

TEST_F(GunAimTest, HealthBarOfTheAimedTargetFadesInAndOutWithTheAim) {
  host.StepSeconds(0.8f);
  EXPECT_EQ(gun->lastCarMove.Get(), target);
  EXPECT_NEAR(bar->alpha, 1.0f, 1e-3f);
  Look(90.0f);  // onto the rock
  host.StepSeconds(0.8f);
  EXPECT_EQ(gun->lastCarMove.Get(), nullptr);
  EXPECT_NEAR(bar->alpha, 0.0f, 1e-3f);
}

TEST_F(GunAimTest, TheChargingDinosaurIsNeverATarget) {
  animal->SetTag("AttackZide");
  gun->autoShoot = true;
  host.StepSeconds(0.5f);
  EXPECT_FALSE(gun->drawCursorRed);
  EXPECT_FALSE(gun->shootStart);
  EXPECT_EQ(LiveObjectsNamed("Bullet"), 0);
  EXPECT_NEAR(bar->alpha, 0.0f, 1e-6f);
}

TEST_F(GunAimTest, CrosshairIsACentredSquareGreenOffTargetRedOnItAndHiddenWhileZoomed) {
  platform::UiSystem& ui = host.engine().ui();
  const float width = static_cast<float>(ui.screenWidth());
  const float height = static_cast<float>(ui.screenHeight());
  struct Case {
    const char* what;
    float yaw;
    bool zoomed;
    bool hidden;
    int commands;
    float red;
  };
  const Case cases[] = {
      {"on the animal", 0.0f, false, false, 1, 1.0f},
      {"off target", 90.0f, false, false, 1, 0.0f},
      {"zoomed", 0.0f, true, false, 0, 0.0f},
      {"cursor hidden", 0.0f, false, true, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Look(c.yaw);
    gun->hideCursor = c.hidden;
    host.StepSeconds(0.3f);
    gun->Zooming = c.zoomed;
    host.Step(1);
    const auto& commands = ui.guiCommands();
    ASSERT_EQ(static_cast<int>(commands.size()), c.commands);
    if (c.commands == 0) continue;
    const platform::GuiCommand& cross = commands[0];
    EXPECT_EQ(cross.name, "crosshair");
    const float edge = (c.red > 0.0f ? gun->crossHairAimSize : gun->crossHairNormalSize) * width;
    EXPECT_NEAR(cross.rect.width, edge, 1e-3f);
    EXPECT_NEAR(cross.rect.height, edge, 1e-3f);
    EXPECT_NEAR(cross.rect.center().x, width / 2.0f, 1e-3f);
    EXPECT_NEAR(cross.rect.center().y, height / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cross.color.r, c.red);
    EXPECT_FLOAT_EQ(cross.color.g, 1.0f - c.red);
    EXPECT_FLOAT_EQ(cross.color.a, 0.8f);
    gun->Zooming = false;
  }
}

}  // namespace
