// The two singleton patterns.
#include <gtest/gtest.h>

#include "game/core/constants.h"
#include "game/services/scene_singleton.h"
#include "platform/scene/reflect.h"
#include "tests/game/core/gameplay_host.h"

namespace {

// Exercises two ways of having one shared component. Constants, loaded from scene files, keeps the
// first copy across scene loads and later copies go. The bare Lookout type declared here is looked
// up when asked for: a duplicate is reported but stays, and can take over once the first is
// destroyed.
class Lookout final : public game::SceneSingleton<Lookout> {
 public:
  static void Describe(platform::TypeBuilder<Lookout>&) {}
};

TEST(SceneSingletonPersistent, TheFirstConstantsOfTheRunWinsAndLaterCopiesRemoveThemselves) {
  testing_support::TempDir content;
  content.WriteFile("scenes.json", R"({"scenes": ["Splash", "Menu"]})");
  content.WriteFile("scenes/Splash.json", R"({"objects": [{"id": "c", "components": [{"type": "Constants", "scene_Menu": "Menu"}]}]})");
  // The two copies differ only in scene_Menu, so the value read after the load tells which of them
  // survived.
  content.WriteFile("scenes/Menu.json", R"({"objects": [{"id": "c", "components": [{"type": "Constants", "scene_Menu": "Other"}]}]})");
  gameplay_test::GameplayHost game(platform::EngineConfig{"", content.path()});
  game.scenes().SetSceneList({"Splash", "Menu"});
  ASSERT_TRUE(game.scenes().LoadSceneNow("Splash"));
  game::Constants* first = game::Constants::Instance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(game.scenes().LoadScene("Menu"));
  game.Step(2);
  EXPECT_EQ(game::Constants::Instance(), first);
  EXPECT_EQ(game::Constants::Instance()->scene_Menu, "Menu");
  EXPECT_EQ(game.scenes().FindObjectsOfType<game::Constants>(true).size(), 1u);
}

TEST(SceneSingleton, FindsItsInstanceOnFirstUseAndReportsDuplicates) {
  gameplay_test::GameplayHost game;
  platform::TypeRegistry::Global().Register<Lookout>("Lookout");
  // Asking while there is none gives null, and that answer must not stick: the next call has to
  // search again.
  EXPECT_EQ(Lookout::Instance(), nullptr);
  Lookout* a = game.scenes().CreateObject("a")->AddComponent<Lookout>();
  game.scenes().CreateObject("b")->AddComponent<Lookout>();
  // The recorder has to exist before the next Instance() call, the first one that meets two
  // Lookouts and reports them.
  gameplay_test::LogRecorder log;
  EXPECT_EQ(Lookout::Instance(), a);
  EXPECT_TRUE(log.Contains("There is more than one Lookout in the scene.", platform::LogLevel::Error));
  game.scenes().Destroy(&a->gameObject());
  // The step lets the destruction take effect before the instance is looked up again.
  game.Step();
  EXPECT_NE(Lookout::Instance(), nullptr);  // found again: the other one
  EXPECT_NE(Lookout::Instance(), a);
}

}  // namespace
