// Frame-time bookkeeping.
#include "app/window/frame_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace app {

double FrameStats::Mean(double FrameSample::*part) const {
  if (samples_.empty()) return 0.0;
  double sum = 0.0;
  for (const FrameSample& s : samples_) sum += s.*part;
  return sum / static_cast<double>(samples_.size());
}

// Sorts a copy, so samples_ keeps its frame order. With 5 samples, p = 50 gives ceil(2.5) = 3,
// index 2, the middle value; with 10, p = 99 gives ceil(9.9) = 10, index 9, the largest.
double FrameStats::Percentile(double FrameSample::*part, double p) const {
  if (samples_.empty()) return 0.0;
  std::vector<double> values;
  values.reserve(samples_.size());
  for (const FrameSample& s : samples_) values.push_back(s.*part);
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
  // p = 0 gives rank 0, and subtracting 1 from an unsigned zero would wrap around, so it takes the
  // smallest value instead.
  const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

// Divides the count by the summed time instead of averaging per-frame rates, so slow frames weigh
// by their length: 0.01 s and 0.03 s give 2 / 0.04 = 50.
double FrameStats::FramesPerSecond() const {
  double wall = 0.0;
  for (const FrameSample& s : samples_) wall += s.total;
  return wall > 0.0 ? static_cast<double>(samples_.size()) / wall : 0.0;
}

std::string FrameStats::Summary() const {
  char line[640];
  // Each call sorts twice, once per percentile, so Summary costs twelve sorts of all samples.
  auto part = [&](double FrameSample::*m) {
    return std::array<double, 3>{Mean(m) * 1000.0, Percentile(m, 50) * 1000.0, Percentile(m, 99) * 1000.0};
  };
  const auto logic = part(&FrameSample::logic), physics = part(&FrameSample::physics),
             collect = part(&FrameSample::collect), draw = part(&FrameSample::draw),
             present = part(&FrameSample::present), total = part(&FrameSample::total);
  // The arguments must follow the order of the format's labels; text beyond the buffer is cut off.
  std::snprintf(line, sizeof line,
                "%zu frames, %.1f frames/s; ms per frame (mean / median / p99): logic %.2f / %.2f / %.2f, "
                "physics %.2f / %.2f / %.2f, read %.2f / %.2f / %.2f, draw %.2f / %.2f / %.2f, "
                "swap %.2f / %.2f / %.2f, total %.2f / %.2f / %.2f",
                samples_.size(), FramesPerSecond(), logic[0], logic[1], logic[2], physics[0], physics[1], physics[2],
                collect[0], collect[1], collect[2], draw[0], draw[1], draw[2], present[0], present[1], present[2],
                total[0], total[1], total[2]);
  return line;
}

}  // namespace app
