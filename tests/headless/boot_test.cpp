// The one start-up of every front end: a level start reached step by step without ever blocking (as a
// browser's main loop drives it), a named scene, and refusals that leave the boot failed with the reason.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/boot.h"
#include "platform/engine/engine.h"
#include "tests/support/test_host.h"

namespace {

app::BootSettings Settings(const std::string& start, const std::string& scene) {
  app::BootSettings s;
  s.contentDir = LONGSHOT_SOURCE_CONTENT_DIR;
  s.start = start;
  s.scene = scene;
  return s;
}

TEST(Boot, ALevelStartIsPolledToReadyWithoutBlockingAndLoadsTheLevelBeforeAnyFrame) {
  app::Boot boot(Settings("0,2,1", ""));
  std::string error;
  ASSERT_TRUE(boot.CreateEngine(error)) << error;
  ASSERT_TRUE(boot.hasEngine());
  ASSERT_TRUE(boot.BeginFirstScene(error)) << error;
  app::Boot::Stage stage = boot.stage();
  for (int loops = 0; stage == app::Boot::Stage::Waiting && loops < 20000; ++loops) {
    stage = boot.Poll(error);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the host's own frame
  }
  ASSERT_EQ(stage, app::Boot::Stage::Ready) << error;
  EXPECT_EQ(boot.engine().scenes().activeScene().name(), "Jungle");
  EXPECT_EQ(boot.engine().clock().frameCount(), 0u);
}

TEST(Boot, ANamedSceneOrTheListsFirstLoadsAtOnce) {
  for (const char* scene : {"Demo", ""}) {
    app::Boot boot(Settings("", scene));
    std::string error;
    ASSERT_TRUE(boot.Run(error)) << error;
    EXPECT_EQ(boot.stage(), app::Boot::Stage::Ready);
    EXPECT_EQ(boot.engine().scenes().activeScene().name(), *scene ? scene : boot.sceneList().front());
  }
}

TEST(Boot, ABadStartFailsTheBootWithTheReason) {
  struct Case {
    const char* start;
    const char* scene;
    const char* expected;
  };
  const Case cases[] = {{"9,0,0", "", "there is no map 9"}, {"", "NoSuchScene", "NoSuchScene"}};
  for (const Case& c : cases) {
    app::Boot boot(Settings(c.start, c.scene));
    std::string error;
    EXPECT_FALSE(boot.Run(error));
    EXPECT_EQ(boot.stage(), app::Boot::Stage::Failed);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
