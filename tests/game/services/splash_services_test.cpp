// The splash scene's services: the first-open event, the low-memory settings, the loading texts and the
// daily reward.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/core/pref_keys.h"
#include "game/core/pref_manager.h"
#include "game/services/daily_rewards.h"
#include "game/services/fb_analytics.h"
#include "game/services/loading.h"
#include "game/services/local_clock.h"
#include "game/services/logo_intro.h"
#include "game/services/low_memory_device_handler.h"
#include "game/services/scene_utilities.h"
#include "game/services/level_start.h"
#include "game/services/splash_scene_loader.h"
#include "platform/anim/timeline_player.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/graphic.h"
#include "tests/game/core/gameplay_host.h"

namespace {
using game::LocalClock;
using game::LocalDateTime;

// Follows the services of the game's opening: the first-open event, low-memory settings, loading
// texts, daily reward, logo and music, and finally the whole splash scene up to the first level.
// Tests move time by stepping frames, while calendar dates come from LocalClock, which the
// fixtures replace and must put back because it is shared by the process. Components that act on
// being switched on are built on an inactive object, wired, then activated. State meant to survive
// a restart passes through the data folder.
size_t CountEvents(gameplay_test::GameplayHost& game, const std::string& name) {
  size_t n = 0;
  for (const auto& e : game.services().analytics().events()) n += e.name == name;
  return n;
}

TEST(SplashSceneLoader, FirstOpenIsLoggedOnceTheServiceIsReadyAndNotBefore) {
  gameplay_test::GameplayHost game;
  // The service answers after half a second: 0.4 s of stepping is still too early, and 0.3 s more
  // takes the total to 0.7 s, past the answer.
  game.services().analytics().Configure({0.5f, platform::DependencyStatus::Available});
  game.scenes().CreateObject("FbAnalytics")->AddComponent<game::FbAnalytics>();
  auto* splash = game.scenes().CreateObject("Splash")->AddComponent<game::SplashSceneLoader>();
  EXPECT_EQ(game::SplashSceneLoader::instance.Get(), splash);
  game.StepSeconds(0.4f);
  EXPECT_FALSE(game.services().analytics().initialized());
  EXPECT_EQ(CountEvents(game, "ZideFirstOpen"), 0u);
  game.StepSeconds(0.3f);
  ASSERT_TRUE(game.services().analytics().initialized());
  EXPECT_EQ(CountEvents(game, "ZideFirstOpen"), 1u);
  // A further second shows that the event is not sent again on later frames.
  game.StepSeconds(1.0f);
  EXPECT_EQ(CountEvents(game, "ZideFirstOpen"), 1u);
}

TEST(LowMemoryDeviceHandler, LowSettingsApplyAtOrUnderTheLimitOrWithDebug) {
  struct Case {
    int memoryMb;
    bool debug;
    bool applied;
  };
  // The limit of 3072 MB is inclusive: 3072 gets the low settings, 3073 does not unless debug is
  // set.
  const Case cases[] = {{3072, false, true}, {3073, false, false}, {3073, true, true}, {1024, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.memoryMb) + (c.debug ? " debug" : ""));
    testing_support::TempDir content;
    // The cameras lie below, at and above 150, to show that the far plane is capped and not simply
    // set: 100 must stay 100, while 1000 comes down to 150.
    content.WriteFile("scenes/Level.json", R"({"objects": [
      {"id": "sun", "components": [{"type": "Light"}]},
      {"id": "near", "components": [{"type": "Camera", "farClipPlane": 100}]},
      {"id": "exact", "components": [{"type": "Camera", "farClipPlane": 150}]},
      {"id": "far", "components": [{"type": "Camera", "farClipPlane": 1000}]}]})");
    gameplay_test::GameplayHost game(platform::EngineConfig{"", content.path()});
    game.scenes().SetSceneList({"Level"});
    platform::DeviceServices& device = game.services().device();
    // Memory and screen size are set before the handler is made, so it cannot pick up the values
    // of the machine running the test.
    device.SetSystemMemoryOverride(c.memoryMb);
    device.SetScreenSize(1920, 1080);
    auto* handler = game.scenes().CreateObject("LowMemory")->AddComponent<game::LowMemoryDeviceHandler>();
    // The flag is set only after the component has been added, so the handler must not settle its
    // choice at creation, or the debug row would fail.
    handler->debug = c.debug;
    // A second copy in a later scene goes and the first stays.
    game.scenes().CreateObject("LowMemory2")->AddComponent<game::LowMemoryDeviceHandler>();
    ASSERT_TRUE(game.scenes().LoadSceneNow("Level"));
    EXPECT_EQ(game::LowMemoryDeviceHandler::Instance(), handler);

    auto far = [&](const char* id) { return game.scenes().Find(id)->GetComponent<platform::Camera>()->farClipPlane; };
    // The picture keeps its shape at 560 lines: 1920 * 560 / 1080 is about 995.6, and the fraction
    // is dropped.
    EXPECT_EQ(device.screenWidth(), c.applied ? 995 : 1920);
    EXPECT_EQ(device.screenHeight(), c.applied ? 560 : 1080);
    EXPECT_EQ(game.scenes().Find("sun")->GetComponent<platform::Light>()->shadows, !c.applied);
    EXPECT_EQ(far("near"), 100.0f);
    EXPECT_EQ(far("exact"), 150.0f);
    EXPECT_EQ(far("far"), c.applied ? 150.0f : 1000.0f);
    EXPECT_EQ(device.vSyncCount, c.applied ? 0 : 1);
    EXPECT_EQ(device.globalTextureMipmapLimit, c.applied ? 1 : 0);
  }
}

TEST(Loading, StartLinesFollowEachOtherAndTipsComeFromTheFirstFour) {
  gameplay_test::GameplayHost game;
  platform::SceneObject* screen = game.scenes().CreateObject("LoadingScreen");
  auto* startText = game.scenes().CreateObject("startText")->AddComponent<platform::Text>();
  auto* tipText = game.scenes().CreateObject("tipText")->AddComponent<platform::Text>();
  // Switching the object on starts the component, so it stays off until its texts and lines are in
  // place.
  screen->SetActive(false);
  auto* l = screen->AddComponent<game::loading>();
  l->startScreenText = startText;
  l->gameLoadScreenText = tipText;
  l->textToShowStartScreenText = {"a", "b", "c", "d", "e"};
  l->textToShowGameLoadScreenText = {"tip0", "tip1", "tip2", "tip3", "tip4", "tip5"};
  // Time is stopped beforehand so that the scale of 1 checked below can only come from the loading
  // screen.
  game.engine().clock().SetTimeScale(0.0f);
  screen->SetActive(true);
  game.Step();
  EXPECT_EQ(game.engine().clock().timeScale(), 1.0f);  // the loading screen sets the game going

  // Lines at 0, 1.5, 3, 4.5 and 6 s; a tip every 2 s, five times (one fewer than there are tips).
  std::vector<std::pair<double, std::string>> lines, tips;
  std::string lastLine, lastTip;
  // Twelve seconds at 60 frames a second cover the last line at 6 s and the last tip at 10 s. Only
  // changes of text are recorded, so the same tip drawn twice in a row appears once; that is why
  // the lines are counted exactly and the tips are not.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    if (startText->text != lastLine) lines.push_back({game.engine().clock().time(), lastLine = startText->text});
    if (tipText->text != lastTip) tips.push_back({game.engine().clock().time(), lastTip = tipText->text});
    game.Step();
  }
  ASSERT_EQ(lines.size(), 5u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].second, l->textToShowStartScreenText[i]);
    // The last line, i = 4, is due at 6 s; the tolerance of 0.05 s is three frames.
    EXPECT_NEAR(lines[i].first, 1.5 * static_cast<double>(i), 0.05);
  }
  ASSERT_FALSE(tips.empty());
  EXPECT_NEAR(tips.front().first, 2.0, 0.05);
  std::set<std::string> allowed{"tip0", "tip1", "tip2", "tip3"};
  for (const auto& t : tips) EXPECT_TRUE(allowed.count(t.second)) << t.second;
  // textTimer stays between 0 and 3, matching the four tips allowed above although six are given.
  EXPECT_GE(l->textTimer, 0);
  EXPECT_LT(l->textTimer, 4);
}

TEST(Loading, FewerThanFourTipsStayWithinTheLinesThereAre) {
  gameplay_test::GameplayHost game;
  gameplay_test::LogRecorder log;
  auto* tipText = game.scenes().CreateObject("tipText")->AddComponent<platform::Text>();
  platform::SceneObject* screen = game.scenes().CreateObject("LoadingScreen");
  screen->SetActive(false);
  auto* l = screen->AddComponent<game::loading>();
  l->gameLoadScreenText = tipText;
  // With two lines, an index drawn from 0 to 3 could run past the end, so the range has to shrink
  // to what is there. startScreenText is left unset as well, and the component has to cope with
  // that.
  l->textToShowGameLoadScreenText = {"only", "two"};
  screen->SetActive(true);
  // The first tip comes at 2 s, so after 3 s one of the two must be showing.
  game.StepSeconds(3.0f);
  EXPECT_TRUE(tipText->text == "only" || tipText->text == "two");
  EXPECT_TRUE(log.Contains("four are needed", platform::LogLevel::Warning));
}

class DailyRewardsTest : public ::testing::Test {
 protected:
  // The clock source set by At reads a member of this fixture, so it has to be removed before the
  // fixture is gone.
  ~DailyRewardsTest() override { LocalClock::Set({}); }
  void At(LocalDateTime t) {
    now = t;
    // The lambda captures the fixture and not the date, so it answers whatever now holds at the
    // time of the call.
    LocalClock::Set([this] { return now; });
  }
  // The reward as the splash scene makes it at one start of the game.
  game::DailyRewards* Open(gameplay_test::GameplayHost& game) {
    platform::SceneObject* o = game.scenes().CreateObject("DailyRewards");
    o->SetActive(false);
    auto* d = o->AddComponent<game::DailyRewards>();
    canvas = game.scenes().CreateObject("DailyRewardCanvas");
    canvas->SetActive(false);
    d->canvas = canvas;
    // Whether a reward is ready is decided on activation: the tests read readyToClaim straight
    // after Open, without stepping a frame.
    o->SetActive(true);
    return d;
  }
  LocalDateTime now;
  platform::SceneObject* canvas = nullptr;
  // One folder serves all visits of a test, so each new host finds the claim date and coins left
  // by the one before.
  testing_support::TempDir dir;
};

TEST_F(DailyRewardsTest, OneClaimPerCalendarDayClimbingOnConsecutiveDays) {
  struct Visit {
    LocalDateTime when;
    bool ready;
    int coinsAfterClaim;  // total; unchanged when nothing is ready
  };
  // The rows build on each other and must stay in this order. Day 1 pays 100, day 2 pays 150 (250
  // in total) and day 3 pays 200 (450). The missed day drops back to 100, giving 550. The last row
  // goes back to 4 May after a claim on 5 May and pays nothing.
  const Visit visits[] = {
      {{2026, 5, 1, 23, 0, 0}, true, 100},    // day 1
      {{2026, 5, 1, 23, 59, 59}, false, 100}, // same date
      {{2026, 5, 2, 0, 0, 5}, true, 250},     // the next calendar day, an hour later: day 2
      {{2026, 5, 3, 12, 0, 0}, true, 450},    // day 3
      {{2026, 5, 5, 12, 0, 0}, true, 550},    // a day missed: day 1 again
      {{2026, 5, 4, 12, 0, 0}, false, 550},   // the clock set back offers nothing
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.when.ToText());
    At(v.when);
    gameplay_test::GameplayHost game(platform::EngineConfig{dir.path(), ""});
    game::DailyRewards* d = Open(game);
    EXPECT_EQ(d->readyToClaim, v.ready);
    // The canvas opens even when nothing is ready; Claim then closes it without changing the
    // total.
    d->ShowCanvas();
    EXPECT_TRUE(canvas->activeSelf());
    d->Claim();
    d->Claim();  // a second press pays nothing more
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_FALSE(d->readyToClaim);
    EXPECT_EQ(game::PrefManager::LoadInt(game::pref_keys::kTotalCoins, 0), v.coinsAfterClaim);
    // The store writes itself at the end of a frame, so without this step the next visit would not
    // see the claim.
    game.Step();
  }
}

TEST(LogoIntro, PlaysOnTheFirstMenuEntryOfTheRunOnly) {
  gameplay_test::GameplayHost game;
  // GameStart is static and activating an intro clears it, so it is set here to keep the test
  // independent of what ran earlier in the process.
  game::LogoIntro::GameStart = true;
  auto makeIntro = [&] {
    platform::SceneObject* parent = game.scenes().CreateObject("Intro");
    platform::SceneObject* music = game.scenes().CreateObject("Music");
    music->SetActive(false);
    auto* logo = game.scenes().CreateObject("Logo")->AddComponent<platform::Image>();
    platform::SceneObject* holder = game.scenes().CreateObject("LogoIntro");
    holder->SetActive(false);
    auto* intro = holder->AddComponent<game::LogoIntro>();
    intro->Logo = logo;
    intro->ParentObject = parent;
    intro->BGMainMenuSound = music;
    holder->SetActive(true);
    return std::make_tuple(parent, music, logo);
  };
  auto [parent, music, logo] = makeIntro();
  EXPECT_FALSE(game::LogoIntro::GameStart);
  EXPECT_EQ(logo->color.a, 0.0f);
  // One second of waiting and three of fading make 4 s; the extra 0.1 s steps past the end of the
  // fade.
  game.StepSeconds(4.1f);
  EXPECT_NEAR(logo->color.a, 1.0f, 0.02f);  // faded in over 3 s after the first second
  EXPECT_TRUE(parent->activeSelf());
  // At 11.1 s in total the logo has faded out again, the intro's parent is off and the menu music
  // has been switched on.
  game.StepSeconds(7.0f);
  EXPECT_NEAR(logo->color.a, 0.0f, 0.02f);
  EXPECT_FALSE(parent->activeSelf());
  EXPECT_TRUE(music->activeSelf());

  auto [parent2, music2, logo2] = makeIntro();  // the next menu entry: no intro at all
  EXPECT_FALSE(parent2->activeSelf());
  EXPECT_TRUE(music2->activeSelf());
  // The second logo still has its full alpha, whereas a started intro sets it to 0 at once, as
  // seen on the first.
  EXPECT_EQ(logo2->color.a, 1.0f);
}

TEST(audiodnot, TheSplashMusicCarriesIntoTheMenuAndStopsInAGameplayScene) {
  testing_support::TempDir content;
  const char* music = R"({"objects": [{"id": "music", "components": [{"type": "audiodnot"}]}]})";
  content.WriteFile("scenes/Splash.json", music);
  content.WriteFile("scenes/Menu.json", music);  // the menu has its own copy, which goes at once
  // The scene is empty, so nothing in it can stop the music: the surviving object has to remove
  // itself when this scene comes up.
  content.WriteFile("scenes/Jungle.json", R"({"objects": []})");
  gameplay_test::GameplayHost game(platform::EngineConfig{"", content.path()});
  game.scenes().SetSceneList({"Splash", "Menu", "Jungle"});
  ASSERT_TRUE(game.scenes().LoadSceneNow("Splash"));
  game.Step();
  game::audiodnot* first = game::audiodnot::instance.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(game.scenes().LoadScene("Menu"));
  // These frames let the load take effect and the menu's own copy disappear before the objects are
  // counted.
  game.Step(3);
  EXPECT_EQ(game::audiodnot::instance.Get(), first);
  EXPECT_EQ(game.scenes().FindObjectsOfType<game::audiodnot>().size(), 1u);
  ASSERT_TRUE(game.scenes().LoadScene("Jungle"));
  game.Step(3);
  EXPECT_EQ(game::audiodnot::instance.Get(), nullptr);
  EXPECT_TRUE(game.scenes().FindObjectsOfType<game::audiodnot>().empty());
}

class SplashFlowTest : public ::testing::Test {
 protected:
  SplashFlowTest() {
    // The date is fixed before a scene is loaded, because the reward compares it with the stored
    // day of the last claim.
    LocalClock::Set([] { return LocalDateTime{2026, 7, 1, 10, 0, 0}; });
    game.scenes().SetSceneList({"Splash", "Demo", "Jungle"});
    // An unanswered consent dialog holds game time at 0, and the intro would then never reach the
    // reward.
    game::PrefManager::SaveBool(game::pref_keys::kShownConsent, true);  // the dialog was answered before
  }
  ~SplashFlowTest() override { LocalClock::Set({}); }
  gameplay_test::GameplayHost game;
};

TEST_F(SplashFlowTest, TheRewardWaitingStopsTheIntroUntilClaimedAndItsEndHandsOverToTheFirstOpenLevel) {
  ASSERT_TRUE(game.scenes().LoadSceneNow("Splash")) << game.scenes().lastLoadError();
  auto* intro = game.scenes().Find("Intro")->GetComponent<platform::TimelinePlayer>();
  auto* reward = game.scenes().Find("DailyRewards")->GetComponent<game::DailyRewards>();
  ASSERT_TRUE(reward->readyToClaim);
  game.StepSeconds(2.0f);
  EXPECT_TRUE(intro->isPaused());  // it stopped itself to offer the reward
  EXPECT_TRUE(game.scenes().Find("DailyRewardCanvas")->activeSelf());
  reward->Claim();
  // The canvas counts as closed if it is not found or if it is switched off; the test for null
  // comes first so that a missing object is not dereferenced.
  EXPECT_FALSE(game.scenes().Find("DailyRewardCanvas") && game.scenes().Find("DailyRewardCanvas")->activeSelf());
  EXPECT_TRUE(intro->isPlaying());
  // The store began without coins, so the total equals the first entry of the rewards, the pay for
  // day 1.
  EXPECT_EQ(game::PrefManager::LoadInt(game::pref_keys::kTotalCoins, 0), reward->rewards.front());

  game.StepSeconds(11.0f);  // the rest of the intro
  EXPECT_EQ(game.scenes().activeScene().name(), "Jungle");
  EXPECT_EQ(game::PrefManager::LoadInt(game::pref_keys::kCurrentMap, -1), 0);
  EXPECT_EQ(game::PrefManager::LoadInt(game::pref_keys::kCurrentMode, -1), game::kFirstMenuMode);
  EXPECT_EQ(game::PrefManager::LoadInt(game::pref_keys::kCurrentLevel, -1), 0);
}

TEST_F(SplashFlowTest, WithTheRewardClaimedTodayTheIntroPlaysStraightThrough) {
  // This is the day the fixture's clock gives, and it is stored before the load so that the reward
  // finds itself already claimed when it wakes.
  game.engine().prefs().SetString(game::pref_keys::kDailyRewardLastClaim, "2026-07-01");
  ASSERT_TRUE(game.scenes().LoadSceneNow("Splash")) << game.scenes().lastLoadError();
  auto* intro = game.scenes().Find("Intro")->GetComponent<platform::TimelinePlayer>();
  // The same two seconds after which the intro stands paused when a reward is waiting.
  game.StepSeconds(2.0f);
  EXPECT_TRUE(intro->isPlaying());
  EXPECT_FALSE(game.scenes().Find("DailyRewardCanvas") && game.scenes().Find("DailyRewardCanvas")->activeSelf());
}

}  // namespace
