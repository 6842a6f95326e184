#include "platform/time/clock.h"

namespace platform {

void Clock::BeginFrame(float realElapsedSeconds) noexcept {
  float real = realElapsedSeconds < 0.0f ? 0.0f : realElapsedSeconds;
  if (real > kMaxFrameSeconds) real = kMaxFrameSeconds;
  unscaledDeltaTime_ = real;
  deltaTime_ = real * timeScale_;
  unscaledTime_ += real;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace platform
