// The physics components as content describes them, and the subsystem's "hello world": a ball falls
// onto the ground, a ray finds it, a trigger notices it.
#include "platform/physics/character_controller.h"
#include "platform/scene/content_library.h"
#include "tests/platform/physics/physics_test_support.h"

namespace {

using namespace platform;
using physics_test::Recorder;

// Checks the physics components both wired up in code and built from JSON templates. The first
// test assembles a small scene, steps the host and then asks the physics world and a recorder what
// happened. The second writes templates to a temporary directory, points the engine config at it
// before the host is made, and reads the instantiated components back. The last swaps the log sink
// to catch what a terrain with too few heights reports. Each test registers the component types
// before it creates its host.
TEST(PhysicsHelloWorld, ABallFallsOntoTheGroundWhereARayAndATriggerFindIt) {
  RegisterPhysicsComponents();
  testing_support::TestHost host;
  SceneManager& scenes = host.scenes();
  scenes.CreateObject("ground")->AddComponent<PlaneCollider>();
  SceneObject* zone = scenes.CreateObject("zone");
  // Centred on the height at which the ball comes to rest, so the ball ends up inside the zone and
  // enters it once.
  zone->transform().SetPosition({0, 0.5f, 0});
  zone->AddComponent<BoxCollider>()->isTrigger = true;
  auto* noticed = zone->AddComponent<Recorder>();
  SceneObject* ball = scenes.CreateObject("ball");
  ball->transform().SetPosition({0, 10, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  ball->AddComponent<Rigidbody>();

  host.StepSeconds(3.0f);

  EXPECT_NEAR(ball->transform().position().y, 0.5f, 1e-2f);
  RaycastHit hit;
  // At parameter 1 the ray reaches (0, 0.5, 0), the centre of the resting ball. Triggers are
  // ignored because the zone surrounds that point and could be met before the ball.
  ASSERT_TRUE(host.engine().physics().Raycast({0, 5, -5}, {0, -4.5f, 5}, hit, 100.0f, LayerMask::Everything,
                                              TriggerQuery::Ignore));
  EXPECT_EQ(hit.gameObject, ball);
  EXPECT_EQ(noticed->Count("enter:ball"), 1);
}

TEST(PhysicsContent, TemplatesSetEveryDesignerField) {
  RegisterPhysicsComponents();
  testing_support::TempDir dir;
  dir.WriteFile("scenes.json", R"({"scenes": []})");
  dir.WriteFile("templates/bullet.json", R"({"object": {"id": "bullet", "layer": 8, "components": [
      {"type": "SphereCollider", "isTrigger": true, "center": [0, 0, 0.1], "radius": 0.05},
      {"type": "Rigidbody", "mass": 1, "drag": 0, "angularDrag": 0, "useGravity": false,
       "constraints": 112, "bounciness": 0.2, "friction": 0.3},
      {"type": "CapsuleCollider", "radius": 0.2, "height": 1.5, "direction": 2, "enabled": false},
      {"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 1, 0]}]}})");
  dir.WriteFile("templates/player.json", R"({"object": {"id": "player", "components": [
      {"type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0], "slopeLimit": 30},
      {"type": "CharacterMotor", "maxForwardSpeed": 4, "jumpHeight": 2, "speedMultiplier": 1}]}})");
  dir.WriteFile("templates/terrain.json", R"({"object": {"id": "terrain", "components": [
      {"type": "TerrainCollider", "countX": 2, "countZ": 2, "cellSize": 10, "heights": [0, 1, 2, 3],
       "origin": [-5, 0, -5]}]}})");
  EngineConfig config;
  // The directory has to be filled and named here before the host is built from this config.
  config.contentDir = dir.path();
  testing_support::TestHost host(config);
  ContentLibrary& content = host.engine().content();

  SceneObject* bullet = content.Instantiate(Prefab{"bullet"});
  ASSERT_NE(bullet, nullptr);
  auto* sphere = bullet->GetComponent<SphereCollider>();
  EXPECT_TRUE(sphere->isTrigger);
  EXPECT_EQ(sphere->radius, 0.05f);
  EXPECT_EQ(sphere->center, (Vec3{0, 0, 0.1f}));
  EXPECT_TRUE(sphere->IsRegistered());
  auto* body = bullet->GetComponent<Rigidbody>();
  EXPECT_FALSE(body->useGravity);
  // The template gives the constraints as the plain number 112, which must equal the
  // FreezeRotation mask.
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(body->bounciness, 0.2f);
  auto* capsule = bullet->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_FALSE(capsule->IsRegistered());  // content switched it off
  EXPECT_EQ(bullet->GetComponent<BoxCollider>()->size, (Vec3{1, 2, 3}));
  EXPECT_EQ(sphere->attachedRigidbody(), body);

  SceneObject* player = content.Instantiate(Prefab{"player"});
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetComponent<CharacterController>()->slopeLimit, 30.0f);
  EXPECT_EQ(player->GetComponent<CharacterMotor>()->jumpHeight, 2.0f);

  SceneObject* terrain = content.Instantiate(Prefab{"terrain"});
  ASSERT_NE(terrain, nullptr);
  float h = 0.0f;
  // The origin of -5 puts world (0, 0) at 5 of 10 along both sides of the cell. Both diagonals
  // average to 1.5 there, (0 + 3) / 2 and (1 + 2) / 2, so the result does not depend on how the
  // cell is split.
  ASSERT_TRUE(terrain->GetComponent<TerrainCollider>()->SampleHeight(0, 0, h));
  EXPECT_NEAR(h, 1.5f, 1e-4f);  // the middle of the one cell
  EXPECT_NE(content.Dump(*bullet).find("\"radius\""), std::string::npos);
}

TEST(PhysicsContent, ATerrainWithTheWrongNumberOfHeightsSaysSoAndHasNoGround) {
  RegisterPhysicsComponents();
  testing_support::TestHost host;
  std::vector<std::string> said;
  LogSink previous = SetLogSink([&](LogLevel, const std::string& line) { said.push_back(line); });
  host.scenes().BeginBatch();
  SceneObject* o = host.Create("hills");
  auto* t = o->AddComponent<TerrainCollider>();
  t->countX = 3;
  t->countZ = 3;
  // A 3 by 3 grid needs nine heights and gets three.
  t->heights = {0, 1, 2};
  host.scenes().EndBatch();
  // Put back before the first ASSERT, which returns on failure and would otherwise leave a sink
  // writing to a destroyed vector.
  SetLogSink(previous);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("hills"), std::string::npos);
  EXPECT_NE(said[0].find("heights"), std::string::npos);
  EXPECT_FALSE(host.engine().physics().Raycast({1, 10, 1}, {0, -1, 0}));
  // Here the mismatch, two heights for nine points, is reported through the return value.
  EXPECT_FALSE(t->SetHeights(3, 3, {1, 2}, 1.0f));
}

}  // namespace
