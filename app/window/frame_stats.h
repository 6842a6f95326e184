#pragma once
// Where the time of each window frame goes: the engine's frame (split into its physics steps and the
// rest of the game logic when the split is measured), reading the scene and the interface for drawing,
// and drawing (GL work up to the finished picture, and the buffer swap). Keeps every sample, so it can
// report averages and percentiles at the end of a run (the window leaves its first 30 frames out: they
// compile shaders and upload meshes). Pure bookkeeping: the loop does the timing.
#include <string>
#include <vector>

namespace app {

struct FrameSample {
  double logic = 0.0;    // seconds: the engine's frame without its physics steps
  double physics = 0.0;  // seconds: the physics steps of the engine's frame (0 when not split out)
  double collect = 0.0;  // seconds: reading the scene graph and the interface
  double draw = 0.0;     // seconds: GL work, finished
  double present = 0.0;  // seconds: the buffer swap
  double total = 0.0;    // seconds: the whole frame, wall clock
};

class FrameStats {
 public:
  void Add(const FrameSample& s) { samples_.push_back(s); }
  [[nodiscard]] size_t count() const noexcept { return samples_.size(); }
  [[nodiscard]] const std::vector<FrameSample>& samples() const noexcept { return samples_; }
  // Mean of one part over the samples, seconds (0 without samples).
  [[nodiscard]] double Mean(double FrameSample::*part) const;
  // The p-th percentile (0..100) of one part, seconds (nearest rank).
  [[nodiscard]] double Percentile(double FrameSample::*part, double p) const;
  // Frames per wall-clock second over all samples.
  [[nodiscard]] double FramesPerSecond() const;
  // One line: frames, frames per second, and the mean, median and 99th percentile milliseconds of each part.
  [[nodiscard]] std::string Summary() const;

 private:
  std::vector<FrameSample> samples_;
};

}  // namespace app
