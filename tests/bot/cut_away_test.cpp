// Every level of the content played by the bot in-process, frame by frame, through its start panels, its
// cut-aways (the set pieces' cameras, ride intros, the replayed last shot) and its result panels to the
// next level: at every frame the screen is one a player can read. Either the player's view with the
// in-game controls, a cut-away camera showing the world, or a panel with a button to press; never, for
// more than a moment, a view with nothing to press (the bare ground with no HUD after a win). A camera
// other than the player's never draws the layers of the rifle's own view camera (the rifle would hang in
// mid-air where the player's head is). The bot, as a player, taps NEXT LEVEL only once the level-complete
// card has revealed all its lines. And the pause panel's two ways out (resume, restart) give back the
// player's view with its controls. While any other camera has the screen (the overview's fly-in to the
// vantage point, a ride's intro, the replayed shot) there is no FIRE to press, and no camera but the
// player's own draws the player's body from up close (the replay starts just behind the muzzle).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/bot/autoplay.h"
#include "app/bot/bot_eyes.h"
#include "platform/core/mathf.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/selectable.h"
#include "platform/render/camera.h"
#include "app/bot/bot.h"
#include "game/weapon/fps_controller.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "tests/support/test_host.h"

namespace {

using app::bot::LevelId;
using app::bot::LevelSession;

enum class Screen { Playing, CutAway, Panel, Bare };

// Nearer than this, the player's body fills a good part of a cut-away camera's picture.
constexpr float kBodyCloseMetres = 3.0f;

// The point is that near the camera and inside its picture (a cone a little wider than the vertical field
// of view, for a wide screen's sides).
bool InSightUpClose(const app::bot::SeenView& view, const platform::Vec3& point) {
  const platform::Vec3 to = point - view.position;
  const float distance = to.Length();
  if (distance >= kBodyCloseMetres) return false;
  if (distance < 1e-4f) return true;
  const float halfAngle = std::min(0.5f * view.fieldOfView * 1.4f, 89.0f) * platform::kDeg2Rad;
  return platform::Vec3::Dot(to / distance, view.forward) > std::cos(halfAngle);
}
const char* Name(Screen s) {
  switch (s) {
    case Screen::Playing: return "playing";
    case Screen::CutAway: return "cut-away";
    case Screen::Panel: return "panel";
    case Screen::Bare: return "bare";
  }
  return "?";
}

struct Stretch {
  Screen screen;
  std::string what;  // the camera's object, or the buttons shown
  int frames = 0;
};

// What the interface draws over the world this frame: anything at all, the scope's mask, the victory banner.
struct Drawn {
  bool anything = false, scope = false, victory = false;
};
Drawn WhatIsDrawn(platform::Engine& engine) {
  Drawn d;
  engine.ui().ForEachDrawable([&](const platform::UiDrawable& item) {
    if (item.color.a <= 0.01f) return;
    d.anything = true;
    if (item.image && (item.image->sprite == "scope_mask" || item.image->sprite == "scope_overlay")) d.scope = true;
    if (item.text && item.text->text.find("VICTORY") != std::string::npos) d.victory = true;
  });
  return d;
}

Screen Classify(const app::bot::BotEyes& eyes, const Drawn& drawn, std::string& what) {
  const app::bot::SeenView view = eyes.View();
  const std::vector<app::bot::SeenButton> buttons = eyes.Buttons();
  const bool fire = std::any_of(buttons.begin(), buttons.end(), [](const auto& b) { return b.label == "FIRE"; });
  what.clear();
  if (view.camera && view.playerView && fire) return Screen::Playing;
  if (view.camera && !view.playerView && !fire) {
    what = view.camera->gameObject().name();
    // A panel over a cut-away camera (a result panel on the replay's last picture) is a panel.
    if (buttons.empty()) return Screen::CutAway;
  }
  if (!buttons.empty()) {
    for (const auto& b : buttons) what += (what.empty() ? "" : " ") + ("[" + b.label + "]");
    return Screen::Panel;
  }
  what = view.camera ? view.camera->gameObject().name() : "no camera";
  // A banner or card with nothing to press yet (the victory banner before its panel) is still read.
  if (drawn.anything) {
    what += " (interface, no button)";
    return Screen::Panel;
  }
  return Screen::Bare;
}

// The levels whose cut-aways differ: every level of the first map (it has every kind: hunts, rides,
// missions, the boss), and of the other maps the first level of each mode and every ride level (their
// own scenes and ride scenes). The other levels repeat those paths with other animals; the bot's
// every-level run wins them all.
std::vector<LevelId> OneLevelOfEachKind(const std::vector<LevelId>& levels) {
  const std::string content = LONGSHOT_SOURCE_CONTENT_DIR;
  std::ifstream indexFile(content + "/maps/index.json");
  const nlohmann::json index = nlohmann::json::parse(indexFile);
  std::vector<nlohmann::json> maps;
  for (const auto& name : index.at("maps")) {
    std::ifstream mapFile(content + "/maps/" + name.get<std::string>() + ".json");
    maps.push_back(nlohmann::json::parse(mapFile));
  }
  std::vector<LevelId> picked;
  for (const LevelId& id : levels) {
    const nlohmann::json& level = maps.at(id.map).at("modes").at(id.mode).at("levelDescriptions").at(id.level);
    const bool ride = level.value("levelType", std::string("Normal")) != "Normal";
    if (id.map == 0 || id.level == 0 || ride) picked.push_back(id);
  }
  return picked;
}

TEST(CutAways, EveryKindOfLevelShowsAReadableScreenAtEveryFrameFromStartToTheNextLevel) {
  testing_support::TempDir dir;
  app::bot::AutoplayConfig config;
  config.dataDir = dir.path();
  config.contentDir = LONGSHOT_SOURCE_CONTENT_DIR;
  config.timeLimitSeconds = 240.0;
  std::vector<LevelId> levels;
  std::string error;
  ASSERT_TRUE(app::bot::ListLevels(config, levels, error)) << error;
  ASSERT_FALSE(levels.empty());
  for (const LevelId& id : OneLevelOfEachKind(levels)) {
    SCOPED_TRACE("level " + id.Text());
    LevelSession session(config, id);
    ASSERT_TRUE(session.Start(error)) << error;
    app::bot::BotEyes eyes(session.engine());
    std::vector<Stretch> stretches;
    bool scopeUnderVictory = false;
    // The layers only the rifle's own camera draws (the player's view camera that clears depth only).
    uint32_t rifleLayers = 0;
    for (const platform::Camera* c : session.engine().scenes().FindObjectsOfType<platform::Camera>(true))
      if (c->clearFlags == platform::Camera::Clear::DepthOnly && c->gameObject().name() == "GunView") rifleLayers |= c->cullingMask;
    std::set<std::string> rifleSeenBy, fireOverCutAway, bodySeenUpCloseBy;
    // The player's body models, which only the player's own camera may draw near them.
    std::vector<platform::Ref<platform::SceneObject>> bodies;  // handles: a scene change leaves them unset
    for (const game::FPSController* look : session.engine().scenes().FindObjectsOfType<game::FPSController>(true))
      for (const auto& body : look->Characters)
        if (body) bodies.push_back(body);
    size_t taps = 0;
    int nextTaps = 0, unreadCards = 0;
    for (int frame = 0; !session.over(); ++frame) {
      ASSERT_TRUE(session.Step(error)) << error;
      if (frame % app::bot::BotEyes::kLookAroundFrames == 0) eyes.LookAround();
      std::string what;
      const Drawn drawn = WhatIsDrawn(session.engine());
      const Screen screen = Classify(eyes, drawn, what);
      if (drawn.victory && drawn.scope) scopeUnderVictory = true;
      const std::vector<std::string>& menuTaps = session.bot().menuTaps();
      for (; taps < menuTaps.size(); ++taps) {
        if (menuTaps[taps] != "NEXT LEVEL") continue;
        ++nextTaps;
        // The card's lines: the objects named stat... inside it.
        int lines = 0, shown = 0;
        session.engine().scenes().ForEachObject([&](platform::SceneObject& o) {
          if (o.name().rfind("stat", 0) != 0 || !o.transform().parent()) return;
          for (platform::Transform* up = o.transform().parent(); up; up = up->parent())
            if (up->gameObject().name() == "completeCard") {
              ++lines;
              shown += o.activeInHierarchy() ? 1 : 0;
              break;
            }
        });
        if (lines == 0 || shown < lines) ++unreadCards;
      }
      if (const app::bot::SeenView view = eyes.View(); view.camera && !view.playerView && rifleLayers != 0 &&
                                                       (view.camera->cullingMask & rifleLayers) != 0)
        rifleSeenBy.insert(view.camera->gameObject().name());
      if (const app::bot::SeenView view = eyes.View(); view.camera && !view.playerView) {
        const std::string camera = view.camera->gameObject().name();
        for (const auto& b : eyes.Buttons())
          if (b.label == "FIRE") fireOverCutAway.insert(camera);
        for (const auto& handle : bodies)
          if (const platform::SceneObject* body = handle.Get(); body && body->activeInHierarchy() &&
              (view.camera->cullingMask & (1u << body->layer())) != 0 && InSightUpClose(view, body->transform().position()))
            bodySeenUpCloseBy.insert(camera);
      }
      if (stretches.empty() || stretches.back().screen != screen || stretches.back().what != what)
        stretches.push_back({screen, what, 0});
      ++stretches.back().frames;
    }
    std::string story;
    for (const Stretch& s : stretches)
      story += std::string("  ") + Name(s.screen) + " " + s.what + " " + std::to_string(s.frames) + "\n";
    EXPECT_EQ(session.Report().outcome, app::bot::LevelReport::Outcome::Won) << story;
    // Nothing to read for more than a moment: only the frames of a scene load.
    for (const Stretch& s : stretches)
      EXPECT_FALSE(s.screen == Screen::Bare && s.frames > 10) << s.frames << " bare frames (" << s.what << ")\n" << story;
    // Every cut-away camera that hands the level back gives back the player's view with its controls.
    for (size_t i = 0; i + 1 < stretches.size(); ++i) {
      if (stretches[i].screen == Screen::CutAway && stretches[i + 1].screen != Screen::Panel) {
        EXPECT_EQ(stretches[i + 1].screen, Screen::Playing) << stretches[i].what << " ended into " << Name(stretches[i + 1].screen)
                                                            << "\n" << story;
      }
    }
    // The win's result panel comes, with its way on.
    EXPECT_TRUE(std::any_of(stretches.begin(), stretches.end(),
                            [](const Stretch& s) { return s.what.find("[NEXT LEVEL]") != std::string::npos; }))
        << story;
    EXPECT_NE(rifleLayers, 0u) << "the rifle's own view camera";
    EXPECT_GT(nextTaps, 0);
    EXPECT_EQ(unreadCards, 0) << "NEXT LEVEL tapped before the level-complete card showed all its lines";
    for (const std::string& camera : rifleSeenBy) ADD_FAILURE() << camera << " draws the rifle in mid-air";
    for (const std::string& camera : fireOverCutAway) ADD_FAILURE() << "FIRE shows while " << camera << " has the screen";
    for (const std::string& camera : bodySeenUpCloseBy)
      ADD_FAILURE() << camera << " draws the player's body from up close\n" << story;
    EXPECT_FALSE(scopeUnderVictory) << "the scope stayed up under the victory banner\n" << story;
  }
}

}  // namespace

namespace {

// The pause panel's two ways out, as a player takes them: each gives back the player's view with the
// rifle's controls, the clock running; a restart goes through the level's start panel again.
TEST(CutAways, PauseThenResumeOrRestartGivesBackThePlayersViewAndControls) {
  struct Way {
    const char* button;
    bool startsAgain;
  };
  for (const Way& way : {Way{"RESUME", false}, Way{"RESTART", true}}) {
    SCOPED_TRACE(way.button);
    testing_support::TempDir dir;
    app::bot::AutoplayConfig config;
    config.dataDir = dir.path();
    config.contentDir = LONGSHOT_SOURCE_CONTENT_DIR;
    std::string error;
    LevelSession session(config, LevelId{0, 2, 0});
    ASSERT_TRUE(session.Start(error)) << error;
    platform::Engine& engine = session.engine();
    app::bot::BotEyes eyes(engine);
    auto step = [&](int frames) {
      for (int f = 0; f < frames; ++f) {
        ASSERT_TRUE(session.Step(error)) << error;
        if (session.frames() % app::bot::BotEyes::kLookAroundFrames == 0) eyes.LookAround();
      }
    };
    for (int f = 0; f < 1200 && session.bot().state() != app::bot::Bot::State::Aiming; ++f) step(1);
    ASSERT_EQ(session.bot().state(), app::bot::Bot::State::Aiming);

    // The back key pauses: the clock stops and the pause panel offers its ways out.
    engine.input().FeedKey(platform::Key::Escape, true);
    step(1);
    engine.input().FeedKey(platform::Key::Escape, false);
    step(1);
    eyes.LookAround();
    EXPECT_EQ(engine.clock().timeScale(), 0.0f);
    platform::Button* out = nullptr;
    for (const auto& b : eyes.Buttons())
      if (b.label == way.button) out = b.object->GetComponent<platform::Button>();
    ASSERT_NE(out, nullptr) << "the pause panel's " << way.button;
    ASSERT_TRUE(out->Click());

    bool startPanel = false, playing = false;
    for (int f = 0; f < 900 && !playing; ++f) {
      step(1);
      if (f % 5 == 0) eyes.LookAround();
      std::string what;
      const Screen screen = Classify(eyes, WhatIsDrawn(engine), what);
      if (what.find("[BEGIN HUNT]") != std::string::npos) startPanel = true;
      playing = screen == Screen::Playing && engine.clock().timeScale() == 1.0f;
    }
    EXPECT_TRUE(playing) << "the player's view with its controls, the clock running";
    EXPECT_EQ(startPanel, way.startsAgain);
  }
}

}  // namespace
