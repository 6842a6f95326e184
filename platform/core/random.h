#pragma once
// The one seedable random source of a run. Its own generator (not <random>'s distributions) so that the
// same seed gives the same game on every standard library, which keeps bot runs reproducible.
//   Range(int a, int b)     -> a .. b-1   (the upper bound is excluded)
//   Range(float a, float b) -> a .. b     (both bounds can come out)
#include <cstdint>

#include "platform/core/vec.h"

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5EEDu) { Seed(seed); }
  void Seed(uint64_t seed) noexcept;
  [[nodiscard]] uint32_t NextU32() noexcept;
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  [[nodiscard]] int Range(int minInclusive, int maxExclusive) noexcept;
  // Float in [minInclusive, maxInclusive].
  [[nodiscard]] float Range(float minInclusive, float maxInclusive) noexcept;
  // 0..1 inclusive.
  [[nodiscard]] float Value() noexcept;
  [[nodiscard]] Vec3 InsideUnitSphere() noexcept;
  [[nodiscard]] Vec2 InsideUnitCircle() noexcept;
  [[nodiscard]] Vec3 OnUnitSphere() noexcept;

  // The process-wide source the game draws from; the runner seeds it (--seed).
  static Random& Global() noexcept;

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace platform
