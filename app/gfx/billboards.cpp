// Ribbons and particle quads facing the camera.
#include "app/gfx/billboards.h"

namespace app {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// Builds flat triangle lists for trails and particles, appended to the caller's vector so that
// several calls can fill one batch. A trail is thinned to distinct points, each kept point gets a
// left and a right vertex, and neighbouring pairs are joined by two triangles. Consecutive
// segments share a pair, so the ribbon has no gaps at bends. Particles need no such steps: each is
// a square spanned by the two camera axes passed in.
void AppendTrail(const TrailStrip& trail, const Vec3& cameraPosition, std::vector<BillboardVertex>& out) {
  // Drop repeated points: they have no direction to widen across.
  std::vector<size_t> keep;
  for (size_t i = 0; i < trail.points.size(); ++i)
    if (keep.empty() || (trail.points[i] - trail.points[keep.back()]).SqrLength() > 1e-10f) keep.push_back(i);
  if (keep.size() < 2) return;

  // The fraction runs over the original indices, so dropped points still count: with 5 points and
  // 0, 2 and 4 kept, t is 0, 0.5 and 1.
  const float last = static_cast<float>(trail.points.size() - 1);
  std::vector<BillboardVertex> edge;  // left and right per kept point
  Vec3 side{0, 1, 0};
  for (size_t k = 0; k < keep.size(); ++k) {
    const Vec3& p = trail.points[keep[k]];
    // End points stand in for their missing neighbour, so the direction there comes from a single
    // segment.
    const Vec3& before = trail.points[keep[k == 0 ? 0 : k - 1]];
    const Vec3& after = trail.points[keep[k + 1 < keep.size() ? k + 1 : k]];
    Vec3 across = Vec3::Cross(after - before, cameraPosition - p).Normalized();
    if (across.SqrLength() > 0.0f) side = across;  // looking straight down the trail: keep the last side
    const float t = last > 0.0f ? static_cast<float>(keep[k]) / last : 0.0f;
    const float half = 0.5f * platform::LerpUnclamped(trail.startWidth, trail.endWidth, t);
    const Color c = Color::Lerp(trail.startColor, trail.endColor, t);
    edge.push_back({p - side * half, {t, 0}, c});
    edge.push_back({p + side * half, {t, 1}, c});
  }
  for (size_t k = 0; k + 1 < keep.size(); ++k) {
    const BillboardVertex &l0 = edge[2 * k], &r0 = edge[2 * k + 1], &l1 = edge[2 * k + 2], &r1 = edge[2 * k + 3];
    out.insert(out.end(), {l0, r0, l1, r0, r1, l1});
  }
}

void AppendParticles(const std::vector<Particle>& particles, const Vec3& cameraRight, const Vec3& cameraUp,
                     std::vector<BillboardVertex>& out) {
  out.reserve(out.size() + particles.size() * 6);
  for (const Particle& p : particles) {
    const Vec3 r = cameraRight * (0.5f * p.size), u = cameraUp * (0.5f * p.size);
    const BillboardVertex a{p.position - r - u, {0, 0}, p.color}, b{p.position + r - u, {1, 0}, p.color},
        c{p.position + r + u, {1, 1}, p.color}, d{p.position - r + u, {0, 1}, p.color};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

}  // namespace app
