// The rifles' metal parts and furniture: each rifle is one table of its parts (`RifleParts`), built in order.
#include "app/gfx/mesh_rifles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/gfx/mesh_shapes.h"
#include "platform/core/quat.h"

namespace app {
namespace {

using platform::Color;
using platform::Mat4;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

const Color kGunmetal{0.17f, 0.17f, 0.19f};
const Color kBlued{0.11f, 0.12f, 0.15f};
const Color kScope{0.13f, 0.16f, 0.20f};
const Color kLens{0.35f, 0.62f, 0.78f};
const Color kSteel{0.42f, 0.43f, 0.46f};

// ---------------------------------------------------------------------------------------------------
// Furniture: a loft of chamfered cross-sections along z, flat-shaded so the pattern reads per face.

struct Section {
  float z, top, bottom, halfWidth;
};

float Fract(float v) { return v - std::floor(v); }
float Hash(int a, int b, int c) {
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^ static_cast<uint32_t>(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Brightness of the pattern at a point of the furniture (multiplied into the material's colour).
float PatternTone(StockPattern pattern, const Vec3& p) {
  switch (pattern) {
    case StockPattern::Plain:
      return 0.9f + 0.1f * std::sin(p.z * 160.0f + std::sin(p.y * 90.0f) * 1.5f);
    case StockPattern::Camo: {
      const float n = std::sin(p.z * 38.0f + 1.3f) * std::sin(p.y * 55.0f + p.z * 21.0f) +
                      0.6f * std::sin(p.x * 70.0f + p.z * 61.0f + 2.1f);
      return n > 0.45f ? 0.42f : (n > -0.25f ? 1.0f : 0.7f);
    }
    case StockPattern::Tiger:
      return Fract((p.z + p.y * 0.8f) * 22.0f + 0.3f * std::sin(p.y * 120.0f)) < 0.32f ? 0.3f : 1.0f;
    case StockPattern::Digital: {
      const float cell = 0.018f;
      const float h = Hash(static_cast<int>(std::floor(p.z / cell)), static_cast<int>(std::floor(p.y / cell)),
                           static_cast<int>(std::floor(p.x / cell)));
      return h < 0.3f ? 0.5f : (h < 0.6f ? 0.78f : 1.0f);
    }
  }
  return 1.0f;
}

std::array<Vec3, 8> Ring(const Section& s) {
  const float h = s.top - s.bottom;
  const float c = 0.3f * std::min(s.halfWidth, 0.5f * h);
  const float w = s.halfWidth;
  return {Vec3{-w + c, s.top, s.z}, Vec3{w - c, s.top, s.z},        Vec3{w, s.top - c, s.z},    Vec3{w, s.bottom + c, s.z},
          Vec3{w - c, s.bottom, s.z}, Vec3{-w + c, s.bottom, s.z}, Vec3{-w, s.bottom + c, s.z}, Vec3{-w, s.top - c, s.z}};
}

// One flat face (three or four corners), its winding turned so that its normal points along `outward`.
void Face(MeshData& mesh, const Vec3* corners, int count, const Vec3& outward, const Color& color) {
  Vec3 n = Vec3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
  const bool flip = Vec3::Dot(n, outward) < 0.0f;
  if (flip) n = n * -1.0f;
  n = n.Normalized();
  std::array<uint32_t, 4> idx{};
  for (int i = 0; i < count; ++i) idx[static_cast<size_t>(i)] = mesh.AddVertex(corners[i], n, Vec2{}, color);
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    if (flip) mesh.AddTriangle(a, c, b);
    else mesh.AddTriangle(a, b, c);
  };
  tri(idx[0], idx[1], idx[2]);
  if (count == 4) tri(idx[0], idx[2], idx[3]);
}

// Sections are refined to at most `step` apart so that the pattern has faces to fall on.
void Loft(MeshData& mesh, const std::vector<Section>& sections, StockPattern pattern, float step) {
  std::vector<Section> fine;
  for (size_t i = 0; i + 1 < sections.size(); ++i) {
    const Section& a = sections[i];
    const Section& b = sections[i + 1];
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(b.z - a.z) / step)));
    for (int k = 0; k < pieces; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(pieces);
      fine.push_back({a.z + (b.z - a.z) * t, a.top + (b.top - a.top) * t, a.bottom + (b.bottom - a.bottom) * t,
                      a.halfWidth + (b.halfWidth - a.halfWidth) * t});
    }
  }
  fine.push_back(sections.back());
  for (size_t i = 0; i + 1 < fine.size(); ++i) {
    const auto ra = Ring(fine[i]);
    const auto rb = Ring(fine[i + 1]);
    const Vec3 axis{0.0f, 0.25f * (fine[i].top + fine[i].bottom + fine[i + 1].top + fine[i + 1].bottom),
                    0.5f * (fine[i].z + fine[i + 1].z)};
    for (size_t k = 0; k < 8; ++k) {
      const size_t m = (k + 1) % 8;
      const Vec3 quad[4] = {ra[k], ra[m], rb[m], rb[k]};
      const Vec3 centre = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
      const float tone = PatternTone(pattern, centre);
      Face(mesh, quad, 4, centre - axis, Color{tone, tone, tone});
    }
  }
  // End caps.
  for (int end = 0; end < 2; ++end) {
    const Section& s = end == 0 ? fine.front() : fine.back();
    const auto r = Ring(s);
    const Vec3 centre{0.0f, 0.5f * (s.top + s.bottom), s.z};
    const Vec3 out{0.0f, 0.0f, end == 0 ? -1.0f : 1.0f};
    const float tone = PatternTone(pattern, centre) * 0.85f;
    for (size_t k = 0; k < 8; ++k) {
      const Vec3 tri[3] = {centre, r[k], r[(k + 1) % 8]};
      Face(mesh, tri, 3, out, Color{tone, tone, tone});
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Parts: each rifle is a table of them, assembled in the table's order.

// One primitive of a rifle in its colour, centred at `at` and turned by `euler` (degrees). A row may stand
// for a run of equal parts, the n-th moved by n x `step` (a rail's slots).
struct Part {
  enum class Shape { Block, Rod, Knob };
  Shape shape = Shape::Block;
  Vec3 size;         // Block: edge lengths; Rod: radius, length along its axis (y before the turn); Knob: radius
  int segments = 0;  // Rod: round its side
  Vec3 at, euler;
  Color color;
  int copies = 1;
  Vec3 step;
};

// A box from its centre and edge lengths.
Part Block(const Vec3& centre, const Vec3& size, const Color& color, const Vec3& euler = {}) {
  return {Part::Shape::Block, size, 0, centre, euler, color};
}
// A round rod, its axis along y before `euler` turns it.
Part Rod(float radius, float length, int segments, const Vec3& centre, const Vec3& euler, const Color& color) {
  return {Part::Shape::Rod, {radius, length, 0}, segments, centre, euler, color};
}
// A round tube along z from z0 to z1.
Part TubeZ(float x, float y, float z0, float z1, float radius, const Color& color, int segments = 14) {
  return Rod(radius, z1 - z0, segments, {x, y, 0.5f * (z0 + z1)}, {90, 0, 0}, color);
}
// A ball, such as a bolt handle's knob.
Part Knob(float radius, const Vec3& centre, const Color& color) {
  return {Part::Shape::Knob, {radius, 0, 0}, 0, centre, {}, color};
}
Part Repeated(Part part, int copies, const Vec3& step) {
  part.copies = copies;
  part.step = step;
  return part;
}

void Assemble(MeshData& mesh, const std::vector<Part>& parts) {
  for (const Part& part : parts) {
    MeshData shape;
    switch (part.shape) {
      case Part::Shape::Block: shape = MakeBox(part.size); break;
      case Part::Shape::Rod: shape = MakeCylinder(part.size.x, part.size.y, part.segments); break;
      case Part::Shape::Knob: shape = MakeSphere(part.size.x, 10, 6); break;
    }
    for (int n = 0; n < part.copies; ++n) {
      const Vec3 at = part.at + part.step * static_cast<float>(n);
      mesh.Append(shape, Mat4::TRS(at, Quat::Euler(part.euler), Vec3::One()), part.color);
    }
  }
}

// A length of the furniture: a loft through its sections, refined to at most `step` apart.
struct Furniture {
  std::vector<Section> sections;
  float step = 0.02f;
};

// What a rifle is built of: its metal parts; its furniture's lofts and the furniture's parts that are not
// lofted (light grey, so that the skin's material colours them too), which come first.
struct RifleParts {
  std::vector<Part> metal;
  std::vector<Part> fittings;
  std::vector<Furniture> furniture;
};

RifleParts Hunter() {
  RifleParts r;
  r.metal = {
      TubeZ(0, 0, -0.09f, 0.12f, 0.023f, kBlued),                            // round receiver
      TubeZ(0, 0.005f, 0.12f, 0.40f, 0.0125f, kBlued),                        // barrel, thick near the chamber
      TubeZ(0, 0.005f, 0.40f, 0.67f, 0.0095f, kBlued),                        // and tapering to the muzzle
      TubeZ(0, 0.062f, -0.11f, 0.15f, 0.016f, kScope),                        // scope tube
      TubeZ(0, 0.062f, 0.10f, 0.17f, 0.025f, kScope),                         // objective bell
      TubeZ(0, 0.062f, 0.171f, 0.173f, 0.021f, kLens, 16),                    // front lens
      TubeZ(0, 0.062f, -0.14f, -0.10f, 0.02f, kScope),                        // eyepiece
      Block({0, 0.036f, -0.05f}, {0.012f, 0.03f, 0.014f}, kGunmetal),         // rear ring
      Block({0, 0.036f, 0.07f}, {0.012f, 0.03f, 0.014f}, kGunmetal),          // front ring
      Rod(0.005f, 0.06f, 8, {0.03f, -0.005f, -0.06f}, {0, 0, 70}, kSteel),    // bolt handle
      Knob(0.011f, {0.058f, -0.017f, -0.06f}, kSteel),                        // its knob
      Block({0, -0.03f, 0.02f}, {0.03f, 0.012f, 0.07f}, kGunmetal),           // floorplate
      Block({0, -0.055f, -0.05f}, {0.008f, 0.035f, 0.05f}, kGunmetal),        // trigger guard
  };
  // Classic sporter stock: butt, a dropped comb, the slim wrist, the action bed and a long forend.
  r.furniture = {{{{-0.38f, 0.005f, -0.12f, 0.021f},
                   {-0.30f, 0.01f, -0.105f, 0.022f},
                   {-0.20f, 0.0f, -0.07f, 0.02f},
                   {-0.12f, -0.01f, -0.055f, 0.016f},
                   {-0.09f, -0.008f, -0.05f, 0.024f},
                   {0.12f, -0.008f, -0.04f, 0.024f},
                   {0.30f, -0.004f, -0.03f, 0.019f},
                   {0.40f, -0.002f, -0.022f, 0.014f}}}};
  return r;
}

RifleParts Marksman() {
  RifleParts r;
  r.metal = {
      Block({0, 0.0f, 0.02f}, {0.056f, 0.062f, 0.28f}, kGunmetal),           // flat-top receiver
      Block({0, 0.036f, 0.02f}, {0.03f, 0.012f, 0.30f}, kBlued),             // scope base
      TubeZ(0, 0.006f, 0.16f, 0.76f, 0.016f, kBlued, 12),                    // heavy barrel (facets read as flutes)
      Block({0, 0.006f, 0.79f}, {0.046f, 0.034f, 0.06f}, kGunmetal),         // muzzle brake
      Block({0.024f, 0.006f, 0.79f}, {0.004f, 0.02f, 0.04f}, kBlued),        // its ports
      Block({-0.024f, 0.006f, 0.79f}, {0.004f, 0.02f, 0.04f}, kBlued),
      TubeZ(0, 0.078f, -0.15f, 0.22f, 0.021f, kScope),                       // long scope
      TubeZ(0, 0.078f, 0.16f, 0.26f, 0.033f, kScope),                        // wide objective
      TubeZ(0, 0.078f, 0.261f, 0.263f, 0.029f, kLens, 16),
      TubeZ(0, 0.078f, -0.19f, -0.14f, 0.024f, kScope),                      // eyepiece
      TubeZ(0.0f, 0.104f, 0.0f, 0.03f, 0.009f, kScope, 8),                   // elevation turret
      Block({0, -0.075f, 0.05f}, {0.036f, 0.09f, 0.075f}, kGunmetal),        // deep box magazine
      Rod(0.006f, 0.07f, 8, {0.03f, 0.0f, -0.09f}, {0, 0, 90}, kSteel),      // bolt handle
      Knob(0.012f, {0.066f, 0.0f, -0.09f}, kSteel),
      Rod(0.005f, 0.22f, 6, {0.016f, -0.03f, 0.52f}, {78, 0, 8}, kGunmetal),   // bipod, folded
      Rod(0.005f, 0.22f, 6, {-0.016f, -0.03f, 0.52f}, {78, 0, -8}, kGunmetal),
      Block({0, -0.02f, 0.42f}, {0.05f, 0.016f, 0.03f}, kGunmetal),          // bipod clamp
      Block({0, -0.06f, -0.06f}, {0.008f, 0.035f, 0.05f}, kGunmetal),        // trigger guard
  };
  // Chassis stock: straight comb with a cheek riser, a vertical grip, a square forend under the barrel.
  r.furniture = {
      {{{-0.42f, 0.03f, -0.11f, 0.02f},
        {-0.36f, 0.045f, -0.11f, 0.02f},
        {-0.22f, 0.045f, -0.07f, 0.018f},
        {-0.18f, 0.01f, -0.05f, 0.018f},
        {-0.12f, -0.01f, -0.04f, 0.022f}}},
      {{{-0.14f, -0.03f, -0.13f, 0.016f}, {-0.10f, -0.03f, -0.13f, 0.016f}}, 0.01f},  // grip
      {{{0.16f, -0.012f, -0.045f, 0.028f}, {0.50f, -0.012f, -0.045f, 0.028f}}},        // forend
  };
  return r;
}

RifleParts Tactical() {
  // Curved magazine: three boxes, each tipped a little further forward.
  const auto magazine = [](float k) {
    return Block({0, -0.06f - 0.034f * k, 0.07f + 0.012f * k * k}, {0.026f, 0.038f, 0.05f}, kGunmetal,
                 {-12.0f * k, 0, 0});
  };
  RifleParts r;
  r.metal = {
      Block({0, 0.012f, 0.02f}, {0.05f, 0.04f, 0.24f}, kGunmetal),                                // upper receiver
      Block({0, -0.025f, 0.0f}, {0.046f, 0.036f, 0.18f}, kBlued),                                 // lower receiver
      Repeated(Block({0, 0.037f, -0.08f}, {0.03f, 0.01f, 0.016f}, kBlued), 9, {0, 0, 0.026f}),    // top rail, slotted
      TubeZ(0, 0.012f, 0.42f, 0.53f, 0.0105f, kBlued),               // short barrel out of the handguard
      TubeZ(0, 0.012f, 0.53f, 0.57f, 0.014f, kGunmetal, 6),          // flash hider
      Block({0, 0.058f, 0.0f}, {0.034f, 0.034f, 0.08f}, kScope),     // compact sight body
      TubeZ(0, 0.06f, 0.041f, 0.043f, 0.014f, kLens, 12),
      TubeZ(0, 0.06f, -0.043f, -0.041f, 0.014f, kLens, 12),
      magazine(0),
      magazine(1),
      magazine(2),
      Block({0, -0.07f, -0.07f}, {0.03f, 0.07f, 0.035f}, kBlued, {-20, 0, 0}),  // pistol grip
      Block({0.03f, 0.015f, -0.07f}, {0.012f, 0.01f, 0.02f}, kSteel),           // charging handle
  };
  // Skeleton stock on a buffer tube, and an octagonal handguard around the barrel.
  r.fittings = {TubeZ(0, 0.0f, -0.26f, -0.09f, 0.014f, Color{0.8f, 0.8f, 0.8f}, 10)};  // buffer tube
  r.furniture = {
      {{{-0.30f, 0.03f, -0.09f, 0.02f}, {-0.27f, 0.035f, -0.09f, 0.02f}}, 0.01f},      // butt plate
      {{{-0.27f, 0.035f, 0.015f, 0.012f}, {-0.18f, 0.02f, 0.005f, 0.012f}}, 0.015f},   // upper strut
      {{{-0.27f, -0.05f, -0.075f, 0.012f}, {-0.2f, -0.02f, -0.04f, 0.012f}}, 0.015f},  // lower strut
      {{{0.14f, 0.042f, -0.02f, 0.026f}, {0.42f, 0.042f, -0.02f, 0.026f}}},            // handguard
  };
  return r;
}

RifleParts PartsOf(RifleModel model) {
  switch (model) {
    case RifleModel::Hunter: return Hunter();
    case RifleModel::Marksman: return Marksman();
    case RifleModel::Tactical: return Tactical();
  }
  return {};
}

struct Named {
  std::string_view name;
  RifleModel model;
};
constexpr Named kRifles[] = {{"rifle_hunter", RifleModel::Hunter},
                             {"rifle_marksman", RifleModel::Marksman},
                             {"rifle_tactical", RifleModel::Tactical}};

std::optional<StockPattern> PatternNamed(std::string_view name) {
  if (name.empty() || name == "plain") return StockPattern::Plain;
  if (name == "camo") return StockPattern::Camo;
  if (name == "tiger") return StockPattern::Tiger;
  if (name == "digital") return StockPattern::Digital;
  return std::nullopt;
}

}  // namespace

MeshData MakeRifleMetal(RifleModel model) {
  MeshData m;
  Assemble(m, PartsOf(model).metal);
  return m;
}

MeshData MakeRifleStock(RifleModel model, StockPattern pattern) {
  const RifleParts parts = PartsOf(model);
  MeshData m;
  Assemble(m, parts.fittings);
  for (const Furniture& f : parts.furniture) Loft(m, f.sections, pattern, f.step);
  return m;
}

std::optional<MeshData> BuildRifleMesh(std::string_view name) {
  std::string_view base = name;
  std::string_view pattern;
  if (size_t colon = name.find(':'); colon != std::string_view::npos) {
    base = name.substr(0, colon);
    pattern = name.substr(colon + 1);
    if (pattern.empty()) return std::nullopt;
  }
  constexpr std::string_view kStock = "_stock";
  for (const Named& r : kRifles) {
    if (base == r.name && pattern.empty()) return MakeRifleMetal(r.model);
    if (base.size() == r.name.size() + kStock.size() && base.substr(0, r.name.size()) == r.name &&
        base.substr(r.name.size()) == kStock) {
      const std::optional<StockPattern> p = PatternNamed(pattern);
      if (!p) return std::nullopt;
      return MakeRifleStock(r.model, *p);
    }
  }
  return std::nullopt;
}

const std::vector<std::string_view>& RifleMeshNames() {
  static const std::vector<std::string_view> names = {"rifle_hunter",   "rifle_hunter_stock",   "rifle_marksman",
                                                      "rifle_marksman_stock", "rifle_tactical", "rifle_tactical_stock"};
  return names;
}

}  // namespace app
