// Reading the scene graph for drawing: cameras, items with their matrices and looks, posed figures,
// environment, trails and particles. A fake mesh resolver stands in for the GL renderer.
#include "app/scene_view/scene_collector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gfx/mesh_water.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_anim.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_render.h"
#include "tests/support/test_host.h"

namespace {

using platform::Color;
using platform::Mat4;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

// Mesh ids by name: "box" 1, "sphere" 2, "ground" 3 (drawn from world data, position only); others none.
app::ResolvedMesh FakeResolve(const platform::MeshRenderer& r) {
  // A name that matches nothing keeps the default mesh id, which the collector takes as nothing to
  // draw; the "spaceship" renderer below relies on it.
  app::ResolvedMesh m;
  if (r.mesh == "box") m.mesh = 1;
  if (r.mesh == "sphere") m.mesh = 2;
  if (app::IsWaterMeshName(r.mesh)) m.mesh = 4;
  if (r.mesh == "ground") {
    // The offset is added to the object's position: a ground object at (5, 1, 5) is drawn at (-5,
    // 1, -5).
    m.mesh = 3;
    m.positionOnly = true;
    m.offset = {-10, 0, -10};
  }
  m.radius = 0.5f;
  return m;
}

class SceneCollectorTest : public ::testing::Test {
 protected:
  // The component types are registered before a test body adds the first of them.
  SceneCollectorTest() {
    platform::RegisterRenderComponents();
    platform::RegisterAnimComponents();
  }
  SceneObject* Mesh(const std::string& name, const std::string& mesh, SceneObject* parent = nullptr) {
    SceneObject* o = host.Create(name);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    o->AddComponent<platform::MeshRenderer>()->mesh = mesh;
    return o;
  }
  // Gives the first item with that mesh id, or null. The pointer leads into frame.items, which the
  // next Collect fills anew, so look the item up again after each Collect.
  const app::SceneItem* ItemWithMesh(app::MeshId id) const {
    for (const app::SceneItem& i : frame.items)
      if (i.item.mesh == id) return &i;
    return nullptr;
  }
  // The 2.0f is the aspect ratio, matched by the 2 given to Mat4::Perspective in the camera test.
  // The same frame is reused from call to call, so a Collect must also clear what the last one
  // left; the tests that collect repeatedly and count depend on that.
  void Collect() { collector.Collect(host.scenes(), 2.0f, frame); }

  testing_support::TestHost host;
  app::SceneCollector collector{FakeResolve};
  app::SceneFrame frame;
};

// Captures log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor has to take it down before the lines are gone. It sets a null sink and does not bring
// back an earlier one.
struct LogLines {
  LogLines() {
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
  }
  ~LogLines() { platform::SetLogSink(nullptr); }
  // Counts lines, not occurrences: a line holding the text twice still adds 1.
  [[nodiscard]] int Count(const std::string& part) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

// The rifle camera is created first but has the greater depth, so finding the world camera at
// index 0 shows that depth decides and not the order of creation.
TEST_F(SceneCollectorTest, CamerasDrawInDepthOrderWithTheirSettingsAndTheTaggedOneListens) {
  SceneObject* rifle = host.Create("rifle view");
  auto* rc = rifle->AddComponent<platform::Camera>();
  rc->depth = 1;
  // Clearing depth alone keeps the picture drawn by the world camera, so clearSky must come out
  // false for this one.
  rc->clearFlags = platform::Camera::Clear::DepthOnly;
  rc->cullingMask = 1u << 9;
  rc->fieldOfView = 40;
  SceneObject* world = host.Create("world view");
  world->SetTag("MainCamera");
  world->transform().SetPosition({1, 2, 3});
  auto* wc = world->AddComponent<platform::Camera>();
  wc->fieldOfView = 25;
  wc->farClipPlane = 800;
  SceneObject* off = host.Create("cut-away");
  off->AddComponent<platform::Camera>()->SetEnabled(false);
  host.Step();
  Collect();

  ASSERT_EQ(frame.cameras.size(), 2u) << "the disabled camera draws nothing";
  EXPECT_EQ(frame.cameras[0].camera, wc);
  EXPECT_EQ(frame.cameras[1].camera, rc);
  EXPECT_TRUE(frame.cameras[0].clearSky);
  EXPECT_FALSE(frame.cameras[1].clearSky);
  EXPECT_EQ(frame.cameras[1].cullingMask, 1u << 9);
  EXPECT_FLOAT_EQ(frame.cameras[0].fieldOfView, 25);
  EXPECT_FLOAT_EQ(frame.cameras[0].farClip, 800);
  ASSERT_TRUE(frame.hasListener);
  EXPECT_NEAR((frame.listenerPosition - Vec3{1, 2, 3}).Length(), 0.0f, 1e-5f);
  // The projection follows the field of view: a narrower view magnifies.
  EXPECT_GT(frame.cameras[0].view.projection.m[1][1], Mat4::Perspective(40, 2, 0.1f, 1000).m[1][1]);
}

TEST_F(SceneCollectorTest, MeshRenderersBecomeItemsWithWorldMatricesLayersAndLooks) {
  SceneObject* parent = Mesh("parent", "box");
  parent->transform().SetPosition({0, 0, 10});
  // The quarter turn about y carries the child's local (0, 0, 2) to (2, 0, 0); adding the parent's
  // (0, 0, 10) gives the (2, 0, 10) expected below.
  parent->transform().SetRotation(Quat::Euler(0, 90, 0));
  parent->SetLayer(4);
  SceneObject* child = Mesh("child", "sphere", parent);
  child->transform().SetLocalPosition({0, 0, 2});
  auto* mr = child->GetComponent<platform::MeshRenderer>();
  mr->color = {0.1f, 0.2f, 0.3f};
  mr->material = "skin_gold";
  // These two share their mesh names with the drawn pair. The count is asserted before the lookups
  // by id, so a wrongly drawn one cannot be picked up as the box or the sphere.
  Mesh("hidden", "box")->SetActive(false);
  Mesh("switched off", "sphere")->GetComponent<platform::MeshRenderer>()->SetEnabled(false);
  Mesh("unknown mesh", "spaceship");
  host.Step();
  Collect();

  ASSERT_EQ(frame.items.size(), 2u) << "inactive, disabled and unknown meshes are not drawn";
  const app::SceneItem* box = ItemWithMesh(1);
  const app::SceneItem* sphere = ItemWithMesh(2);
  ASSERT_TRUE(box && sphere);
  EXPECT_EQ(box->layer, 4);
  EXPECT_NEAR((sphere->item.model.GetPosition() - Vec3{2, 0, 10}).Length(), 0.0f, 1e-4f) << "turned with its parent";
  EXPECT_NEAR((sphere->centre - Vec3{2, 0, 10}).Length(), 0.0f, 1e-4f);
  // The renderer's own red is 0.1, so a value above 0.8 can come only from the material.
  EXPECT_GT(sphere->item.color.r, 0.8f) << "the gold skin replaces the colour";
  EXPECT_TRUE(sphere->item.lit);

  LogLines log;
  mr->material = "no such look";
  host.Step();
  // Collected twice on purpose: a report made on every frame would be counted as 2 below.
  Collect();
  Collect();
  EXPECT_FLOAT_EQ(ItemWithMesh(2)->item.color.b, 0.3f) << "an unknown material keeps the renderer's colour";
  EXPECT_EQ(log.Count("no such look"), 1) << "and is reported once";
  mr->material = "glow";
  Collect();
  EXPECT_FALSE(ItemWithMesh(2)->item.lit);
}

TEST_F(SceneCollectorTest, ACameraSeesOnlyTheLayersOfItsCullingMask) {
  Mesh("world thing", "box");
  Mesh("rifle part", "sphere")->SetLayer(9);
  // Bit n of the mask stands for layer n. This camera takes every layer except 9 and the next one
  // takes 9 alone, so the two objects are split between them with no overlap.
  host.Create("camera")->AddComponent<platform::Camera>()->cullingMask = ~(1u << 9);
  host.Create("rifle camera")->AddComponent<platform::Camera>()->cullingMask = 1u << 9;
  host.Step();
  Collect();
  ASSERT_EQ(frame.cameras.size(), 2u);
  // Neither camera sets a depth, so the check on index 0 also expects cameras of equal depth to
  // stay in the order they were created.
  for (size_t c = 0; c < 2; ++c) {
    std::vector<app::DrawItem> items;
    std::vector<app::TrailStrip> trails;
    std::vector<app::Particle> particles;
    // The lists are new on each pass, so their sizes tell what this one camera sees.
    frame.Select(frame.cameras[c], items, trails, particles);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].mesh, c == 0 ? 1 : 2);
  }
}

TEST_F(SceneCollectorTest, WorldDataMeshesFollowOnlyTheirObjectsPosition) {
  SceneObject* ground = Mesh("ground", "ground");
  ground->transform().SetPosition({5, 1, 5});
  ground->transform().SetRotation(Quat::Euler(0, 45, 0));
  ground->transform().SetLocalScale({3, 3, 3});
  host.Step();
  Collect();
  const app::SceneItem* item = ItemWithMesh(3);
  ASSERT_NE(item, nullptr);
  // 5 - 10 = -5 on x and z, with the height kept at 1. The 45 degree turn and the scale of 3 must
  // leave no trace, neither in the matrix's axes nor in the offset, so all sixteen elements are
  // compared.
  const Mat4 expected = Mat4::Translate({-5, 1, -5});
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(item->item.model.m[c][r], expected.m[c][r], 1e-5f);
}

TEST_F(SceneCollectorTest, ARiverIsWetAlongItsCourseOnlyAndASquarePoolOverItsWholeSquare) {
  // The Jungle's river, moved 100 m east: it crosses the map near z = 52 and bends away north on both
  // sides, so the box round it also holds plenty of dry land.
  Mesh("river", "water:jungle_river")->transform().SetPosition({100, 0.05f, 0});
  SceneObject* pool = Mesh("pool", "water");
  pool->transform().SetPosition({0, 0, -600});
  // A water square is 100 m wide at scale 1, so the pool reaches 10 m from its centre along x and
  // 5 m along z. The point (9, -596) lies 9 and 4 m away and is wet; (11, -596) is past the edge.
  pool->transform().SetLocalScale({0.2f, 1, 0.1f});  // 20 m by 10 m
  host.Step();
  Collect();
  ASSERT_EQ(frame.land.waters.size(), 2u);
  EXPECT_TRUE(frame.land.InWater(100, 52)) << "the middle of the river";
  EXPECT_TRUE(frame.land.InWater(110, 57));
  EXPECT_FALSE(frame.land.InWater(100, 100)) << "north of the river, inside its box";
  EXPECT_FALSE(frame.land.InWater(100, 40)) << "the bank the player looks from";
  EXPECT_FALSE(frame.land.InWater(0, 52)) << "the river is where its object put it";
  EXPECT_TRUE(frame.land.InWater(9, -596));
  EXPECT_FALSE(frame.land.InWater(11, -596));
}

// A figure: root with an animator, a hip joint "leg_fl" one metre up, and a hoof mesh a metre below the hip.
TEST_F(SceneCollectorTest, JointsOfAFigureTurnWithItsPoseWithoutTheSceneChanging) {
  SceneObject* deer = host.Create("deer");
  auto* animator = deer->AddComponent<platform::Animator>();
  animator->AddState("Walk", 1.0f, true);
  SceneObject* hip = host.Create("leg_fl");
  hip->transform().SetParent(&deer->transform(), false);
  hip->transform().SetLocalPosition({0, 1, 0});
  SceneObject* hoof = Mesh("hoof", "box", hip);
  hoof->transform().SetLocalPosition({0, -1, 0});
  SceneObject* body = Mesh("torso", "sphere", deer);
  body->transform().SetLocalPosition({0, 1, 0});

  // The step count is tied to the state's length: 15 steps make a phase of 0.25 only while the
  // cycle lasts one second. Change one and the other has to follow.
  host.Step(15);  // a quarter of the walk cycle: the widest stride
  Collect();
  const app::SceneItem* hoofItem = ItemWithMesh(1);
  ASSERT_NE(hoofItem, nullptr);
  const Vec3 drawn = hoofItem->item.model.GetPosition();
  EXPECT_GT(std::fabs(drawn.z), 0.3f) << "the hoof swings forward or back about the hip";
  // A turn about the hip keeps distances from it, so this fails if the pose is applied about
  // another point, such as the figure's root.
  EXPECT_NEAR((drawn - Vec3{0, 1, 0}).Length(), 1.0f, 1e-3f) << "it stays a leg's length from the hip";
  // The pose goes into the drawn matrix alone. Were it written to the transforms, gameplay code
  // would read swung joints and the next frame would swing them again.
  EXPECT_NEAR((hoof->transform().position() - Vec3{0, 0, 0}).Length(), 0.0f, 1e-5f) << "the scene is not written to";
  EXPECT_NEAR(Quat::Angle(hip->transform().localRotation(), Quat::Identity()), 0.0f, 1e-3f);
  const app::SceneItem* torso = ItemWithMesh(2);
  ASSERT_NE(torso, nullptr);
  EXPECT_NEAR((torso->item.model.GetPosition() - Vec3{0, 1, 0}).Length(), 0.0f, 1e-5f) << "not a role: not posed";

  // Without an animation above it the same joint is drawn as the scene has it.
  SceneObject* lone = host.Create("leg_fl");
  // The name still gives a leg role, but no animator stands above this joint, so nothing supplies
  // a pose. Its hoof belongs at (10, 1, 0) + (0, -1, 0) = (10, 0, 0).
  SceneObject* loneHoof = Mesh("lone hoof", "box", lone);
  loneHoof->transform().SetLocalPosition({0, -1, 0});
  lone->transform().SetPosition({10, 1, 0});
  Collect();
  int unposed = 0;
  // The deer's hoof has mesh id 1 as well, so ItemWithMesh could return the wrong one; the items
  // are counted by their position instead.
  for (const app::SceneItem& i : frame.items)
    unposed += i.item.mesh == 1 && (i.item.model.GetPosition() - Vec3{10, 0, 0}).Length() < 1e-4f;
  EXPECT_EQ(unposed, 1);
}

TEST_F(SceneCollectorTest, EnvironmentAndLightGiveTheSkyFogAndSun) {
  Collect();
  EXPECT_EQ(frame.environment.fogMode, app::FogMode::Off) << "no environment: no fog";
  SceneObject* env = host.Create("environment");
  auto* e = env->AddComponent<platform::Environment>();
  e->skyTop = {0.1f, 0.2f, 0.9f};
  e->fogDensity = 0.02f;
  SceneObject* sun = host.Create("sun");
  // Forward is +z, and this turn tips it to (0, -1, 0). The sun's direction is therefore the way
  // its light travels, not the way towards the sun.
  sun->transform().SetRotation(Quat::Euler(90, 0, 0));  // straight down
  auto* light = sun->AddComponent<platform::Light>();
  light->color = {1, 0.5f, 0.25f};
  light->intensity = 2;
  host.Step();
  Collect();
  EXPECT_EQ(frame.environment.fogMode, app::FogMode::Exponential);
  EXPECT_FLOAT_EQ(frame.environment.fogDensity, 0.02f);
  EXPECT_FLOAT_EQ(frame.environment.skyTop.b, 0.9f);
  EXPECT_NEAR(frame.environment.sun.direction.y, -1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(frame.environment.sun.intensity, 2.0f);
  EXPECT_FLOAT_EQ(frame.environment.sun.color.g, 0.5f);
}

TEST_F(SceneCollectorTest, TrailsStartAtTheMovingHeadAndBurstsShowWhilePlaying) {
  SceneObject* bullet = host.Create("bullet");
  auto* trail = bullet->AddComponent<platform::TrailRenderer>();
  // Far longer than the five steps below, so no point grows old enough to drop off before the
  // count.
  trail->time = 10.0f;
  trail->startWidth = 0.2f;
  trail->color = {1, 1, 0, 1};
  for (int i = 0; i < 5; ++i) {
    // One new position per step leaves one point each, z = 0 to 4, and the list runs from the head
    // backwards, so its front is 4.
    bullet->transform().SetPosition({0, 0, static_cast<float>(i)});
    host.Step();
  }
  SceneObject* dust = host.Create("dust");
  auto* burst = dust->AddComponent<platform::ParticleSystem>();
  burst->count = 12;
  burst->duration = 0.5f;
  Collect();
  ASSERT_EQ(frame.trails.size(), 1u);
  const app::TrailStrip& strip = frame.trails[0].strip;
  ASSERT_EQ(strip.points.size(), 5u);
  EXPECT_FLOAT_EQ(strip.points.front().z, 4.0f) << "newest point first";
  EXPECT_FLOAT_EQ(strip.startWidth, 0.2f);
  // The trail's own colour has alpha 1; the fade is put in when the strip is made.
  EXPECT_FLOAT_EQ(strip.endColor.a, 0.0f) << "the tail fades out";
  EXPECT_TRUE(frame.particles.empty()) << "a burst that never played shows nothing";

  burst->Play();
  host.Step();
  Collect();
  EXPECT_EQ(frame.particles.size(), 12u);
  // At 60 steps a second, 40 steps last about 0.67 s, past the burst's 0.5 s.
  host.Step(40);
  Collect();
  EXPECT_TRUE(frame.particles.empty()) << "over after its duration";
}

}  // namespace
