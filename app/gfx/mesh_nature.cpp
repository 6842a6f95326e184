// Landscape meshes. Terrain normals come from central differences of the height field; rocks are a
// displaced sphere split into flat facets.
#include "app/gfx/mesh_nature.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/gfx/mesh_shapes.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace app {

using platform::Color;
using platform::Mat4;
using platform::Quat;
using platform::Vec3;

MeshData MakeTerrain(int samplesX, int samplesZ, float cellSize, const std::vector<float>& heights,
                     const TerrainColors& colors) {
  if (samplesX < 2 || samplesZ < 2 || !(cellSize > 0.0f) ||
      heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) {
    platform::LogError("terrain mesh: needs >= 2 x 2 samples, cell size > 0 and samplesX * samplesZ heights "
                       "(got %d x %d, cell %g, %zu heights)", samplesX, samplesZ, static_cast<double>(cellSize),
                       heights.size());
    return {};
  }
  auto h = [&](int x, int z) {
    x = std::clamp(x, 0, samplesX - 1);
    z = std::clamp(z, 0, samplesZ - 1);
    return heights[static_cast<size_t>(z) * static_cast<size_t>(samplesX) + static_cast<size_t>(x)];
  };
  MeshData mesh;
  detail::AddGrid(mesh, samplesX - 1, samplesZ - 1, cellSize, cellSize, 0.0f, 0.0f, h);
  for (int z = 0; z < samplesZ; ++z)
    for (int x = 0; x < samplesX; ++x) {
      // One-sided differences at the edges: the clamped lookup makes the span one cell instead of two.
      float spanX = static_cast<float>(std::min(x + 1, samplesX - 1) - std::max(x - 1, 0)) * cellSize;
      float spanZ = static_cast<float>(std::min(z + 1, samplesZ - 1) - std::max(z - 1, 0)) * cellSize;
      float dx = (h(x + 1, z) - h(x - 1, z)) / spanX;
      float dz = (h(x, z + 1) - h(x, z - 1)) / spanZ;
      MeshVertex& v = mesh.vertices[static_cast<size_t>(z) * static_cast<size_t>(samplesX) + static_cast<size_t>(x)];
      v.normal = Vec3{-dx, 1.0f, -dz}.Normalized();
      float steepness = platform::SmoothStep(0.0f, 1.0f, platform::InverseLerp(0.82f, 0.55f, v.normal.y));
      v.color = Color::Lerp(colors.flat, colors.steep, steepness);
    }
  return mesh;
}

MeshData MakeTree(const TreeShape& shape) {
  const int layers = std::clamp(shape.layers, 1, 8);
  MeshData tree;
  MeshData trunk = MakeCylinder(shape.trunkRadius, shape.trunkHeight + 0.3f * shape.crownHeight, 8);
  trunk.Paint(shape.trunkColor);
  tree.Append(trunk, Mat4::Translate({0, 0.5f * (shape.trunkHeight + 0.3f * shape.crownHeight), 0}));

  // Cones overlap by a third so the crown reads as one body; each is narrower and darker than the last.
  const float coneHeight = shape.crownHeight / (1.0f + 0.6f * static_cast<float>(layers - 1));
  for (int i = 0; i < layers; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(layers);
    float radius = shape.crownRadius * (1.0f - 0.55f * f);
    float base = shape.trunkHeight + static_cast<float>(i) * 0.6f * coneHeight;
    MeshData cone = MakeCone(radius, coneHeight, 12);
    float shade = 1.0f + 0.12f * f;
    cone.Paint({shape.leafColor.r * shade, shape.leafColor.g * shade, shape.leafColor.b * shade, shape.leafColor.a});
    tree.Append(cone, Mat4::Translate({0, base + 0.5f * coneHeight, 0}));
  }
  return tree;
}

MeshData MakeRock(uint32_t seed, float radius) {
  platform::Random rng(0x40C4ull + seed);
  // A few broad bumps and dents on a sphere, then flattened and squashed a little.
  struct Bump {
    Vec3 dir;
    float amount;
  };
  Bump bumps[7];
  for (Bump& b : bumps) b = {rng.OnUnitSphere(), rng.Range(-0.22f, 0.28f)};
  const Vec3 stretch{rng.Range(0.9f, 1.25f), rng.Range(0.6f, 0.8f), rng.Range(0.85f, 1.15f)};
  const float turn = rng.Range(0.0f, 360.0f);

  MeshData smooth = MakeSphere(1.0f, 10, 7);
  for (MeshVertex& v : smooth.vertices) {
    const Vec3 dir = v.position.Normalized();
    float r = 1.0f;
    for (const Bump& b : bumps) r += b.amount * std::pow(std::max(0.0f, Vec3::Dot(dir, b.dir)), 3.0f);
    v.position = Vec3::Scale(dir * (r * radius), stretch);
  }
  const Mat4 orient = Mat4::Rotate(Quat::Euler(0, turn, 0));
  const Color stone{0.52f, 0.50f, 0.47f};
  MeshData rock;
  for (size_t i = 0; i + 2 < smooth.indices.size(); i += 3) {
    Vec3 a = orient.MultiplyPoint3x4(smooth.vertices[smooth.indices[i]].position);
    Vec3 b = orient.MultiplyPoint3x4(smooth.vertices[smooth.indices[i + 1]].position);
    Vec3 c = orient.MultiplyPoint3x4(smooth.vertices[smooth.indices[i + 2]].position);
    Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
    if (n.SqrLength() == 0.0f) continue;
    float shade = rng.Range(0.9f, 1.08f);
    Color col{stone.r * shade, stone.g * shade, stone.b * shade};
    uint32_t first = rock.AddVertex(a, n, smooth.vertices[smooth.indices[i]].uv, col);
    rock.AddVertex(b, n, smooth.vertices[smooth.indices[i + 1]].uv, col);
    rock.AddVertex(c, n, smooth.vertices[smooth.indices[i + 2]].uv, col);
    rock.AddTriangle(first, first + 1, first + 2);
  }
  return rock;
}

MeshData MakeButte(uint32_t seed) {
  platform::Random rng(0xB077Eull + seed);
  constexpr int kAround = 22;
  // The strata from the foot up: each band's top height (0..1 of the pillar), how far its face stands
  // out or in, and its tint. Bands are uneven in thickness; the last is the cap rock.
  struct Band {
    float top, out;
    Color tint;
  };
  const Color pale{1.12f, 1.04f, 0.96f}, plain{1.0f, 1.0f, 1.0f}, dark{0.80f, 0.74f, 0.74f}, red{1.06f, 0.88f, 0.80f};
  const Color tints[] = {plain, pale, dark, red, plain, dark, pale, red};
  const auto shade = [](const Color& c, float by) { return Color{c.r * by, c.g * by, c.b * by, c.a}; };
  std::vector<Band> bands;
  float y = 0.14f;  // above the skirt
  int k = rng.Range(0, 7);
  while (y < 0.86f) {
    y = std::min(0.86f, y + rng.Range(0.07f, 0.16f));
    bands.push_back({y, rng.Range(-0.06f, 0.06f), tints[k++ % 8]});
  }
  bands.push_back({1.0f, 0.09f, pale});  // the cap rock juts out over the softer layers below it
  // The outline round the axis: a few lobes and flutes, the same all the way up, so that the faces read
  // as one weathered column; each pillar has its own.
  const float p1 = rng.Range(0.0f, 6.3f), p2 = rng.Range(0.0f, 6.3f), p3 = rng.Range(0.0f, 6.3f);
  const float lean = rng.Range(-0.025f, 0.025f);
  float wobble[kAround];
  for (float& w : wobble) w = rng.Range(-0.035f, 0.035f);
  // A gentler lobe drifts round as it rises, so that no two strata have quite the same outline.
  auto outline = [&](int i, float h) {
    const float t = 2.0f * platform::kPi * static_cast<float>(i) / kAround;
    return 1.0f + 0.11f * std::sin(2.0f * t + p1) + 0.07f * std::sin(3.0f * t + p2) + 0.05f * std::sin(7.0f * t + p3) +
           0.04f * std::sin(4.0f * t + 7.0f * h + p2) + wobble[i % kAround];
  };
  // The width at height h (0 foot, 1 top): a skirt of fallen rock round the foot, then a steady taper.
  auto width = [](float h) {
    const float skirt = 0.16f * std::pow(std::max(0.0f, 1.0f - h / 0.16f), 2.0f);
    return 0.42f - 0.1f * h + skirt;
  };

  // Rings from the foot up. Where one band meets the next the face steps in or out over a short slope,
  // a ledge; the skirt is a few rings of its own.
  struct Ring {
    float h, radius;
    Color tint;
  };
  std::vector<Ring> rings;
  for (float h : {0.0f, 0.04f, 0.09f, 0.14f}) rings.push_back({h, width(h) * (1.0f + bands[0].out), shade(dark, 0.9f + h)});
  for (size_t b = 0; b < bands.size(); ++b) {
    const float bottom = b == 0 ? 0.14f : bands[b - 1].top + 0.012f;
    if (bottom >= bands[b].top) continue;
    const float r0 = width(bottom) * (1.0f + bands[b].out), r1 = width(bands[b].top) * (1.0f + bands[b].out);
    if (b > 0) rings.push_back({bottom, r0, bands[b].tint});
    rings.push_back({bands[b].top, r1, bands[b].tint});
  }

  MeshData mesh;
  auto point = [&](const Ring& r, int i) {
    const float t = 2.0f * platform::kPi * static_cast<float>(i) / kAround;
    const float radius = r.radius * outline(i, r.h);
    return Vec3{std::cos(t) * radius + lean * r.h, r.h - 0.5f, std::sin(t) * radius};
  };
  auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color tint) {
    // Flat facets, one shade per quad (a, b up the side, c, d the next column): the pillar reads carved.
    // A ledge's top, facing the sky, would shine as a white line round the pillar: it is darker rock.
    if (Vec3::Cross(b - a, c - a).Normalized().y > 0.6f) tint = shade(tint, 0.78f);
    const Color col = shade(tint, rng.Range(0.92f, 1.06f));
    for (const auto& [p, q, r] : {std::array<Vec3, 3>{a, b, c}, std::array<Vec3, 3>{c, b, d}}) {
      const Vec3 n = Vec3::Cross(q - p, r - p).Normalized();
      if (n.SqrLength() == 0.0f) continue;
      const uint32_t first = mesh.AddVertex(p, n, {0, 0}, col);
      mesh.AddVertex(q, n, {0, 1}, col);
      mesh.AddVertex(r, n, {1, 0}, col);
      mesh.AddTriangle(first, first + 1, first + 2);
    }
  };
  for (size_t j = 0; j + 1 < rings.size(); ++j)
    for (int i = 0; i < kAround; ++i)
      face(point(rings[j], i), point(rings[j + 1], i), point(rings[j], i + 1), point(rings[j + 1], i + 1),
           rings[j + 1].tint);
  // The flat top, sun-bleached, and the foot's underside (it stands on the ground, closing the shape).
  const Ring& top = rings.back();
  const Vec3 topCentre{lean * top.h, 0.5f, 0}, footCentre{0, -0.5f, 0};
  const uint32_t capCentre = mesh.AddVertex(topCentre, Vec3::Up(), {0.5f, 0.5f}, shade(pale, 1.05f));
  for (int i = 0; i < kAround; ++i) mesh.AddVertex(point(top, i), Vec3::Up(), {0, 0}, shade(pale, rng.Range(0.97f, 1.05f)));
  for (int i = 0; i < kAround; ++i)
    mesh.AddTriangle(capCentre, capCentre + 1 + static_cast<uint32_t>((i + 1) % kAround), capCentre + 1 + static_cast<uint32_t>(i));
  const uint32_t footMiddle = mesh.AddVertex(footCentre, Vec3::Down(), {0.5f, 0.5f}, dark);
  for (int i = 0; i < kAround; ++i) mesh.AddVertex(point(rings.front(), i), Vec3::Down(), {0, 0}, dark);
  for (int i = 0; i < kAround; ++i)
    mesh.AddTriangle(footMiddle, footMiddle + 1 + static_cast<uint32_t>(i), footMiddle + 1 + static_cast<uint32_t>((i + 1) % kAround));
  return mesh;
}

MeshData MakeWater(float size, int cells) {
  MeshData water = MakePlane(size, size, cells, cells);
  water.Paint({0.16f, 0.36f, 0.50f});
  return water;
}

std::vector<float> MakeHillHeights(int samples, float cellSize, uint32_t seed, float amplitude) {
  samples = std::max(samples, 2);
  platform::Random rng(0x4111ull + seed);
  struct Wave {
    float kx, kz, phase, weight;
  };
  Wave waves[5];
  for (int i = 0; i < 5; ++i) {
    float wavelength = rng.Range(25.0f, 90.0f) / static_cast<float>(i + 1);
    float angle = rng.Range(0.0f, 2.0f * platform::kPi);
    float k = 2.0f * platform::kPi / wavelength;
    waves[i] = {k * std::cos(angle), k * std::sin(angle), rng.Range(0.0f, 6.283f), 1.0f / static_cast<float>(i + 1)};
  }
  std::vector<float> heights(static_cast<size_t>(samples) * static_cast<size_t>(samples));
  for (int z = 0; z < samples; ++z)
    for (int x = 0; x < samples; ++x) {
      float px = static_cast<float>(x) * cellSize, pz = static_cast<float>(z) * cellSize, sum = 0.0f;
      for (const Wave& w : waves) sum += w.weight * std::sin(w.kx * px + w.kz * pz + w.phase);
      heights[static_cast<size_t>(z) * static_cast<size_t>(samples) + static_cast<size_t>(x)] = amplitude * 0.5f * sum;
    }
  return heights;
}

}  // namespace app
