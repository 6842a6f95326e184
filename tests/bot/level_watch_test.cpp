// Reading a level's fate the way the run does: the level's own analytics events decide, and the HUD's
// kill counter and head-shot banner are read as they are shown.
#include <gtest/gtest.h>

#include "app/bot/level_watch.h"
#include "platform/services/platform_services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_host.h"

namespace {

using app::bot::LevelWatch;

TEST(LevelWatch, ReadsAKillCounterOnlyInItsOwnForm) {
  const struct {
    const char* text;
    int kills;
  } cases[] = {{"0 / 0", 0}, {"3 / 5", 3}, {" 12/40 ", 12}, {"0", -1}, {"1X", -1}, {"00:12:50", -1},
               {"3 / ", -1}, {"a / b", -1}, {"3 / 5 left", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(LevelWatch::ParseKillCounter(c.text), c.kills) << '"' << c.text << '"';
}

TEST(LevelWatch, OnlyTheLevelsOwnEventsAfterItsStartDecide) {
  testing_support::TestHost host;
  platform::AnalyticsService& analytics = host.engine().services().analytics();
  LevelWatch watch(host.engine(), "JungleMode1Level1");

  analytics.LogEvent("LevelCompletedJungleMode1Level1");  // before the start: not this play of it
  analytics.LogEvent("LevelStartJungleMode1Level2");
  watch.AfterFrame();
  EXPECT_FALSE(watch.started());
  EXPECT_EQ(watch.result(), LevelWatch::Result::None);

  analytics.LogEvent("LevelStartJungleMode1Level1");
  analytics.LogEvent("LevelFailedJungleMode1Level12");  // another level's name that merely begins alike
  watch.AfterFrame();
  EXPECT_TRUE(watch.started());
  EXPECT_EQ(watch.result(), LevelWatch::Result::None);

  analytics.LogEvent("LevelFailedJungleMode1Level1");
  analytics.LogEvent("LevelCompletedJungleMode1Level1");  // the first result stands
  watch.AfterFrame();
  EXPECT_EQ(watch.result(), LevelWatch::Result::Lost);
}

TEST(LevelWatch, CountsKillsFromTheCounterAndHeadShotsByTheBannerShownWithThem) {
  testing_support::TestHost host;
  platform::SceneObject* hud = host.Create("HUD");
  hud->AddComponent<platform::Canvas>();
  auto text = [&](const char* name, const char* shown) {
    platform::SceneObject* o = host.Create(name);
    o->transform().SetParent(&hud->transform(), false);
    o->AddComponent<platform::RectTransform>();
    o->AddComponent<platform::Text>()->text = shown;
    return o;
  };
  platform::Text* counter = text("enemydefeat", "0 / 4")->GetComponent<platform::Text>();
  platform::SceneObject* banner = text("headHitHint", "<color=red>HEADSHOT</color>");
  banner->SetActive(false);
  host.Step();

  LevelWatch watch(host.engine(), "JungleMode1Level1");
  watch.AfterFrame();
  EXPECT_EQ(watch.kills(), 0);

  // A head shot: the banner comes up with the kill.
  counter->text = "1 / 4";
  banner->SetActive(true);
  watch.AfterFrame();
  watch.AfterFrame();  // the banner stays up a while: no new head shot
  // Another head shot while it is still up.
  counter->text = "2 / 4";
  watch.AfterFrame();
  // A body shot once it has gone.
  banner->SetActive(false);
  watch.AfterFrame();
  counter->text = "3 / 4";
  watch.AfterFrame();
  EXPECT_EQ(watch.kills(), 3);
  EXPECT_EQ(watch.headShots(), 2);
}

}  // namespace
