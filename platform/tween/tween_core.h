#pragma once
// The state every tween shares, leaf or sequence: timing (duration, delay, loops), easing, clock,
// target identity, callbacks and play state. A leaf tween adds what it animates by overriding Startup
// (read the start value once, when it first plays) and Apply (write the value at an eased progress).
// The TweenManager owns every TweenCore and steps it; callers only hold TweenHandles. Internal to the
// tweening module and to code that defines new kinds of tween.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/object.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_types.h"

namespace platform::detail {

class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  [[nodiscard]] bool IsSequence() const noexcept { return isSequence_; }
  // Reads start values (the target is known to be alive). Called once, when the tween first plays.
  virtual void Startup() {}
  // Writes the animated value at `progress` (the eased normalized time; may leave 0..1 for OutBack).
  virtual void Apply(float /*progress*/) {}

  // Both the target and the link are still there (or were never set).
  [[nodiscard]] bool TargetsAlive() const noexcept {
    return (target.IsNull() || Object::Resolve(target)) && (link.IsNull() || Object::Resolve(link));
  }
  // Seconds of one loop times the loop count (infinity for endless loops; 0 when a loop is empty).
  [[nodiscard]] double FullDuration() const noexcept {
    if (loops < 0) return duration > 0.0f ? std::numeric_limits<double>::infinity() : 0.0;
    return static_cast<double>(duration) * loops;
  }

  // --- settings ---
  float duration = 0.0f;  // seconds of one loop (of the tween's clock)
  float delay = 0.0f;     // seconds before the first loop starts (once, not per loop)
  int loops = 1;          // >= 1, or -1 for endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  UpdateClock clock = UpdateClock::Scaled;
  bool autoKill = true;   // removed once complete
  bool relative = false;  // the end value is start + the given value (leaf tweens that support it)
  bool snapping = false;  // values are rounded to whole numbers (leaf tweens that support it)
  ObjectId target;        // what the tween animates: killed by target, stops quietly once it is gone
  ObjectId link;          // a second object whose removal also stops the tween quietly

  // --- state (the manager's); kept next to the settings so that a step reads few cache lines ---
  bool started = false;
  bool paused = false;
  bool backwards = false;
  bool complete = false;
  bool killed = false;
  bool completedInParent = false;  // reached its end in the current loop of its sequence
  float delayElapsed = 0.0f;
  double position = 0.0;        // seconds played after the delay, 0..FullDuration
  long loop = 0;                // the loop `position` is in
  TweenCore* parent = nullptr;  // the sequence this tween belongs to, if any
  uint64_t bornPass = 0;        // update pass during which it was created (not stepped in that pass)
  TweenHandle self;

  std::function<void()> onUpdate;        // after every step that moved the tween
  std::function<void()> onStart;         // once, when the delay is over and the start value is read
  std::function<void()> onStepComplete;  // at the end of each loop
  std::function<void()> onComplete;      // once, when the last loop ends
  std::function<void()> onRewind;        // when playing backwards reaches the start

 protected:
  bool isSequence_ = false;
};

// A timeline of child tweens and callbacks. Children are ordinary slots of the manager that the
// sequence alone steps; the sequence owns them (they go when it goes).
class SequenceCore final : public TweenCore {
 public:
  SequenceCore() {
    ease = Ease::Linear;
    isSequence_ = true;
  }

  struct Entry {
    double at = 0.0;    // seconds from the sequence's start (a child's own delay is folded in here)
    double span = 0.0;  // a child's duration times its loops
    TweenHandle child;  // null for a callback entry
    std::function<void()> callback;
  };
  std::vector<Entry> entries;
  double lastInsertAt = 0.0;  // where Join puts the next tween
  double timeline = -1.0;     // the children's time reached so far in this loop (-1: before the start)
};

}  // namespace platform::detail
