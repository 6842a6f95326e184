/*
 * Answers height and ray queries against a ground given as a grid of samples. Both queries split a
 * cell into the same two triangles and take slopes from the same corners, so a sampled normal and
 * a hit normal agree. A ray is clipped to the grid's box, then walked cell by cell from its entry,
 * and the first cell that yields a hit ends the walk.
 */
#include "platform/physics/height_field.h"

#include <cmath>

namespace platform {
namespace {

// Ray against triangle a, b, c (Möller–Trumbore), front faces only (the side the normal points to).
bool RayTriangle(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n, float maxT,
                 float& t) {
  // Dropping rays that run along the face or out of it makes the ground hittable from above only,
  // since the cell normals passed in point up.
  if (Vec3::Dot(d, n) >= 0.0f) return false;
  Vec3 e1 = b - a, e2 = c - a;
  Vec3 p = Vec3::Cross(d, e2);
  float det = Vec3::Dot(e1, p);
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  Vec3 s = o - a;
  float u = Vec3::Dot(s, p) * inv;
  // The small slack helps a ray through the edge shared by two triangles to hit one of them
  // despite rounding.
  if (u < -1e-6f || u > 1.0f + 1e-6f) return false;
  Vec3 q = Vec3::Cross(s, e1);
  float v = Vec3::Dot(d, q) * inv;
  if (v < -1e-6f || u + v > 1.0f + 1e-6f) return false;
  float tt = Vec3::Dot(e2, q) * inv;
  if (tt < 0.0f || tt > maxT) return false;
  t = tt;
  return true;
}

}  // namespace

Bounds HeightFieldView::bounds() const noexcept {
  if (!IsValid()) return Bounds::Empty();
  // N samples span N - 1 cells: 5 samples 2 units apart reach 8 units. Raycast clips to this box,
  // so minHeight and maxHeight must enclose the real heights or hits are lost.
  return {{origin.x, origin.y + minHeight, origin.z},
          {origin.x + cellSize * static_cast<float>(countX - 1), origin.y + maxHeight,
           origin.z + cellSize * static_cast<float>(countZ - 1)}};
}

bool HeightFieldView::Sample(float x, float z, float& height, Vec3& normal) const noexcept {
  if (!IsValid()) return false;
  float gx = (x - origin.x) / cellSize, gz = (z - origin.z) / cellSize;
  const float maxX = static_cast<float>(countX - 1), maxZ = static_cast<float>(countZ - 1);
  if (!(gx >= 0.0f && gz >= 0.0f && gx <= maxX && gz <= maxZ)) return false;  // also rejects NaN
  // On the far border gx equals countX - 1, which is a sample but not a cell: with 5 samples, gx =
  // 4 becomes cell 3 with fx = 1.
  int i = std::min(static_cast<int>(gx), countX - 2);
  int j = std::min(static_cast<int>(gz), countZ - 2);
  float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
  const float h00 = heights[j * countX + i], h10 = heights[j * countX + i + 1];
  const float h01 = heights[(j + 1) * countX + i], h11 = heights[(j + 1) * countX + i + 1];
  float dhx, dhz;
  if (fx >= fz) {
    dhx = h10 - h00;
    dhz = h11 - h10;
  } else {
    dhx = h11 - h01;
    dhz = h01 - h00;
  }
  // With h00 = 0, h10 = 2, h11 = 3 at fx = 0.5, fz = 0.25, this adds 2 × 0.5 + 1 × 0.25 = 1.25 to
  // origin.y.
  height = origin.y + h00 + dhx * fx + dhz * fz;
  normal = Vec3{-dhx, cellSize, -dhz}.Normalized();
  return true;
}

bool HeightFieldView::Raycast(const Vec3& o, const Vec3& d, float maxT, float& tHit, Vec3& nHit) const noexcept {
  if (!IsValid()) return false;
  Bounds b = bounds();
  Vec3 inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
  float tEnter = 0.0f;
  if (!b.IntersectRay(o, inv, maxT, tEnter)) return false;
  // Where the ray leaves the grid's box (bounded by maxT, which may be infinite).
  float tExit = maxT;
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0.0f) continue;
    float far = ((d[a] > 0.0f ? b.max[a] : b.min[a]) - o[a]) * inv[a];
    if (far < tExit) tExit = far;
  }
  // Walk the cells under the ray in x/z (2D DDA), testing the two triangles of each.
  Vec3 p = o + d * tEnter;
  int ci = Clamp(static_cast<int>(std::floor((p.x - origin.x) / cellSize)), 0, countX - 2);
  int cj = Clamp(static_cast<int>(std::floor((p.z - origin.z) / cellSize)), 0, countZ - 2);
  const int stepI = d.x > 0.0f ? 1 : -1, stepJ = d.z > 0.0f ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  // Distance along the ray to the side where it leaves the cell: going up from cell 3 that is edge
  // 4, going down it is edge 3. An axis the ray does not move along gives infinity, so it is never
  // stepped.
  auto boundaryT = [&](int cell, int step, float o0, float dir, float org) {
    if (dir == 0.0f) return inf;
    float edge = org + cellSize * static_cast<float>(step > 0 ? cell + 1 : cell);
    return (edge - o0) / dir;
  };
  float tMaxI = boundaryT(ci, stepI, o.x, d.x, origin.x);
  float tMaxJ = boundaryT(cj, stepJ, o.z, d.z, origin.z);
  const float tDeltaI = d.x != 0.0f ? cellSize / std::fabs(d.x) : inf;
  const float tDeltaJ = d.z != 0.0f ? cellSize / std::fabs(d.z) : inf;
  const int maxCells = countX + countZ + 2;
  float tCell = tEnter;  // where the ray enters the current cell
  for (int n = 0; n < maxCells; ++n) {
    const float tOut = std::min(std::min(tMaxI, tMaxJ), tExit);
    const float h00 = heights[cj * countX + ci], h10 = heights[cj * countX + ci + 1];
    const float h01 = heights[(cj + 1) * countX + ci], h11 = heights[(cj + 1) * countX + ci + 1];
    // Above the cell's highest corner all the way across: nothing to hit here.
    const float top = origin.y + std::max(std::max(h00, h10), std::max(h01, h11));
    // Height changes linearly along the ray, so the lower of its two end heights is its lowest
    // point over the cell.
    const float yIn = o.y + d.y * tCell, yOut = o.y + d.y * (std::isfinite(tOut) ? tOut : tCell);
    const bool above = std::min(yIn, yOut) > top;
    const float x0 = origin.x + cellSize * static_cast<float>(ci), z0 = origin.z + cellSize * static_cast<float>(cj);
    const float x1 = x0 + cellSize, z1 = z0 + cellSize;
    const float y0 = origin.y;
    Vec3 p00{x0, y0 + h00, z0}, p10{x1, y0 + h10, z0};
    Vec3 p01{x0, y0 + h01, z1}, p11{x1, y0 + h11, z1};
    Vec3 nA = Vec3{-(p10.y - p00.y), cellSize, -(p11.y - p10.y)}.Normalized();
    Vec3 nB = Vec3{-(p11.y - p01.y), cellSize, -(p01.y - p00.y)}.Normalized();
    float best = inf, t = 0.0f;
    Vec3 bestN;
    if (!above) {
      if (RayTriangle(o, d, p00, p10, p11, nA, maxT, t) && t < best) { best = t; bestN = nA; }
      if (RayTriangle(o, d, p00, p11, p01, nB, maxT, t) && t < best) { best = t; bestN = nB; }
    }
    if (best < inf) {
      tHit = best;
      nHit = bestN;
      return true;
    }
    float tNext = std::min(tMaxI, tMaxJ);
    if (tNext > tExit) break;
    tCell = tNext;
    // On an exact tie, at a grid corner, z steps first and x in the next round.
    if (tMaxI < tMaxJ) {
      ci += stepI;
      tMaxI += tDeltaI;
    } else {
      cj += stepJ;
      tMaxJ += tDeltaJ;
    }
    if (ci < 0 || cj < 0 || ci > countX - 2 || cj > countZ - 2) break;
  }
  return false;
}

}  // namespace platform
