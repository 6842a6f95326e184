// The game's content for the rifle and the look: the player rig template loads cleanly, carries the
// look, input and rifle components and at least three rifles with everything a rifle entry needs, and the
// menu's choice of rifle and skin configures it; the overview camera, the case and the bullet templates
// load too.
#include <gtest/gtest.h>

#include "game/weapon/fps_input_controller.h"
#include "game/weapon/gun_handdle.h"
#include "game/weapon/gunstate.h"
#include "game/weapon/zoomed_cam.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/effects.h"
#include "platform/scene/content_library.h"
#include "tests/game/weapon/weapon_test_support.h"

namespace {

platform::EngineConfig RepositoryContent() {
  // The component types have to be known before the engine reads templates that name them, so
  // registration comes before the configuration is handed out.
  weapon_test::RegisterAll();
  platform::EngineConfig c;
  c.contentDir = platform::ContentLibrary::DefaultRoot();
  return c;
}

// Loads the game's real content and collects the errors logged after the host has been built.
// `host` is declared last and is therefore destroyed first, while the members before it still
// exist.
class WeaponContentTest : public ::testing::Test {
 protected:
  WeaponContentTest() : host(RepositoryContent()) {
    previous_ = platform::SetLogSink([this](platform::LogLevel level, const std::string& line) {
      if (level == platform::LogLevel::Error) errors.push_back(line);
    });
  }
  ~WeaponContentTest() override {
    // The installed sink writes into this object, so it has to be replaced before the members go
    // away.
    platform::SetLogSink(previous_);
    // The selection is shared by the whole process and outlives the test. Without the reset a
    // later test would start with rifle 3 and skin 2.
    game::weaponselection::gunumber = 1;
    game::weaponselection::skinnumber = 1;
  }
  platform::SceneObject* Spawn(const std::string& name) {
    return host.engine().content().Instantiate(platform::Prefab{name});
  }

  std::vector<std::string> errors;
  platform::LogSink previous_;
  testing_support::TestHost host;
};

TEST_F(WeaponContentTest, ThePlayerRigCarriesTheLookTheInputAndAtLeastThreeCompleteRifles) {
  platform::SceneObject* rig = Spawn("player_rig");
  ASSERT_NE(rig, nullptr);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_NE(rig->GetComponent<game::FPSController>(), nullptr);
  EXPECT_NE(rig->GetComponent<game::FPSInputController>(), nullptr);
  auto* holder = rig->GetComponent<game::GunHanddle>();
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->Guns.size(), 1u);
  auto* config = rig->GetComponent<game::gunstate>();
  ASSERT_NE(config, nullptr);
  // The menu's settings and the player's commands must reach the same rifle; otherwise the chosen
  // values would go to one that is never fired.
  EXPECT_EQ(config->gunqualties.Get(), holder->Guns[0].Get());
  ASSERT_GE(config->snipers.size(), 3u);
  for (const game::gunstate::SniperManager& e : config->snipers) {
    EXPECT_TRUE(e.gunBig && e.gunSmall);
    EXPECT_GE(e.gunBigSkins.size(), 2u);
    // One skin number picks from both lists, so they need equal lengths.
    EXPECT_EQ(e.gunSmallSkins.size(), e.gunBigSkins.size());
    EXPECT_TRUE(e.cameraAngle && e.zoomCameraAngle);
    EXPECT_GT(e.fireRate, 0.0f);
    EXPECT_GT(e.boltTime, 0.0f);
    // boltTime is a position within the bolt clip. It has to come before the clip's end, or the
    // case would not be ejected during the stroke.
    EXPECT_LT(e.boltTime, 0.9f);
    EXPECT_GT(e.clipSize, 0);
    // A prefab holds the template's name, so a misspelt one would otherwise stay unnoticed until
    // the first shot.
    EXPECT_TRUE(host.engine().content().HasTemplate(e.bullet.name)) << e.bullet.name;
    EXPECT_TRUE(e.particle && e.shootPos);
  }
}

TEST_F(WeaponContentTest, TheMenusChoiceOfRifleAndSkinConfiguresTheRigsRifle) {
  game::weaponselection::gunumber = 3;
  game::weaponselection::skinnumber = 2;
  platform::SceneObject* rig = Spawn("player_rig");
  ASSERT_NE(rig, nullptr);
  host.Step(2);
  auto* config = rig->GetComponent<game::gunstate>();
  game::Gun* rifle = config->gunqualties.Get();
  ASSERT_NE(rifle, nullptr);
  // Number 3 counts from 1 and means index 2; skin number 2 means index 1 in the loop below.
  const game::gunstate::SniperManager& chosen = config->snipers[2];
  EXPECT_FLOAT_EQ(rifle->FireRate, chosen.fireRate);
  EXPECT_EQ(rifle->ClipSize, chosen.clipSize);
  EXPECT_EQ(rifle->fireParticle.Get(), chosen.particle.Get());
  // Parents count in this check: a skin under a hidden rifle is hidden, whatever its own switch
  // says.
  for (size_t r = 0; r < config->snipers.size(); ++r)
    for (size_t s = 0; s < config->snipers[r].gunBigSkins.size(); ++s)
      EXPECT_EQ(config->snipers[r].gunBigSkins[s]->activeInHierarchy(), r == 2 && s == 1) << r << s;
  EXPECT_TRUE(chosen.gunBig->activeInHierarchy());
  EXPECT_EQ(rig->GetComponent<game::GunHanddle>()->CurrentGun.Get(), rifle);

  // The scope works in this rig: it has a "GunView" object.
  host.StepSeconds(1.0f);
  rifle->Zoom();
  // A little longer than the 0.3 s within which the scope comes up in the gunstate tests.
  host.StepSeconds(0.4f);
  EXPECT_TRUE(rifle->Zooming);
  // Covers the frames run since the spawn as well, so errors logged while aiming fail the test
  // too.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(WeaponContentTest, TheOverviewCameraShellAndBulletTemplatesLoad) {
  platform::SceneObject* overview = Spawn("player_overview_camera");
  ASSERT_NE(overview, nullptr);
  EXPECT_NE(overview->GetComponent<game::ZoomedCam>(), nullptr);
  platform::SceneObject* shell = Spawn("rifle_shell");
  ASSERT_NE(shell, nullptr);
  EXPECT_NE(shell->GetComponent<platform::Rigidbody>(), nullptr);
  EXPECT_NE(Spawn("bullet_placeholder"), nullptr);
  // One check serves all three templates, and the message shows only the first error.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
