#include "platform/physics/geometry.h"

#include <cmath>

namespace platform::geometry {

float ClosestOnSegmentT(const Vec3& a, const Vec3& b, const Vec3& p) noexcept {
  Vec3 ab = b - a;
  float len2 = ab.SqrLength();
  if (len2 <= 1e-12f) return 0.0f;
  return Clamp01(Vec3::Dot(p - a, ab) / len2);
}

void ClosestBetweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) noexcept {
  // Ericson, Real-Time Collision Detection, 5.1.9.
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.SqrLength(), e = d2.SqrLength(), f = Vec3::Dot(d2, r);
  constexpr float kTiny = 1e-12f;
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    c1 = p1;
    c2 = p2;
    return;
  }
  if (a <= kTiny) {
    t = Clamp01(f / e);
  } else {
    const float c = Vec3::Dot(d1, r);
    if (e <= kTiny) {
      s = Clamp01(-c / a);
    } else {
      const float b = Vec3::Dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > kTiny ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vec3 ToBoxLocal(const Box& b, const Vec3& p) noexcept {
  Vec3 d = p - b.center;
  return {Vec3::Dot(d, b.axis[0]), Vec3::Dot(d, b.axis[1]), Vec3::Dot(d, b.axis[2])};
}

Vec3 FromBoxLocal(const Box& b, const Vec3& l) noexcept {
  return b.center + b.axis[0] * l.x + b.axis[1] * l.y + b.axis[2] * l.z;
}

Vec3 ClosestOnBox(const Box& b, const Vec3& p) noexcept {
  Vec3 l = ToBoxLocal(b, p);
  if (std::fabs(l.x) <= b.half.x && std::fabs(l.y) <= b.half.y && std::fabs(l.z) <= b.half.z) return p;
  Vec3 c{Clamp(l.x, -b.half.x, b.half.x), Clamp(l.y, -b.half.y, b.half.y), Clamp(l.z, -b.half.z, b.half.z)};
  return FromBoxLocal(b, c);
}

Vec3 SegmentPointNearestBox(const Box& b, const Vec3& a, const Vec3& c, float& distance) noexcept {
  // The distance from a point of the segment to a convex body is convex along the segment, so a
  // golden-section search finds its minimum. Inside the box the distance is 0 everywhere; the search
  // then settles on some inside point, which is all the callers need.
  auto dist = [&](float t) {
    Vec3 p = a + (c - a) * t;
    return (ClosestOnBox(b, p) - p).SqrLength();
  };
  constexpr float kRatio = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = dist(x1), f2 = dist(x2);
  for (int i = 0; i < 24; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = dist(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = dist(x2);
    }
  }
  float best = 0.5f * (lo + hi);
  float fb = dist(best);
  // The ends are candidates too (the search never evaluates them exactly).
  float fa = dist(0.0f), fc = dist(1.0f);
  if (fa < fb) { best = 0.0f; fb = fa; }
  if (fc < fb) { best = 1.0f; fb = fc; }
  distance = std::sqrt(fb);
  return a + (c - a) * best;
}

Vec3 AnyPerpendicular(const Vec3& n) noexcept {
  Vec3 other = std::fabs(n.x) < 0.9f ? Vec3::Right() : Vec3::Up();
  return Vec3::Cross(n, other).Normalized();
}

}  // namespace platform::geometry
