#include "platform/core/random.h"

namespace platform {

// PCG32 (O'Neill): small, fast and the same everywhere.
void Random::Seed(uint64_t seed) noexcept {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  (void)NextU32();
  state_ += seed;
  (void)NextU32();
}

uint32_t Random::NextU32() noexcept {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int lo, int hi) noexcept {
  if (hi <= lo) return lo;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(NextU32() % span));
}

float Random::Value() noexcept {
  // 24 bits over [0, 2^24], so both 0 and 1 can come out.
  uint32_t v = NextU32() % ((1u << 24) + 1u);
  return static_cast<float>(v) / static_cast<float>(1u << 24);
}

float Random::Range(float lo, float hi) noexcept {
  const float v = lo + (hi - lo) * Value();
  // Rounding can carry lo + (hi - lo) a hair past hi (a wide range ending near zero): keep it inside.
  return lo <= hi ? Clamp(v, lo, hi) : Clamp(v, hi, lo);
}

Vec3 Random::InsideUnitSphere() noexcept {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() noexcept {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() noexcept {
  for (;;) {
    Vec3 p = InsideUnitSphere();
    if (p.SqrLength() > 1e-4f) return p.Normalized();
  }
}

Random& Random::Global() noexcept {
  static Random global;
  return global;
}

}  // namespace platform
