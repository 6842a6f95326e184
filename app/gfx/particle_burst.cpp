// Stateless particle bursts.
#include "app/gfx/particle_burst.h"

#include "platform/core/random.h"

namespace app {

using platform::Color;
using platform::Vec3;

// Rebuilds a whole burst from its seed on each call and appends the particles still alive at the
// given age, so no particle state is kept between frames.
void SampleBurst(const BurstSettings& s, const Vec3& origin, const Vec3& direction, uint32_t seed, float age,
                 std::vector<Particle>& out) {
  if (age < 0.0f || s.count <= 0) return;
  platform::Random rng(0xB0057ull + seed);
  const Vec3 aim = direction.Normalized();
  const float spread = platform::Clamp01(s.spread);
  for (int i = 0; i < s.count; ++i) {
    // Draw every value for every particle, alive or not, so particle i is the same at every age.
    const Vec3 random = rng.OnUnitSphere();
    const float speed = s.speed * (1.0f - platform::Clamp01(s.speedJitter) * rng.Value());
    const float life = s.lifetime * rng.Range(0.6f, 1.0f);
    if (age >= life) continue;
    Vec3 dir = (aim * (1.0f - spread) + random * spread).Normalized();
    // The blend can cancel out, for example at spread 0.5 with a random direction exactly opposite
    // the aim.
    if (dir.SqrLength() == 0.0f) dir = random;
    const float t = age / life;
    out.push_back({origin + dir * (speed * age) + s.gravity * (0.5f * age * age),
                   platform::LerpUnclamped(s.startSize, s.endSize, t), Color::Lerp(s.startColor, s.endColor, t)});
  }
}

// No particle outlives `lifetime`: a setting of 0.8 gives lives of 0.48 to 0.8 seconds.
bool BurstFinished(const BurstSettings& s, float age) noexcept { return s.count <= 0 || age >= s.lifetime; }

}  // namespace app
