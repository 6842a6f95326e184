#pragma once
// The frame clock: read once at the start of each frame and then the same for everyone in it.
// Scaled time follows the time scale (0 = frozen); real ("unscaled") time does not. During a physics step
// deltaTime() answers the physics step length, as game code written for per-step work expects.
#include <cstdint>

namespace platform {

class Clock {
 public:
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;  // a long stall counts as this much
  static constexpr float kMinFixedDeltaTime = 0.0001f;    // the physics step never gets shorter

  // Starts a frame that took `realElapsedSeconds` of real time (capped at kMaxFrameSeconds).
  void BeginFrame(float realElapsedSeconds) noexcept;

  [[nodiscard]] float deltaTime() const noexcept { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }  // scaled s
  [[nodiscard]] float unscaledDeltaTime() const noexcept { return unscaledDeltaTime_; }  // real s
  [[nodiscard]] double time() const noexcept { return inFixedStep_ ? fixedTime_ : time_; }  // scaled s since start
  [[nodiscard]] double unscaledTime() const noexcept { return unscaledTime_; }  // real s since start
  [[nodiscard]] double realtimeSinceStartup() const noexcept { return unscaledTime_; }
  [[nodiscard]] uint64_t frameCount() const noexcept { return frameCount_; }

  [[nodiscard]] float timeScale() const noexcept { return timeScale_; }
  // Negative or not-a-number scales stop time rather than poisoning every clock.
  void SetTimeScale(float scale) noexcept { timeScale_ = scale > 0.0f ? scale : 0.0f; }

  // Physics step length in scaled seconds, never below kMinFixedDeltaTime.
  [[nodiscard]] float fixedDeltaTime() const noexcept { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds) noexcept {
    fixedDeltaTime_ = seconds >= kMinFixedDeltaTime ? seconds : kMinFixedDeltaTime;
  }
  [[nodiscard]] double fixedTime() const noexcept { return fixedTime_; }
  [[nodiscard]] bool inFixedStep() const noexcept { return inFixedStep_; }

  // Used by the frame loop around each physics step.
  void BeginFixedStep() noexcept { inFixedStep_ = true; fixedTime_ += fixedDeltaTime_; }
  void EndFixedStep() noexcept { inFixedStep_ = false; }

 private:
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  uint64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  bool inFixedStep_ = false;
};

}  // namespace platform
