/*
 * Builds zigzag paths of offsets that begin and end at zero, and plays them on top of a start
 * value. Startup captures that value and builds the path, so it must run before Apply. Apply
 * always offsets the captured start, not the current value, so errors do not build up from one
 * call to the next.
 */
#include "platform/tween/path_tween.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {
namespace {
constexpr int kMaxSegments = 1000;

// Vibrato 10 over 0.5 seconds gives 5 segments. The minimum of 2 guarantees one point between the
// two zero ends, even for zero or negative input.
int SegmentCount(float durationSeconds, int vibrato) {
  double n = static_cast<double>(std::max(0, vibrato)) * std::max(0.0f, durationSeconds);
  return std::clamp(static_cast<int>(n), 2, kMaxSegments);
}
}  // namespace

std::vector<Vec3> BuildShakePath(float durationSeconds, const Vec3& strength, int vibrato, float randomness,
                                 bool fadeOut, Random& random) {
  const int m = SegmentCount(durationSeconds, vibrato);
  randomness = Clamp(randomness, 0.0f, 180.0f);
  std::vector<Vec3> path(static_cast<size_t>(m) + 1);
  Vec3 dir = random.OnUnitSphere();
  for (int i = 1; i < m; ++i) {
    if (i > 1) {
      // Straight back, then turned off that line by up to `randomness` degrees.
      Vec3 axis = random.OnUnitSphere();
      float angle = random.Range(-randomness, randomness);
      // Normalizing keeps rounding from changing the length over many turns.
      dir = (Quat::AngleAxis(angle, axis) * -dir).Normalized();
    }
    // With 5 segments the fading amplitudes are 0.8, 0.6, 0.4 and 0.2.
    float amplitude = fadeOut ? static_cast<float>(m - i) / static_cast<float>(m) : 1.0f;
    path[static_cast<size_t>(i)] = Vec3::Scale(dir, strength) * amplitude;
  }
  return path;  // path[0] and path[m] stay zero
}

std::vector<Vec3> BuildPunchPath(float durationSeconds, const Vec3& punch, int vibrato, float elasticity) {
  const int m = SegmentCount(durationSeconds, vibrato);
  elasticity = Clamp01(elasticity);
  std::vector<Vec3> path(static_cast<size_t>(m) + 1);
  path[1] = punch;
  for (int i = 2; i < m; ++i) {
    // With 5 segments and elasticity 1 the path is 0, 1, -0.75, 0.5, -0.25, 0 times the punch.
    float amplitude = 1.0f - static_cast<float>(i - 1) / static_cast<float>(m - 1);
    float side = (i & 1) ? 1.0f : -elasticity;  // odd swings go with the punch, even ones back past the start
    path[static_cast<size_t>(i)] = punch * (amplitude * side);
  }
  return path;
}

Vec3 PathOffsetAt(const std::vector<Vec3>& path, float t) noexcept {
  if (path.size() < 2) return {};
  const int m = static_cast<int>(path.size()) - 1;
  t = Clamp01(t);
  if (t >= 1.0f) return path.back();
  float f = t * static_cast<float>(m);
  // The product can round up to m when t is just below 1; the cap keeps i + 1 inside the path.
  int i = std::min(static_cast<int>(f), m - 1);
  return Vec3::LerpUnclamped(path[static_cast<size_t>(i)], path[static_cast<size_t>(i) + 1], f - static_cast<float>(i));
}

void PathTween::Startup() {
  // Without a getter the start is the identity rotation or the zero vector.
  if (rotation_) startRot_ = getRot_ ? getRot_() : Quat::Identity();
  else startVec_ = getVec_ ? getVec_() : Vec3{};
  path_ = shape_.shake ? BuildShakePath(duration, shape_.amount, shape_.vibrato, shape_.randomness, shape_.fadeOut,
                                        Random::Global())
                       : BuildPunchPath(duration, shape_.amount, shape_.vibrato, shape_.elasticity);
}

void PathTween::Apply(float progress) {
  // The ends write the captured start itself, so snapping does not round it: a start of 1.3 comes
  // back as 1.3, not 1.
  const bool atEnd = progress >= 1.0f || progress <= 0.0f;  // both ends of the path are the start value
  if (rotation_) {
    if (!setRot_) return;
    setRot_(atEnd ? startRot_ : (startRot_ * Quat::Euler(PathOffsetAt(path_, progress))).Normalized());
    return;
  }
  if (!setVec_) return;
  if (atEnd) {
    setVec_(startVec_);
    return;
  }
  Vec3 v = startVec_ + PathOffsetAt(path_, progress);
  if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
  setVec_(v);
}

}  // namespace platform::detail
