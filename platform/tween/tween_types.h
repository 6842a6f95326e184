#pragma once
// The small value types of the tweening module: which clock a tween runs on, how it loops, how a
// rotation tween turns, and the handle (slot index + generation) by which callers name a tween.
// A handle never owns anything and goes stale once its tween is finished or killed.
#include <cstdint>

namespace platform {

// Which time a tween follows.
enum class UpdateClock {
  Scaled,      // the frame's scaled seconds (stops while the time scale is 0)
  Unscaled,    // the frame's real seconds (runs on paused screens)
  PhysicsStep  // advanced once per physics step by the step length (scaled)
};

enum class LoopType {
  Restart,  // every loop starts again from the start value
  Yoyo      // every other loop plays backwards
};

// How a rotation tween with an Euler target (degrees) turns.
enum class RotateMode {
  Fast,           // the shortest way to the target orientation (never beyond 180 degrees)
  FastBeyond360,  // each Euler angle is interpolated as given, so 0 -> 720 spins twice
  WorldAxisAdd,   // the Euler angles are added about the world axes
  LocalAxisAdd    // the Euler angles are added about the object's own axes
};

struct TweenHandle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  constexpr bool operator==(const TweenHandle&) const = default;
  [[nodiscard]] constexpr bool IsNull() const noexcept { return index == 0; }
};

}  // namespace platform
