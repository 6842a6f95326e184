#pragma once
// A one-shot burst of particles (dust at a bullet impact, a puff of blood, sparks) as a pure function of
// its age: each particle's direction, speed and lifetime come from the seed, so a burst needs no state
// of its own and replays identically. Pure CPU, no GL.
#include <cstdint>
#include <vector>

#include "app/gfx/billboards.h"

namespace app {

struct BurstSettings {
  int count = 24;
  float speed = 4.0f;         // metres per second, before jitter
  float speedJitter = 0.5f;   // 0..1: each particle's speed is speed * (1 - jitter .. 1)
  float lifetime = 0.8f;      // seconds; each particle lives 60..100 % of this
  float startSize = 0.15f;    // metres
  float endSize = 0.03f;      // metres
  platform::Color startColor{1, 1, 1, 1};
  platform::Color endColor{1, 1, 1, 0};
  platform::Vec3 gravity{0, -9.81f, 0};  // metres per second squared
  float spread = 1.0f;        // 0: all along the direction, 1: any direction
};

// Appends the particles of a burst fired from `origin` along `direction`, `ageSeconds` after it started.
void SampleBurst(const BurstSettings& settings, const platform::Vec3& origin, const platform::Vec3& direction,
                 uint32_t seed, float ageSeconds, std::vector<Particle>& out);
// Whether every particle of the burst has died by that age.
[[nodiscard]] bool BurstFinished(const BurstSettings& settings, float ageSeconds) noexcept;

}  // namespace app
