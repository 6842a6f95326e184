// The bot's look control against a model of a look pad it knows nothing about: whatever a pixel of drag
// turns the view by (even backwards), and with the view following the drag a third of the way per frame,
// it learns the turn per pixel, brings the crosshair onto a walking target and keeps it there.
#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/look_control.h"
#include "platform/core/mathf.h"

namespace {

using app::bot::LookControl;
using platform::Vec2;

// The game's look as the bot meets it: the drag moves a target angle, the view covers a third of the
// way to it each frame.
struct LookModel {
  Vec2 gain;         // degrees per pixel
  Vec2 target, view;
  void Frame(Vec2 pixels) {
    target += Vec2{pixels.x * gain.x, pixels.y * gain.y};
    view += (target - view) / 3.0f;
  }
};

struct Outcome {
  float worstErrorLastSecond = 0.0f;
  Vec2 learned;
};

Outcome Play(Vec2 trueGain, Vec2 aimStart, Vec2 aimSpeed, int frames) {
  LookControl look;
  LookModel game{trueGain, {}, {}};
  Vec2 aim = aimStart, lastView = game.view, lastAim = aim;
  Vec2 move;
  Outcome run;
  for (int f = 0; f < frames; ++f) {
    game.Frame(move);
    aim += aimSpeed;
    LookControl::Reading r;
    r.view = game.view;
    r.error = {platform::DeltaAngle(game.view.x, aim.x), aim.y - game.view.y};
    r.viewRate = game.view - lastView;
    r.targetRate = aim - lastAim;
    lastView = game.view;
    lastAim = aim;
    move = look.Step(r);
    look.Moved(move);
    if (f >= frames - 60) run.worstErrorLastSecond = std::max(run.worstErrorLastSecond, std::max(std::fabs(r.error.x), std::fabs(r.error.y)));
  }
  run.learned = look.gain(false);
  return run;
}

TEST(LookControl, LearnsTheTurnPerPixelAndHoldsTheCrosshairOnAWalkingTarget) {
  struct Case {
    const char* what;
    Vec2 gain;
  };
  const Case cases[] = {
      {"as the rig is set up", {0.15f, 0.15f}},
      {"a slow pad", {0.04f, 0.05f}},
      {"a fast pad", {0.6f, 0.5f}},
      {"an inverted vertical axis", {0.15f, -0.15f}},
  };
  for (const Case& c : cases) {
    // 35 degrees to the right and a little down, walking to the right at 4 degrees a second.
    const Outcome run = Play(c.gain, {35.0f, -6.0f}, {4.0f / 60.0f, 0.0f}, 6 * 60);
    EXPECT_LT(run.worstErrorLastSecond, 0.1f) << c.what;  // a deer's head at 30 units is 0.9 degrees across
    EXPECT_NEAR(run.learned.x, c.gain.x, 0.2f * std::fabs(c.gain.x)) << c.what;
  }
}

TEST(LookControl, TurnsHalfWayRoundAtAFingersPace) {
  // Far more than one stroke away: every frame's move is one a finger makes, yet the view gets there.
  LookControl look;
  LookModel game{{0.15f, 0.15f}, {}, {}};
  Vec2 move, lastView;
  LookControl::Reading r;
  for (int f = 0; f < 10 * 60; ++f) {
    game.Frame(move);
    r.view = game.view;
    r.error = {platform::DeltaAngle(game.view.x, 170.0f), 0.0f - game.view.y};
    r.viewRate = game.view - lastView;
    lastView = game.view;
    move = look.Step(r);
    look.Moved(move);
    ASSERT_LE(move.Length(), LookControl::kMaxMovePerFrame + 1e-3f) << "frame " << f;
  }
  EXPECT_LT(std::fabs(r.error.x), 0.1f);
  EXPECT_EQ(look.mode(), LookControl::Mode::Track);
}

}  // namespace
