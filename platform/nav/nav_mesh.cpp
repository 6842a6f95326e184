/*
 * Answers ground, segment and path queries from two process-wide lists of registered surfaces and
 * obstacles. Nothing is cached between calls, so a query sees whatever is registered at that
 * moment. Obstacles act as circles in the x/z plane, and height enters only through the surfaces
 * and through 3D distances. CalculatePath snaps both ends with SamplePosition, tries the direct
 * segment, and searches a corner graph only when that is blocked. The lists are unlocked, so
 * registration and queries must not overlap across threads.
 */
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/nav/nav_registry.h"
#include "platform/nav/nav_surface.h"
#include "platform/scene/scene_object.h"

namespace platform {

// ---------------------------------------------------------------------------------------------------
// Registry

namespace detail {
namespace {
// Built on first call, so a registration during static initialisation still finds a constructed
// list.
std::vector<Ref<NavMeshSurface>>& Surfaces() {
  static std::vector<Ref<NavMeshSurface>> list;
  return list;
}
std::vector<Ref<NavMeshObstacle>>& Obstacles() {
  static std::vector<Ref<NavMeshObstacle>> list;
  return list;
}
template <class T>
void Add(std::vector<Ref<T>>& list, T* item) {
  // Registering twice leaves one entry, so one NavRemove is enough to undo it.
  for (const Ref<T>& r : list)
    if (r.Get() == item) return;
  list.emplace_back(item);
}
template <class T>
void Remove(std::vector<Ref<T>>& list, T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r.Get() == item; }),
             list.end());
}
template <class T>
const std::vector<Ref<T>>& Live(std::vector<Ref<T>>& list) {
  // Dropping empty references on every read lets the query loops dereference each element
  // unchecked. The result is the shared list itself, so nothing may register or unregister while a
  // caller iterates it.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
  return list;
}
}  // namespace

void NavAdd(NavMeshSurface* s) { Add(Surfaces(), s); }
void NavRemove(NavMeshSurface* s) { Remove(Surfaces(), s); }
void NavAdd(NavMeshObstacle* o) { Add(Obstacles(), o); }
void NavRemove(NavMeshObstacle* o) { Remove(Obstacles(), o); }
const std::vector<Ref<NavMeshSurface>>& NavSurfaces() { return Live(Surfaces()); }
const std::vector<Ref<NavMeshObstacle>>& NavObstacles() { return Live(Obstacles()); }
}  // namespace detail

// ---------------------------------------------------------------------------------------------------
// Geometry helpers

namespace {

struct Circle {
  float x, z, r;
};

bool InMask(const NavMeshSurface& s, int areaMask) {
  // The unsigned cast turns AllAreas (-1) into all ones, which matches whichever bit the surface
  // has.
  return (static_cast<uint32_t>(areaMask) & s.areaBit()) != 0u;
}

// Growing the circles reduces the agent to a point: an obstacle of radius 1 and an agent of radius
// 0.5 give a circle of 1.5 that the agent's centre must stay out of.
std::vector<Circle> GrownObstacles(float grow) {
  std::vector<Circle> out;
  for (const Ref<NavMeshObstacle>& o : detail::NavObstacles()) {
    const Vec3 c = o->worldCenter();
    out.push_back({c.x, c.z, o->worldRadius() + grow});
  }
  return out;
}

// A positive slack shrinks the circles and a negative one widens them. It must stay below the
// radius, because the difference is squared. A point exactly on the edge counts as outside.
bool InsideAny(const std::vector<Circle>& circles, float x, float z, float slack = 0.0f) {
  for (const Circle& c : circles) {
    const float dx = x - c.x, dz = z - c.z;
    if (dx * dx + dz * dz < (c.r - slack) * (c.r - slack)) return true;
  }
  return false;
}

// Horizontal distance from a circle's centre to the segment a-b, compared with its radius.
bool SegmentHitsCircle(float ax, float az, float bx, float bz, const Circle& c) {
  const float dx = bx - ax, dz = bz - az;
  const float len2 = dx * dx + dz * dz;
  // Projects the centre onto the segment; a zero-length segment falls back to testing point a.
  // With a (0,0), b (4,0) and centre (1,1), t is 4/16 = 0.25, the nearest point is (1,0) and the
  // distance is 1, so a circle of radius 1 is only grazed and does not block.
  float t = len2 > 0.0f ? ((c.x - ax) * dx + (c.z - az) * dz) / len2 : 0.0f;
  t = Clamp01(t);
  const float px = ax + dx * t - c.x, pz = az + dz * t - c.z;
  const float r = c.r - 1e-3f;  // grazing a corner point placed on the circle is allowed
  return px * px + pz * pz < r * r;
}

// Where surfaces overlap the highest one wins. y is read only after a first match has set it, so
// callers may pass it uninitialised, and it stays untouched on false.
bool OnGround(float x, float z, int areaMask, float& y) {
  bool found = false;
  for (const Ref<NavMeshSurface>& s : detail::NavSurfaces()) {
    if (!InMask(*s, areaMask)) continue;
    float h;
    if (s->Contains(x, z, h) && (!found || h > y)) {
      y = h;
      found = true;
    }
  }
  return found;
}

bool SegmentClear(const Vec3& a, const Vec3& b, int areaMask, const std::vector<Circle>& circles) {
  for (const Circle& c : circles)
    if (SegmentHitsCircle(a.x, a.z, b.x, b.z, c)) return false;
  // The segment must stay on the ground: samples at most one unit apart.
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len = std::sqrt(dx * dx + dz * dz);
  // A length of 2.5 gives 3 steps and four samples, both ends included. The minimum of one step
  // keeps a zero-length segment from dividing by zero below.
  const int steps = std::max(1, static_cast<int>(std::ceil(len)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    float y;
    if (!OnGround(a.x + dx * t, a.z + dz * t, areaMask, y)) return false;
  }
  return true;
}

}  // namespace

float NavMeshPath::Length() const noexcept {
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += Vec3::Distance(corners[i - 1], corners[i]);
  return total;
}

// ---------------------------------------------------------------------------------------------------
// Queries

bool NavMesh::GroundHeight(float x, float z, int areaMask, float& y) { return OnGround(x, z, areaMask, y); }

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  // Obstacles keep their own radius here, so the point found can be closer to one than an agent's
  // radius.
  const std::vector<Circle> circles = GrownObstacles(0.0f);
  for (const Ref<NavMeshSurface>& s : detail::NavSurfaces()) {
    if (!InMask(*s, areaMask)) continue;
    Vec3 p = s->ClosestPoint(source);
    // Pushed out of any obstacle it lands in (twice, for two obstacles side by side), then back onto
    // the rectangle.
    bool ok = true;
    // Clamping back onto the rectangle can pull the point into a circle again, so the test is
    // repeated after each clamp. A surface whose point is still covered after the third pass
    // offers no candidate.
    for (int pass = 0; pass < 3 && InsideAny(circles, p.x, p.z); ++pass) {
      for (const Circle& c : circles) {
        const float dx = p.x - c.x, dz = p.z - c.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d >= c.r) continue;
        // At the very centre there is no direction to push along, so +x is used: a circle of
        // radius 2 at the origin sends (0,0) to (2.001, 0).
        const float nx = d > 1e-5f ? dx / d : 1.0f, nz = d > 1e-5f ? dz / d : 0.0f;
        p.x = c.x + nx * (c.r + 1e-3f);
        p.z = c.z + nz * (c.r + 1e-3f);
      }
      p = s->ClosestPoint(p);
      ok = !InsideAny(circles, p.x, p.z);
    }
    if (!ok) continue;
    const float d = Vec3::Distance(p, source);
    // hit.distance starts at infinity and shrinks with each better surface; on a tie the earlier
    // registered one stays.
    if (d <= maxDistance && d < hit.distance) {
      hit.position = p;
      hit.distance = d;
      hit.mask = s->areaBit();
      hit.hit = true;
    }
  }
  return hit.hit;
}

bool NavMesh::SegmentIsWalkable(const Vec3& a, const Vec3& b, int areaMask, float agentRadius) {
  return SegmentClear(a, b, areaMask, GrownObstacles(agentRadius));
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, int areaMask, float agentRadius, NavMeshPath& path) {
  path = NavMeshPath{};
  constexpr float kInf = std::numeric_limits<float>::infinity();
  NavMeshHit from, to;
  if (!SamplePosition(source, from, kInf, areaMask) || !SamplePosition(target, to, kInf, areaMask)) return false;
  const std::vector<Circle> circles = GrownObstacles(agentRadius);
  const Vec3 start = from.position, goal = to.position;

  if (SegmentClear(start, goal, areaMask, circles)) {
    path.corners = {start, goal};
    path.status = NavMeshPathStatus::PathComplete;
    return true;
  }

  // Corner points: eight around each grown obstacle, on an octagon that encloses the circle, kept when
  // they stand on the ground outside every other obstacle.
  std::vector<Vec3> nodes{start, goal};
  constexpr int kSides = 8;
  // Scaling by 1/cos(22.5°) moves the octagon's edges, not just its corners, outside the circle,
  // so walking between neighbouring corners stays clear. For a radius of 1.5 the corners stand at
  // about 1.64 and the edge midpoints at about 1.515.
  const float enclose = 1.0f / std::cos(kPi / kSides) * 1.01f;
  for (const Circle& c : circles)
    for (int k = 0; k < kSides; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / kSides;
      const float x = c.x + std::cos(a) * c.r * enclose, z = c.z + std::sin(a) * c.r * enclose;
      float y;
      if (!OnGround(x, z, areaMask, y) || InsideAny(circles, x, z, -1e-3f)) continue;
      nodes.push_back({x, y, z});
    }

  // A* over the visibility graph (edges tested lazily).
  const size_t n = nodes.size();
  // Index 0 is the start and index 1 the goal throughout the search. A prev of -1 marks a node not
  // reached yet, and the start itself.
  std::vector<float> cost(n, kInf);
  std::vector<int> prev(n, -1);
  std::vector<bool> closed(n, false);
  using Item = std::pair<float, size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  cost[0] = 0.0f;
  open.push({Vec3::Distance(start, goal), 0});
  while (!open.empty()) {
    const size_t i = open.top().second;
    open.pop();
    // An improved cost pushes a second entry instead of updating the first, so outdated entries
    // surface later and are skipped.
    if (closed[i]) continue;
    closed[i] = true;
    // The straight-line estimate never exceeds the real remaining distance, so the goal's cost is
    // final once it is popped.
    if (i == 1) break;
    for (size_t j = 1; j < n; ++j) {
      if (closed[j]) continue;
      const float c = cost[i] + Vec3::Distance(nodes[i], nodes[j]);
      // The cheap cost test comes first, so the costly clearance test runs only for edges that
      // would improve a node.
      if (c >= cost[j]) continue;
      if (!SegmentClear(nodes[i], nodes[j], areaMask, circles)) continue;
      cost[j] = c;
      prev[j] = static_cast<int>(i);
      open.push({c + Vec3::Distance(nodes[j], goal), j});
    }
  }

  if (prev[1] < 0) {
    // No way around: head straight for it (the agent does not collide, it walks the line).
    path.corners = {start, goal};
    // The result is still true, so callers must read the status to tell this from a complete path.
    path.status = NavMeshPathStatus::PathPartial;
    return true;
  }
  std::vector<Vec3> reversed;
  // Follows prev back from the goal until the start's -1. With prev[1] = 5 and prev[5] = 0 it
  // collects 1, 5, 0, which the next line reverses.
  for (int k = 1; k >= 0; k = prev[static_cast<size_t>(k)]) reversed.push_back(nodes[static_cast<size_t>(k)]);
  path.corners.assign(reversed.rbegin(), reversed.rend());
  path.status = NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace platform
