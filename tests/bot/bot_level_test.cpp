// The bot on the real first map, in-process, judged by the game's own rules: it taps through the start
// panels, turns the view with the look pad, and wins the first Free Roam level (two deer) with one head
// shot per shot; it shoots a level's hinted set piece before the animals; it raises the scope and sets
// the zoom for far targets and fires by touch; and it keeps its hands off while another camera shows the
// world. It never presses a button that something covers (a phone's player could not either).
// The test reads the game's state where the bot may not (which zone killed each animal, the buttons'
// click counts, the view's field of view at each shot) to check what the bot did.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/autoplay.h"
#include "game/bulletcam/shot_binding.h"
#include "platform/scene/bot_hint.h"
#include "game/core/game_manager.h"
#include "game/targets/enemy_death.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "tests/support/test_host.h"

namespace {

using app::bot::Bot;
using app::bot::LevelReport;
using app::bot::LevelSession;
using platform::SceneObject;

class BotOnJungle : public testing::Test {
 protected:
  // Jungle, Free Roam, level 1: two deer grazing in the clearing, 40 to 50 units out.
  void StartLevel(double timeLimit = 120.0) {
    app::bot::AutoplayConfig config;
    config.dataDir = dir_.path();
    config.timeLimitSeconds = timeLimit;
    session_ = std::make_unique<LevelSession>(config, app::bot::LevelId{0, 2, 0});
    ASSERT_TRUE(session_->Start(error_)) << error_;
  }
  platform::SceneManager& scenes() { return session_->engine().scenes(); }
  Bot& bot() { return session_->bot(); }
  // An object of the HUD, shown or not.
  SceneObject* Hud(const std::string& name) { return &scenes().Find("HUD")->transform().FindDeep(name)->gameObject(); }
  platform::Button* HudButton(const std::string& name) { return Hud(name)->GetComponent<platform::Button>(); }
  platform::Camera* View() { return scenes().FindWithTag("Player")->GetComponentInChildren<platform::Camera>(); }

  // Steps until the level is over, `until` holds, or `frames` have run; `each` runs after every frame.
  template <class Until, class Each>
  void Play(int frames, Until until, Each each) {
    for (int f = 0; f < frames && !session_->over() && !until(); ++f) {
      ASSERT_TRUE(session_->Step(error_)) << error_;
      each();
    }
  }
  // To the end: for a won level, through its result panels until the next level has started (which
  // replaces the level's scene).
  void PlayToTheEnd() {
    Play(1 << 30, [] { return false; }, [] {});
  }
  // Until the level's result is in, while its scene is still the one loaded.
  template <class Each>
  void PlayTheLevel(Each each) {
    Play(1 << 30, [&] { return session_->watch().result() != app::bot::LevelWatch::Result::None; }, each);
  }

  // The zones that killed this level's animals, as the game recorded them.
  std::vector<std::string> KillingZones() {
    std::vector<std::string> out;
    for (game::EnemyDeath* zone : scenes().FindObjectsOfType<game::EnemyDeath>(true))
      if (zone->isdead) out.push_back(zone->name());
    return out;
  }

  testing_support::TempDir dir_;
  std::unique_ptr<LevelSession> session_;
  std::string error_;
};

TEST_F(BotOnJungle, TapsThroughTheStartPanelsAndWinsWithAHeadShotForEveryShot) {
  StartLevel();
  // The level's own record, read once its result is in (the bot then goes on to the next level).
  PlayTheLevel([] {});
  ASSERT_NE(game::GameManager::instance.Get(), nullptr);
  const int target = game::GameManager::instance->EnemiesLeft;
  const std::vector<std::string> zones = KillingZones();
  PlayToTheEnd();
  const LevelReport r = session_->Report();
  ASSERT_EQ(r.outcome, LevelReport::Outcome::Won) << app::bot::FormatLevelLine(r);

  const std::vector<std::string>& taps = bot().menuTaps();
  ASSERT_GE(taps.size(), 2u);
  EXPECT_EQ(taps.front(), "BEGIN HUNT");
  EXPECT_NE(std::find(taps.begin(), taps.end(), "GO"), taps.end());
  // Every shot a kill, every kill by the head; the HUD told the bot the same as the game recorded.
  EXPECT_EQ(r.kills, target);
  EXPECT_EQ(r.shots, target);
  EXPECT_EQ(r.headShots, target);
  EXPECT_EQ(zones, std::vector<std::string>(static_cast<size_t>(target), "Headcollider"));
}

TEST_F(BotOnJungle, ClaimsTheFirstWinRewardAndGoesOnToTheNextLevel) {
  StartLevel();
  PlayToTheEnd();
  const LevelReport r = session_->Report();
  ASSERT_EQ(r.outcome, LevelReport::Outcome::Won) << app::bot::FormatLevelLine(r);
  EXPECT_TRUE(r.nextLevelStarted);
  const std::vector<std::string>& taps = bot().menuTaps();
  const auto claim = std::find(taps.begin(), taps.end(), "CLAIM");
  ASSERT_NE(claim, taps.end());
  EXPECT_NE(std::find(claim, taps.end(), "NEXT LEVEL"), taps.end());
  // The first win of the mode's first level: a new skin of rifle 1, and the level's 200 coins.
  EXPECT_EQ(r.coinsCredited, 200);
  EXPECT_EQ(session_->engine().prefs().GetInt("gun1skin2", 0), 1);
  // The next level of Free Roam is the one now set up.
  EXPECT_EQ(session_->engine().prefs().GetInt("CurrentLevel", -1), 1);
  EXPECT_EQ(session_->engine().prefs().GetInt("UnlockedLevelMap0Mode2", -1), 2);
}

TEST_F(BotOnJungle, ShootsTheLevelsHintedSetPieceBeforeTheAnimals) {
  StartLevel();
  // A rope knot up to the left that goes when it is shot; the level's hint names it.
  SceneObject* knot = scenes().CreateObject("knot");
  knot->transform().SetPosition({-12.0f, 6.0f, 10.0f});
  knot->AddComponent<platform::SphereCollider>()->radius = 0.3f;
  auto* binding = knot->AddComponent<game::ShotBinding>();
  platform::BoundCall drop;
  drop.target = knot;
  drop.component = "SceneObject";
  drop.operation = "SetActive";
  drop.argument.value = platform::Value(false);
  binding->onShot.push_back(drop);
  scenes().CreateObject("botHint")->AddComponent<platform::BotHint>()->target = knot;

  // Once it has dropped, the knot goes from the scene altogether: the hint is done, and the bot must not
  // take the hint's own object for its target then.
  platform::Ref<SceneObject> knotRef(knot);
  int64_t knotGone = -1, firstKill = -1;
  PlayTheLevel([&] {
    if (knotGone < 0 && !knotRef->activeSelf()) {
      knotGone = session_->frames();
      scenes().Destroy(knotRef.Get());
    }
    if (firstKill < 0 && session_->watch().kills() > 0) firstKill = session_->frames();
  });
  PlayToTheEnd();
  const LevelReport r = session_->Report();
  ASSERT_EQ(r.outcome, LevelReport::Outcome::Won) << app::bot::FormatLevelLine(r);
  ASSERT_GT(knotGone, 0);
  EXPECT_LT(knotGone, firstKill);
  EXPECT_EQ(r.shots, r.kills + 1);
}

TEST_F(BotOnJungle, RaisesTheScopeForFarTargetsAndFiresByTouch) {
  StartLevel();
  platform::Button* fire = HudButton("fireButton");
  auto* zoom = Hud("ScopeZoomSlider")->GetComponent<platform::Slider>();
  std::vector<float> fovAtShot, zoomAtShot;
  int clicks = 0;
  PlayTheLevel([&] {
    for (; clicks < fire->clickCount(); ++clicks) {
      fovAtShot.push_back(View()->fieldOfView);
      zoomAtShot.push_back(zoom->normalizedValue());
    }
  });
  const int fireTaps = fire->clickCount();
  const int scopeTaps = HudButton("scopeButton")->clickCount();
  PlayToTheEnd();
  const LevelReport r = session_->Report();
  ASSERT_EQ(r.outcome, LevelReport::Outcome::Won) << app::bot::FormatLevelLine(r);
  EXPECT_EQ(fireTaps, r.shots);  // every shot a tap on FIRE
  EXPECT_GE(scopeTaps, 1);
  ASSERT_FALSE(fovAtShot.empty());
  for (size_t i = 0; i < fovAtShot.size(); ++i) {
    EXPECT_LT(fovAtShot[i], 30.5f) << "shot " << i;  // through the scope
    EXPECT_GT(zoomAtShot[i], 0.1f) << "shot " << i;  // zoomed in further for 40 units and more
  }
}

TEST_F(BotOnJungle, NeverPressesAButtonThatSomethingCovers) {
  StartLevel(40.0);
  // An invisible panel laid over the fire button, on top of everything in the in-game controls.
  SceneObject* cover = scenes().CreateObject("cover");
  cover->transform().SetParent(&Hud("InGameUI")->transform(), false);
  auto* rect = cover->AddComponent<platform::RectTransform>();
  rect->SetAnchor({1.0f, 0.0f});
  rect->anchoredPosition = {-150.0f, 150.0f};
  rect->sizeDelta = {240.0f, 240.0f};
  cover->AddComponent<platform::Image>()->color = platform::Color{0.0f, 0.0f, 0.0f, 0.0f};
  PlayToTheEnd();
  const LevelReport r = session_->Report();
  EXPECT_EQ(r.outcome, LevelReport::Outcome::Stuck) << app::bot::FormatLevelLine(r);
  EXPECT_EQ(r.shots, 0);
  EXPECT_EQ(HudButton("fireButton")->clickCount(), 0);
}

TEST_F(BotOnJungle, KeepsItsHandsOffWhileAnotherCameraShowsTheWorld) {
  StartLevel();
  // A cutscene's camera, waiting in the scene for its moment.
  SceneObject* cut = scenes().CreateObject("cutsceneCam");
  cut->transform().SetPosition({30.0f, 10.0f, 0.0f});
  cut->AddComponent<platform::Camera>()->depth = 3.0f;
  cut->SetActive(false);
  Play(30 * 60, [&] { return bot().state() == Bot::State::Aiming; }, [] {});
  ASSERT_EQ(bot().state(), Bot::State::Aiming);

  cut->SetActive(true);  // it takes the screen
  const int shots = bot().shots();
  Play(2, [] { return false; }, [] {});  // the look finger's release reaches the input
  for (int f = 0; f < 120; ++f) {
    Play(1, [] { return false; }, [] {});
    ASSERT_EQ(bot().state(), Bot::State::Waiting) << "frame " << f;
    ASSERT_EQ(session_->engine().input().touchCount(), 0) << "frame " << f;
  }
  EXPECT_EQ(bot().shots(), shots);

  cut->SetActive(false);
  PlayToTheEnd();
  EXPECT_EQ(session_->Report().outcome, LevelReport::Outcome::Won);
}

}  // namespace
