#include "platform/time/clock.h"

namespace platform {

void Clock::BeginFrame(float realElapsedSeconds) noexcept {
  // A clock that went backwards (or gave no number at all) counts as no time.
  float real = realElapsedSeconds >= 0.0f ? realElapsedSeconds : 0.0f;
  if (real > kMaxFrameSeconds) real = kMaxFrameSeconds;
  unscaledDeltaTime_ = real;
  deltaTime_ = real * timeScale_;
  unscaledTime_ += real;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace platform
