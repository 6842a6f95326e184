#pragma once
// LookControl: how the bot's look finger moves to bring the crosshair onto an aim point, as a player's
// hand learns it. Far from the point it swipes: a stroke sized by what it believes a pixel of drag turns
// the view, then it waits for the view to come to rest and, from how far the view really turned, learns
// that belief again (one belief for the open view, one with the scope up, each axis on its own; the sign
// is learned too). Near the point it tracks: each frame a small move that closes part of the remaining
// error, damped by how fast the view is still turning, plus the target's own angular speed, so that a
// walking animal is followed rather than chased.
// Angles are degrees (yaw positive to the right, pitch positive up); rates are degrees per frame; moves are
// pixels of finger travel (x right, y up).
// Relies on: nothing but the numbers it is given. Never: reads the game or the clock.
#include "platform/core/vec.h"

namespace app::bot {

class LookControl {
 public:
  enum class Mode { Swipe, Settle, Track };

  struct Reading {
    platform::Vec2 view;        // the view's yaw and pitch now
    platform::Vec2 error;       // aim point minus view (yaw wrapped to -180..180)
    platform::Vec2 viewRate;    // the view's turn during the last frame
    platform::Vec2 targetRate;  // the aim point's angular motion during the last frame
    float fieldOfView = 60.0f;  // vertical, degrees: sets what "near" means
    bool zoomed = false;        // the scope is up (the view turns slower per pixel)
  };

  static constexpr float kMaxMovePerFrame = 40.0f;   // pixels: a quick but human finger
  static constexpr float kMaxSwipe = 420.0f;         // pixels in one stroke
  static constexpr float kTrackShareOfFov = 0.06f;   // within this share of the view: track
  static constexpr float kRestRate = 0.02f;          // degrees per frame: the view has come to rest
  static constexpr int kMaxSettleFrames = 45;

  // The finger's move for this frame.
  [[nodiscard]] platform::Vec2 Step(const Reading& r);
  // What the finger really moved after Step (nothing when it had to lift and grip again: the stroke
  // goes on from the next frame).
  void Moved(platform::Vec2 pixels);
  // Starts over (a new target, or the view was taken away): keeps what it has learned.
  void Reset();

  [[nodiscard]] Mode mode() const noexcept { return mode_; }
  // Degrees of view turn per pixel of drag, per axis, as learned so far.
  [[nodiscard]] platform::Vec2 gain(bool zoomed) const noexcept { return zoomed ? zoomedGain_ : openGain_; }

 private:
  platform::Vec2& Gain(bool zoomed) noexcept { return zoomed ? zoomedGain_ : openGain_; }
  void Learn(const Reading& r);

  Mode mode_ = Mode::Swipe;
  // Beliefs to start from: a look pad turns the view a little per pixel, the scope about a third of that.
  platform::Vec2 openGain_{0.1f, 0.1f};
  platform::Vec2 zoomedGain_{0.035f, 0.035f};
  // The stroke under way.
  platform::Vec2 strokeLeft_;        // pixels still to move
  platform::Vec2 strokeMoved_;       // pixels moved so far
  platform::Vec2 strokeStartView_;   // the view when it began
  bool strokeZoomed_ = false;
  int settleFrames_ = 0;
  int restFrames_ = 0;
  platform::Vec2 carry_;             // fractions of a pixel not moved yet
  platform::Vec2 lastMove_;
};

}  // namespace app::bot
