// Frame-time bookkeeping.
#include "app/window/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

double FrameStats::Mean(double FrameSample::*part) const {
  if (samples_.empty()) return 0.0;
  double sum = 0.0;
  for (const FrameSample& s : samples_) sum += s.*part;
  return sum / static_cast<double>(samples_.size());
}

double FrameStats::Percentile(double FrameSample::*part, double p) const {
  if (samples_.empty()) return 0.0;
  std::vector<double> values;
  values.reserve(samples_.size());
  for (const FrameSample& s : samples_) values.push_back(s.*part);
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
  const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

double FrameStats::FramesPerSecond() const {
  double wall = 0.0;
  for (const FrameSample& s : samples_) wall += s.total;
  return wall > 0.0 ? static_cast<double>(samples_.size()) / wall : 0.0;
}

std::string FrameStats::Summary() const {
  char line[512];
  auto ms = [](double s) { return s * 1000.0; };
  std::snprintf(line, sizeof line,
                "%zu frames, %.1f frames/s; ms per frame (mean / p99): logic %.2f / %.2f, physics %.2f / %.2f, "
                "read %.2f / %.2f, draw %.2f / %.2f, swap %.2f / %.2f, total %.2f / %.2f",
                samples_.size(), FramesPerSecond(), ms(Mean(&FrameSample::logic)),
                ms(Percentile(&FrameSample::logic, 99)), ms(Mean(&FrameSample::physics)),
                ms(Percentile(&FrameSample::physics, 99)), ms(Mean(&FrameSample::collect)),
                ms(Percentile(&FrameSample::collect, 99)), ms(Mean(&FrameSample::draw)),
                ms(Percentile(&FrameSample::draw, 99)), ms(Mean(&FrameSample::present)),
                ms(Percentile(&FrameSample::present, 99)), ms(Mean(&FrameSample::total)),
                ms(Percentile(&FrameSample::total, 99)));
  return line;
}

}  // namespace app
