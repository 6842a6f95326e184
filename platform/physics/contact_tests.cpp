/*
 * Finds whether two world-space shapes overlap and describes the contact: a normal pointing from b
 * towards a, the depth to push a along it, and a point. Penetration puts a ground shape second;
 * plane and height field checks then look at a few deep points, while sphere and capsule pairs
 * shrink to two spheres around the nearest points of their cores. The contact is written only when
 * a test returns true. CertainlyApart is a cheaper rejection based on bounding boxes.
 */
#include "platform/physics/contact_tests.h"

#include <cmath>
#include <limits>

namespace platform::shapes {
namespace {

// Exact touching counts as apart. With radii 0.5 and 1 and centres 1.2 apart, depth is 0.3 and the
// point lies on b's surface; coincident centres have no direction, so up is used.
bool SphereSphere(const Vec3& ca, float ra, const Vec3& cb, float rb, Contact& out) {
  Vec3 d = ca - cb;
  float dist2 = d.SqrLength(), r = ra + rb;
  if (dist2 >= r * r) return false;
  float dist = std::sqrt(dist2);
  out.normal = dist > 1e-6f ? d / dist : Vec3::Up();
  out.depth = r - dist;
  out.point = cb + out.normal * rb;
  return true;
}

// Works in the box's own axes: a centre outside is clamped to the nearest box point and measured
// from there, while one inside needs a face to leave by.
bool SphereBox(const Vec3& c, float r, const Box& b, Contact& out) {
  Vec3 l = geometry::ToBoxLocal(b, c);
  bool inside = std::fabs(l.x) <= b.half.x && std::fabs(l.y) <= b.half.y && std::fabs(l.z) <= b.half.z;
  if (!inside) {
    Vec3 q{Clamp(l.x, -b.half.x, b.half.x), Clamp(l.y, -b.half.y, b.half.y), Clamp(l.z, -b.half.z, b.half.z)};
    Vec3 world = geometry::FromBoxLocal(b, q);
    Vec3 d = c - world;
    float dist2 = d.SqrLength();
    if (dist2 >= r * r) return false;
    float dist = std::sqrt(dist2);
    out.normal = dist > 1e-6f ? d / dist : Vec3::Up();
    out.depth = r - dist;
    out.point = world;
    return true;
  }
  // The centre is inside: leave through the nearest face.
  int axis = 0;
  // Finds the face with the smallest gap to the centre. In a box of half size 1, a centre at local
  // x 0.9 with y and z 0 leaves through +x: the gap is 0.1, and with radius 0.5 the depth is 0.6.
  float best = b.half.x - std::fabs(l.x);
  for (int i = 1; i < 3; ++i) {
    float gap = b.half[i] - std::fabs(l[i]);
    if (gap < best) {
      best = gap;
      axis = i;
    }
  }
  float sign = l[axis] >= 0.0f ? 1.0f : -1.0f;
  out.normal = b.axis[axis] * sign;
  out.depth = r + best;
  out.point = c + out.normal * best;
  return true;
}

bool CapsuleBox(const Capsule& cap, const Box& b, Contact& out) {
  float dist = 0.0f;
  Vec3 p = geometry::SegmentPointNearestBox(b, cap.a, cap.b, dist);
  if (dist >= cap.radius) return false;
  // A positive distance means the segment stays outside, so the capsule acts as one sphere at its
  // nearest point.
  if (dist > 0.0f) return SphereBox(p, cap.radius, b, out);
  // The segment passes through the box: take the deepest of a few points along it.
  bool any = false;
  const Vec3 candidates[4] = {p, cap.a, cap.b, (cap.a + cap.b) * 0.5f};
  for (const Vec3& q : candidates) {
    Contact c;
    if (SphereBox(q, cap.radius, b, c) && (!any || c.depth > out.depth)) {
      out = c;
      any = true;
    }
  }
  return any;
}

// Separating-axis test of two oriented boxes; the axis of least overlap gives the contact.
bool BoxBox(const Box& a, const Box& b, Contact& out) {
  const Vec3 t = a.center - b.center;
  float bestDepth = std::numeric_limits<float>::infinity();
  Vec3 bestAxis;
  // Projects both boxes on the axis and returns false once a gap shows, which proves them apart.
  // Aligned boxes of half size 1 with centres 1.5 apart in x overlap by 1 + 1 - 1.5 = 0.5 there.
  auto test = [&](Vec3 axis) {
    float len2 = axis.SqrLength();
    if (len2 < 1e-8f) return true;  // parallel edges: the face axes decide
    axis = axis / std::sqrt(len2);
    float ra = 0.0f, rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += std::fabs(Vec3::Dot(a.axis[i], axis)) * a.half[i];
      rb += std::fabs(Vec3::Dot(b.axis[i], axis)) * b.half[i];
    }
    float dist = Vec3::Dot(t, axis);
    float overlap = ra + rb - std::fabs(dist);
    if (overlap <= 0.0f) return false;
    if (overlap < bestDepth) {
      bestDepth = overlap;
      bestAxis = dist >= 0.0f ? axis : -axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i]) || !test(b.axis[i])) return false;
  // Nine edge pairs after the six face axes; the strict comparison keeps a face axis when an edge
  // axis only ties with it.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(Vec3::Cross(a.axis[i], b.axis[j]))) return false;
  out.normal = bestAxis;
  out.depth = bestDepth;
  out.point = (geometry::ClosestOnBox(b, a.center) + geometry::ClosestOnBox(a, b.center)) * 0.5f;
  return true;
}

// Box corners, for the ground tests.
void Corners(const Box& b, Vec3 out[8]) {
  for (int k = 0; k < 8; ++k) {
    Vec3 l{(k & 1) ? b.half.x : -b.half.x, (k & 2) ? b.half.y : -b.half.y, (k & 4) ? b.half.z : -b.half.z};
    out[k] = geometry::FromBoxLocal(b, l);
  }
}

// The points of a primitive that reach deepest, each with the radius around it.
int DeepPoints(const Shape& s, Vec3 pts[8], float& radius) {
  switch (s.kind) {
    case ShapeKind::Sphere: pts[0] = s.sphere.center; radius = s.sphere.radius; return 1;
    case ShapeKind::Capsule:
      pts[0] = s.capsule.a;
      pts[1] = s.capsule.b;
      // Against a plane the ends decide; the middle matters on a height field, where a bump can
      // rise between them.
      pts[2] = (s.capsule.a + s.capsule.b) * 0.5f;
      radius = s.capsule.radius;
      return 3;
    case ShapeKind::Box: Corners(s.box, pts); radius = 0.0f; return 8;
    default: return 0;
  }
}

// The plane is solid all the way behind its surface: a point's depth is the radius minus its
// signed distance, so a sphere of radius 0.5 centred 0.3 above gives 0.2, and one centred 2 below
// gives 2.5.
bool VsPlane(const Shape& a, const Plane& p, Contact& out) {
  Vec3 pts[8];
  float r = 0.0f;
  int n = DeepPoints(a, pts, r);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    float dist = Vec3::Dot(pts[i] - p.point, p.normal);
    float depth = r - dist;
    if (depth > 0.0f && (!any || depth > out.depth)) {
      any = true;
      out.depth = depth;
      out.normal = p.normal;
      out.point = pts[i] - p.normal * dist;
    }
  }
  return any;
}

bool VsHeightField(const Shape& a, const HeightFieldView& f, Contact& out) {
  Vec3 pts[8];
  float r = 0.0f;
  int n = DeepPoints(a, pts, r);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    float h;
    Vec3 nrm;
    if (!f.Sample(pts[i].x, pts[i].z, h, nrm)) continue;
    float dist = (pts[i].y - h) * nrm.y;  // distance along the surface normal, for gentle slopes
    // A height gap of 0.4 over a normal with y 0.8 counts as 0.32, so radius 0.5 leaves depth
    // 0.18.
    float depth = r - dist;
    if (depth > 0.0f && (!any || depth > out.depth)) {
      any = true;
      out.depth = depth;
      out.normal = nrm;
      out.point = {pts[i].x, h, pts[i].z};
    }
  }
  return any;
}

bool Primitives(const Shape& a, const Shape& b, Contact& out) {
  using K = ShapeKind;
  switch (a.kind) {
    case K::Sphere:
      switch (b.kind) {
        case K::Sphere: return SphereSphere(a.sphere.center, a.sphere.radius, b.sphere.center, b.sphere.radius, out);
        case K::Capsule: {
          Vec3 c = geometry::ClosestOnSegment(b.capsule.a, b.capsule.b, a.sphere.center);
          return SphereSphere(a.sphere.center, a.sphere.radius, c, b.capsule.radius, out);
        }
        case K::Box: return SphereBox(a.sphere.center, a.sphere.radius, b.box, out);
        default: return false;
      }
    case K::Capsule:
      switch (b.kind) {
        case K::Sphere: {
          Vec3 c = geometry::ClosestOnSegment(a.capsule.a, a.capsule.b, b.sphere.center);
          return SphereSphere(c, a.capsule.radius, b.sphere.center, b.sphere.radius, out);
        }
        case K::Capsule: {
          Vec3 c1, c2;
          geometry::ClosestBetweenSegments(a.capsule.a, a.capsule.b, b.capsule.a, b.capsule.b, c1, c2);
          return SphereSphere(c1, a.capsule.radius, c2, b.capsule.radius, out);
        }
        case K::Box: return CapsuleBox(a.capsule, b.box, out);
        default: return false;
      }
    case K::Box:
      switch (b.kind) {
        case K::Box: return BoxBox(a.box, b.box, out);
        case K::Sphere:
        case K::Capsule:
          // Runs the ball-against-box case with the sides swapped; depth and point hold for both
          // sides, only the normal must turn round.
          if (!Primitives(b, a, out)) return false;
          out.normal = -out.normal;
          return true;
        default: return false;
      }
    default: return false;
  }
}

// The slack of CertainlyApart: far more than the few units in the last place by which the exact tests'
// points and distances may differ from the boxes' corners.
constexpr float kAbsoluteSlack = 1e-4f;
constexpr float kRelativeSlack = 1e-5f;

bool BallLike(ShapeKind k) { return k == ShapeKind::Sphere || k == ShapeKind::Capsule; }
bool Primitive(ShapeKind k) { return k == ShapeKind::Sphere || k == ShapeKind::Capsule || k == ShapeKind::Box; }

// Every point of the box lies more than the slack on the open side of the plane.
bool ClearOfPlane(const Bounds& box, const Plane& p) {
  const Vec3 c = box.center(), e = box.extents();
  const Vec3& n = p.normal;
  // The box's half extent along the normal, so dist - reach is the signed distance of its lowest
  // corner.
  const float reach = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
  const float dist = Vec3::Dot(c - p.point, n);
  const float size = std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z) + std::fabs(p.point.x) + std::fabs(p.point.y) +
                     std::fabs(p.point.z) + reach;
  return dist - reach > kAbsoluteSlack + kRelativeSlack * size;
}

}  // namespace

// True is a promise that Penetration would return false; false only means the exact test has to
// decide, as for two boxes or a primitive against a height field.
bool CertainlyApart(const Shape& a, const Bounds& ba, const Shape& b, const Bounds& bb) noexcept {
  if (a.kind == ShapeKind::None || b.kind == ShapeKind::None) return true;
  if (a.kind == ShapeKind::Plane && Primitive(b.kind)) return ClearOfPlane(bb, a.plane);
  if (b.kind == ShapeKind::Plane && Primitive(a.kind)) return ClearOfPlane(ba, b.plane);
  // Ball-like shapes are tested by the distance of their cores, which the boxes' gap bounds from
  // below; two boxes are left to their separating-axis test.
  if (!Primitive(a.kind) || !Primitive(b.kind) || !(BallLike(a.kind) || BallLike(b.kind))) return false;
  for (int i = 0; i < 3; ++i) {
    const float size = std::fabs(ba.min[i]) + std::fabs(ba.max[i]) + std::fabs(bb.min[i]) + std::fabs(bb.max[i]);
    // Grows with the coordinates because float rounding does: magnitudes adding up to 40 give
    // 0.0005.
    const float slack = kAbsoluteSlack + kRelativeSlack * size;
    if (ba.min[i] > bb.max[i] + slack || bb.min[i] > ba.max[i] + slack) return true;
  }
  return false;
}

bool Penetration(const Shape& a, const Shape& b, Contact& out) noexcept {
  if (a.kind == ShapeKind::None || b.kind == ShapeKind::None) return false;
  // Two ground shapes are never tested, which also ends the swap below: the second call has a
  // non-ground shape first.
  if (a.IsGround() && b.IsGround()) return false;
  if (a.IsGround()) {
    if (!Penetration(b, a, out)) return false;
    out.normal = -out.normal;
    return true;
  }
  if (b.kind == ShapeKind::Plane) return VsPlane(a, b.plane, out);
  if (b.kind == ShapeKind::HeightField) return VsHeightField(a, b.field, out);
  return Primitives(a, b, out);
}

}  // namespace platform::shapes
