#include "app/bot/look_control.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace app::bot {
namespace {

using platform::Vec2;

constexpr float kTrackPull = 0.3f;     // share of the remaining error closed per frame while tracking
constexpr float kTrackDamping = 0.6f;  // how much of the view's own turn (relative to the target) holds back
constexpr float kMinLearnPixels = 20.0f;
constexpr float kMinGain = 0.002f, kMaxGain = 2.0f;  // degrees per pixel a look pad can sensibly have

Vec2 ClampLength(Vec2 v, float max) {
  const float l = v.Length();
  return l > max && l > 0.0f ? v * (max / l) : v;
}

float Largest(Vec2 v) { return std::max(std::fabs(v.x), std::fabs(v.y)); }

}  // namespace

void LookControl::Reset() {
  mode_ = Mode::Swipe;
  strokeLeft_ = {};
  strokeMoved_ = {};
  settleFrames_ = restFrames_ = 0;
  lastMove_ = {};
}

Vec2 LookControl::Step(const Reading& r) {
  const float near = kTrackShareOfFov * r.fieldOfView;
  const float off = Largest(r.error);
  lastMove_ = {};

  // A stroke or a rest measured with the scope changing in between teaches nothing; start again.
  if (mode_ != Mode::Track && (strokeLeft_.SqrLength() > 0.0f || mode_ == Mode::Settle) && r.zoomed != strokeZoomed_) Reset();

  if (mode_ == Mode::Settle) {
    ++settleFrames_;
    restFrames_ = Largest(r.viewRate) < kRestRate ? restFrames_ + 1 : 0;
    if (restFrames_ < 2 && settleFrames_ < kMaxSettleFrames) return {};
    Learn(r);
    Reset();
  }

  if (mode_ == Mode::Track && off > 2.5f * near) Reset();

  if (mode_ == Mode::Swipe && strokeLeft_.SqrLength() == 0.0f) {
    if (off <= near) {
      mode_ = Mode::Track;
    } else {
      const Vec2 g = Gain(r.zoomed);
      strokeLeft_ = ClampLength({r.error.x / g.x, r.error.y / g.y}, kMaxSwipe);
      strokeMoved_ = {};
      strokeStartView_ = r.view;
      strokeZoomed_ = r.zoomed;
    }
  }

  if (mode_ == Mode::Swipe) {
    lastMove_ = ClampLength(strokeLeft_, kMaxMovePerFrame);
    return lastMove_;
  }

  // Tracking: pull toward the point, hold back by the view's own turn relative to the target, and add
  // the target's motion so that a steady walker needs no error to be followed.
  const Vec2 g = Gain(r.zoomed);
  const Vec2 relative = r.viewRate - r.targetRate;
  const Vec2 degrees = r.error * kTrackPull - relative * kTrackDamping + r.targetRate;
  lastMove_ = ClampLength({degrees.x / g.x, degrees.y / g.y}, kMaxMovePerFrame);
  return lastMove_;
}

void LookControl::Moved(Vec2 pixels) {
  if (mode_ != Mode::Swipe) return;
  strokeMoved_ += pixels;
  strokeLeft_ -= pixels;
  // Done when what is left is less than a pixel. A frame in which the finger could not move (it lifted
  // to grip again) leaves the rest of the stroke for the next frames.
  if (Largest(strokeLeft_) < 1.0f) {
    strokeLeft_ = {};
    mode_ = Mode::Settle;
    settleFrames_ = restFrames_ = 0;
  }
}

void LookControl::Learn(const Reading& r) {
  const Vec2 turned{platform::DeltaAngle(strokeStartView_.x, r.view.x), r.view.y - strokeStartView_.y};
  Vec2& g = Gain(strokeZoomed_);
  const float moved[2] = {strokeMoved_.x, strokeMoved_.y};
  const float seen[2] = {turned.x, turned.y};
  float* gains[2] = {&g.x, &g.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(moved[axis]) < kMinLearnPixels) continue;
    const float measured = seen[axis] / moved[axis];
    if (!std::isfinite(measured) || std::fabs(measured) < kMinGain || std::fabs(measured) > kMaxGain) continue;
    // Agreeing evidence counts by the length of the stroke; a reversed sign is believed only when the
    // view clearly turned.
    if ((measured > 0.0f) == (*gains[axis] > 0.0f)) {
      const float weight = platform::Clamp(std::fabs(moved[axis]) / 200.0f, 0.3f, 1.0f);
      *gains[axis] += weight * (measured - *gains[axis]);
    } else if (std::fabs(seen[axis]) > 1.0f) {
      *gains[axis] = measured;
    }
  }
}

}  // namespace app::bot
