// The demo scene played in-process: the spinner turns with scaled time, the spawner copies its
// template every half second of scaled time up to its limit, and each copy points at its own tip and
// back at the spawner (kept when a copy is copied again).
#include <gtest/gtest.h>

#include "game/core/demo/demo_lifecycle_probe.h"
#include "game/core/demo/demo_spark.h"
#include "game/core/demo/demo_spawner.h"
#include "game/core/demo/demo_spinner.h"
#include "platform/scene/content_library.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/test_host.h"

namespace {

class DemoScene : public testing::Test {
 protected:
  DemoScene() : host_(Config()) {
    std::vector<std::string> names;
    std::string error;
    EXPECT_TRUE(host_.engine().content().LoadSceneList(names, &error)) << error;
    host_.scenes().SetSceneList(names);
    EXPECT_TRUE(host_.scenes().LoadSceneNow("Demo")) << host_.scenes().lastLoadError();
  }
  static platform::EngineConfig Config() {
    platform::EngineConfig c;
    c.contentDir = LONGSHOT_SOURCE_CONTENT_DIR;
    return c;
  }
  game::DemoSpawner& spawner() { return *host_.scenes().Find("spawner")->GetComponent<game::DemoSpawner>(); }
  testing_support::TestHost host_;
};

TEST_F(DemoScene, TheSpawnerCopiesItsTemplateEveryHalfSecondUpToItsLimit) {
  game::DemoSpawner& s = spawner();
  ASSERT_EQ(s.maxCopies, 5);
  host_.Step(29);
  EXPECT_TRUE(s.copies().empty());
  host_.Step(2);
  EXPECT_EQ(s.copies().size(), 1u);
  // Paused: nothing more.
  host_.clock().SetTimeScale(0.0f);
  host_.Step(120);
  EXPECT_EQ(s.copies().size(), 1u);
  host_.clock().SetTimeScale(1.0f);
  host_.Step(240);
  EXPECT_EQ(s.copies().size(), 5u);
  EXPECT_FALSE(s.spawning());
  EXPECT_EQ(host_.scenes().routines().RunningCount(&s), 0u);

  for (const auto& copy : s.copies()) {
    ASSERT_TRUE(copy);
    auto* spark = copy->GetComponent<game::DemoSpark>();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->spawner.Get(), &s);
    EXPECT_EQ(spark->tip.Get(), copy->transform().Find("tip")) << "each copy's tip is its own";
  }
  EXPECT_NE(s.copies()[0]->transform().position().x, s.copies()[1]->transform().position().x);

  // Copying a live copy remaps the tip into the new copy and keeps the spawner.
  platform::SceneObject* again = host_.engine().content().Instantiate(*s.copies()[2]);
  ASSERT_NE(again, nullptr);
  auto* spark = again->GetComponent<game::DemoSpark>();
  EXPECT_EQ(spark->spawner.Get(), &s);
  EXPECT_EQ(spark->tip.Get(), again->transform().Find("tip"));
  EXPECT_NE(spark->tip.Get(), s.copies()[2]->GetComponent<game::DemoSpark>()->tip.Get());
}

TEST_F(DemoScene, DestroyingTheSpawnerStopsItsRoutineAndCopiesKeepAGoneReference) {
  game::DemoSpawner& s = spawner();
  host_.Step(31);
  ASSERT_EQ(s.copies().size(), 1u);
  platform::Ref<platform::SceneObject> copy = s.copies()[0];
  host_.scenes().Destroy(&s.gameObject());
  host_.Step(1);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->GetComponent<game::DemoSpark>()->spawner) << "the reference reads as gone";
  EXPECT_EQ(host_.scenes().routines().RunningCount(), 0u);
  host_.Step(120);
  EXPECT_EQ(host_.scenes().FindObjectsOfType<game::DemoSpark>().size(), 1u);
}

TEST_F(DemoScene, TheSpinnerTurnsWithScaledTimeAndTheProbeSeesTheLifecycle) {
  platform::SceneObject* spinner = host_.scenes().Find("spinner");
  ASSERT_NE(spinner, nullptr);
  auto* probe = spinner->GetComponent<game::DemoLifecycleProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->events(), (std::vector<std::string>{"Awake", "OnEnable"}));
  host_.Step(60);  // 1 s at 90 degrees a second
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 90.0f, 0.1f);
  host_.clock().SetTimeScale(0.5f);
  host_.Step(60);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 135.0f, 0.1f);
  EXPECT_EQ(probe->updates(), 120);
  spinner->SetActive(false);
  EXPECT_EQ(probe->events(), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
}

}  // namespace
