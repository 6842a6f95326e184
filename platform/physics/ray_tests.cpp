#include "platform/physics/ray_tests.h"

#include <cmath>
#include <limits>

namespace platform::shapes {
namespace {

// Entry into a sphere from outside; false when the origin is inside or the sphere is missed.
bool RaySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& n) {
  Vec3 m = o - c;
  if (m.SqrLength() <= r * r) return false;
  float b = Vec3::Dot(m, d);
  if (b > 0.0f) return false;
  // The squared distance from the centre to the line, measured directly rather than as b² - |m|²,
  // which loses everything to rounding when the sphere is far away.
  float disc = r * r - (m - d * b).SqrLength();
  if (disc < 0.0f) return false;
  float tt = -b - std::sqrt(disc);
  if (tt < 0.0f) tt = 0.0f;
  if (tt > maxT) return false;
  t = tt;
  n = (o + d * tt - c) / r;
  return true;
}

bool RayCapsule(const Capsule& cap, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& n) {
  if (Contains(Shape::Of(cap), o)) return false;
  const float inf = std::numeric_limits<float>::infinity();
  float best = inf;
  Vec3 bestN;
  // Lateral surface of the infinite cylinder, kept where it lies between the two end caps.
  Vec3 ba = cap.b - cap.a, oa = o - cap.a;
  float baba = ba.SqrLength();
  if (baba > 1e-12f) {
    float bard = Vec3::Dot(ba, d), baoa = Vec3::Dot(ba, oa), rdoa = Vec3::Dot(d, oa), oaoa = oa.SqrLength();
    float qa = baba - bard * bard;
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - cap.radius * cap.radius * baba;
    float h = qb * qb - qa * qc;
    if (qa > 1e-9f && h >= 0.0f) {
      float tt = (-qb - std::sqrt(h)) / qa;
      float y = baoa + tt * bard;
      if (tt >= 0.0f && tt <= maxT && y > 0.0f && y < baba) {
        best = tt;
        Vec3 p = o + d * tt;
        Vec3 axisPoint = cap.a + ba * (y / baba);
        bestN = (p - axisPoint) / cap.radius;
      }
    }
  }
  float ts;
  Vec3 ns;
  if (RaySphere(cap.a, cap.radius, o, d, maxT, ts, ns) && ts < best) { best = ts; bestN = ns; }
  if (RaySphere(cap.b, cap.radius, o, d, maxT, ts, ns) && ts < best) { best = ts; bestN = ns; }
  if (best == inf) return false;
  t = best;
  n = bestN.Normalized();
  return true;
}

bool RayBox(const Box& b, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& n) {
  Vec3 lo = geometry::ToBoxLocal(b, o);
  Vec3 ld{Vec3::Dot(d, b.axis[0]), Vec3::Dot(d, b.axis[1]), Vec3::Dot(d, b.axis[2])};
  if (std::fabs(lo.x) <= b.half.x && std::fabs(lo.y) <= b.half.y && std::fabs(lo.z) <= b.half.z) return false;
  float t0 = 0.0f, t1 = maxT;
  int enterAxis = -1;
  float enterSign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ld[i]) < 1e-12f) {
      if (std::fabs(lo[i]) > b.half[i]) return false;
      continue;
    }
    float inv = 1.0f / ld[i];
    float ta = (-b.half[i] - lo[i]) * inv, tb = (b.half[i] - lo[i]) * inv;
    float sign = -1.0f;  // entering through the -half face
    if (ta > tb) {
      std::swap(ta, tb);
      sign = 1.0f;
    }
    if (ta > t0 || enterAxis < 0) {
      if (ta > t0) t0 = ta;
      enterAxis = i;
      enterSign = sign;
    }
    if (tb < t1) t1 = tb;
    if (t0 > t1) return false;
  }
  if (enterAxis < 0) return false;
  t = t0;
  n = b.axis[enterAxis] * enterSign;
  return true;
}

bool RayPlane(const Plane& p, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& n) {
  float dist = Vec3::Dot(o - p.point, p.normal);
  if (dist <= 0.0f) return false;
  float denom = Vec3::Dot(d, p.normal);
  if (denom >= 0.0f) return false;
  float tt = -dist / denom;
  if (tt > maxT) return false;
  t = tt;
  n = p.normal;
  return true;
}

}  // namespace

bool Raycast(const Shape& s, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& n) noexcept {
  if (s.kind == ShapeKind::Sphere || s.kind == ShapeKind::Capsule || s.kind == ShapeKind::Box) {
    // Far shapes: start the ray just before the shape's bounds so that the exact tests work on small
    // numbers; the origin stays outside the bounds, hence outside the shape.
    Bounds b = BoundsOf(s);
    float enter = 0.0f;
    if (!b.IntersectRay(o, Vec3{1.0f / d.x, 1.0f / d.y, 1.0f / d.z}, maxT, enter)) return false;
    const float shift = enter > 2.0f ? enter - 1.0f : 0.0f;
    const Vec3 start = o + d * shift;
    const float limit = maxT - shift;
    bool hit = false;
    if (s.kind == ShapeKind::Sphere) hit = RaySphere(s.sphere.center, s.sphere.radius, start, d, limit, t, n);
    else if (s.kind == ShapeKind::Capsule) hit = RayCapsule(s.capsule, start, d, limit, t, n);
    else hit = RayBox(s.box, start, d, limit, t, n);
    if (hit) t += shift;
    return hit;
  }
  switch (s.kind) {
    case ShapeKind::Plane: return RayPlane(s.plane, o, d, maxT, t, n);
    case ShapeKind::HeightField: return s.field.Raycast(o, d, maxT, t, n);
    default: break;
  }
  return false;
}

}  // namespace platform::shapes
