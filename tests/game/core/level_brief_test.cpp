// A level's brief: written into the objective panel when the level's objects switch on; the ride levels
// that share one set of objects each get their own entry.
#include <gtest/gtest.h>

#include "game/core/level_brief.h"
#include "platform/ui/graphic.h"
#include "tests/game/core/gameplay_host.h"

namespace {

TEST(LevelBrief, TheEntryOfTheLevelBeingPlayedWinsOverTheSharedBrief) {
  game::LevelBrief brief;
  brief.brief = "Ride and shoot.";
  brief.levels = {{2, 3, "Three animals."}, {2, 10, "Five animals."}, {1, 3, ""}};
  struct Case {
    int mode, level;
    const char* said;
  };
  const Case cases[] = {{2, 3, "Three animals."}, {2, 10, "Five animals."}, {0, 3, "Ride and shoot."},
                        {1, 3, "Ride and shoot."}, {2, 4, "Ride and shoot."}};
  for (const Case& c : cases) EXPECT_EQ(brief.BriefFor(c.mode, c.level), c.said) << c.mode << "," << c.level;
}

TEST(LevelBrief, SwitchingTheLevelOnWritesItsBriefIntoThePanel) {
  gameplay_test::GameplayHost game;
  auto* panel = game.scenes().CreateObject("objectiveBody")->AddComponent<platform::Text>();
  panel->text = "Find the animals.";
  platform::SceneObject* level = game.scenes().CreateObject("level");
  level->SetActive(false);
  platform::SceneObject* holder = game.scenes().CreateObject("brief");
  holder->transform().SetParent(&level->transform(), false);
  auto* brief = holder->AddComponent<game::LevelBrief>();
  brief->text = panel;
  brief->brief = "Two stags; spare the doe.";
  EXPECT_EQ(panel->text, "Find the animals.");  // not before the level is chosen
  level->SetActive(true);
  EXPECT_EQ(panel->text, "Two stags; spare the doe.");
}

}  // namespace
