// Scenery meshes. Trees and cacti are unions of primitives; tufts are two-sided blades; the backdrop is a
// polar grid whose heights are sums of waves periodic around the ring (so it closes without a seam).
#include "app/gfx/mesh_scenery.h"

#include <algorithm>
#include <cmath>

#include "app/gfx/mesh_nature.h"
#include "app/gfx/mesh_shapes.h"
#include "platform/core/random.h"

namespace app {

using platform::Color;
using platform::Mat4;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

// Scales the colour channels and keeps alpha. Nothing is clamped, so a factor above 1 brightens:
// 1.05 turns a green of 0.46 into 0.483.
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Face normals summed into each vertex (the grid's shared vertices get smooth normals).
void SmoothNormals(MeshData& mesh) {
  // The faces are added on top of what is here, so the straight-up normals that AddGrid wrote must
  // be cleared first or they would bias the sums.
  for (MeshVertex& v : mesh.vertices) v.normal = {};
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    MeshVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
               &c = mesh.vertices[mesh.indices[i + 2]];
    // Left unnormalised on purpose of weighting: the length is twice the triangle's area, so large
    // faces count for more than slivers.
    const Vec3 n = Vec3::Cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (MeshVertex& v : mesh.vertices) {
    v.normal = v.normal.Normalized();
    // A vertex that no triangle uses, or whose faces cancel out, has no direction of its own.
    if (v.normal.SqrLength() == 0.0f) v.normal = Vec3::Up();
  }
}

}  // namespace

MeshData MakeJungleTree(uint32_t seed) {
  // The values below are drawn from this generator in call order, so adding, removing or moving a
  // draw changes everything drawn after it for the same seed.
  platform::Random rng(0x7EEull + seed);
  MeshData tree;
  const Color bark{0.36f, 0.27f, 0.18f}, leaf{0.13f, 0.36f, 0.12f};
  const float lean = rng.Range(-6.0f, 6.0f);
  MeshData trunk = MakeCylinder(0.28f, 6.4f, 8);
  trunk.Paint(bark);
  tree.Append(trunk, Mat4::TRS({0, 3.1f, 0}, Quat::Euler(0, 0, lean), {1, 1, 1}));
  // The trunk flares out at its foot.
  MeshData foot = MakeCone(0.55f, 1.4f, 8);
  foot.Paint(Shade(bark, 0.92f));
  // Centred at half its height, the cone stands on y = 0. Its radius shrinks from 0.55 to the
  // trunk's 0.28 at about y = 0.69.
  tree.Append(foot, Mat4::Translate({0, 0.7f, 0}));
  const Vec3 top{-std::sin(lean * platform::kDeg2Rad) * 6.0f, 6.2f, 0};
  // The canopy: clumps spread wide and flat, the lower ones darker.
  const int clumps = 6;
  for (int i = 0; i < clumps; ++i) {
    // Each clump has a slot of 60 degrees and strays at most 36 into it, so neighbours stay at
    // least 24 degrees apart.
    const float angle = (static_cast<float>(i) + rng.Range(0.0f, 0.6f)) * 2.0f * platform::kPi / clumps;
    // Clump 0 sits in the middle and is raised a metre below, to crown the tree; it takes no draw
    // here.
    const float out = i == 0 ? 0.0f : rng.Range(1.4f, 2.6f);
    const Vec3 at = top + Vec3{std::cos(angle) * out, rng.Range(0.2f, 1.4f) + (i == 0 ? 1.0f : 0.0f), std::sin(angle) * out};
    MeshData clump = MakeSphere(1.0f, 10, 6);
    // With at.y between 6.4 and 8.6 the factor stays within about 0.89 to 1.05.
    clump.Paint(Shade(leaf, 0.85f + 0.1f * at.y / 7.0f + rng.Range(-0.05f, 0.08f)));
    const float r = rng.Range(1.5f, 2.1f);
    tree.Append(clump, Mat4::TRS(at, Quat::Euler(0, rng.Range(0.f, 180.f), 0), {r, r * 0.55f, r}));
  }
  // A couple of bare branches reaching into the canopy.
  for (int i = 0; i < 2; ++i) {
    MeshData branch = MakeCylinder(0.1f, 2.4f, 5);
    branch.Paint(bark);
    tree.Append(branch, Mat4::TRS(top + Vec3{i == 0 ? 0.8f : -0.8f, -0.6f, 0}, Quat::Euler(0, 0, i == 0 ? -50.f : 50.f),
                                  {1, 1, 1}));
  }
  return tree;
}

MeshData MakePine(bool snow) {
  TreeShape shape;
  shape.trunkHeight = 1.6f;
  shape.trunkRadius = 0.2f;
  shape.crownHeight = 6.4f;
  shape.crownRadius = 1.9f;
  shape.layers = 4;
  shape.leafColor = snow ? Color{0.10f, 0.24f, 0.15f} : Color{0.12f, 0.30f, 0.15f};
  MeshData tree = MakeTree(shape);
  if (snow) {
    // Snow lies on the upper faces of every layer, thicker towards the tips.
    const Color white{0.9f, 0.93f, 0.97f};
    // Needs the finished normals and positions from MakeTree. The blend grows with the slope's
    // upward part: a normal.y of 0.3 gives 0.6, and straight up gives 0.95, so a trace of green
    // remains.
    for (MeshVertex& v : tree.vertices)
      if (v.normal.y > 0.25f && v.position.y > shape.trunkHeight)
        v.color = Color::Lerp(v.color, white, std::clamp(0.45f + 0.5f * v.normal.y, 0.0f, 0.95f));
  }
  return tree;
}

MeshData MakeCactus(uint32_t seed) {
  platform::Random rng(0xCAC7ull + seed);
  const Color green{0.30f, 0.46f, 0.24f};
  MeshData cactus;
  const float height = rng.Range(3.2f, 4.4f);
  MeshData column = MakeCapsule(0.32f, height, 10, 6);
  column.Paint(green);
  cactus.Append(column, Mat4::Translate({0, height * 0.5f, 0}));
  for (int side = -1; side <= 1; side += 2) {
    const float at = rng.Range(0.35f, 0.6f) * height, reach = rng.Range(0.7f, 1.0f), up = rng.Range(0.9f, 1.5f);
    // The extra 0.4 is the two end radii, so the straight part is exactly `reach` long and the end
    // hemispheres are centred on the column's axis and at `reach`.
    MeshData out = MakeCapsule(0.2f, reach + 0.4f, 8, 4);
    out.Paint(Shade(green, 0.95f));
    cactus.Append(out, Mat4::TRS({static_cast<float>(side) * reach * 0.5f, at, 0}, Quat::Euler(0, 0, 90), {1, 1, 1}));
    MeshData rise = MakeCapsule(0.2f, up + 0.4f, 8, 4);
    rise.Paint(Shade(green, 1.05f));
    // The lower hemisphere's centre lands at height `at`, the same point as the outer end of the
    // horizontal piece, so the two capsules meet in a round elbow.
    cactus.Append(rise, Mat4::Translate({static_cast<float>(side) * reach, at + up * 0.5f, 0}));
  }
  return cactus;
}

MeshData MakeTuft(bool dry) {
  MeshData tuft;
  const Color base = dry ? Color{0.42f, 0.36f, 0.20f} : Color{0.14f, 0.30f, 0.09f};
  const Color tip = dry ? Color{0.78f, 0.68f, 0.42f} : Color{0.42f, 0.60f, 0.22f};
  const float height = dry ? 0.3f : 0.45f;
  const int blades = 7;
  for (int i = 0; i < blades; ++i) {
    const float a = static_cast<float>(i) * 2.0f * platform::kPi / blades + 0.4f * static_cast<float>(i % 2);
    const Vec3 dir{std::cos(a), 0, std::sin(a)};
    const Vec3 side{-dir.z, 0, dir.x};
    // (i * 5) % 3 runs 0, 2, 1, 0, ..., so the blades take 0.7, 1.0 and 0.85 of the height in turn
    // without a random generator.
    const float h = height * (0.7f + 0.3f * static_cast<float>((i * 5) % 3) / 2.0f);
    const Vec3 foot = dir * 0.03f, tipAt = dir * (0.18f + 0.05f * static_cast<float>(i % 3)) + Vec3{0, h, 0};
    const Vec3 p0 = foot - side * 0.025f, p1 = foot + side * 0.025f;
    // This order matches the triangle (p0, p1, tip): the normal points up and in towards the
    // tuft's middle, and face 1 uses its opposite.
    const Vec3 n = Vec3::Cross(p1 - p0, tipAt - p0).Normalized();
    // Both sides, so the blade shows from everywhere with back faces culled.
    for (int face = 0; face < 2; ++face) {
      const Vec3 fn = face == 0 ? n : -n;
      const Vec3 lit = (fn + Vec3{0, 0.5f, 0}).Normalized();  // blades read a little lit from above
      const uint32_t a0 = tuft.AddVertex(p0, lit, Vec2{0, 0}, base);
      const uint32_t a1 = tuft.AddVertex(p1, lit, Vec2{1, 0}, base);
      const uint32_t a2 = tuft.AddVertex(tipAt, lit, Vec2{0.5f, 1}, tip);
      if (face == 0) tuft.AddTriangle(a0, a1, a2);
      else tuft.AddTriangle(a0, a2, a1);
    }
  }
  return tuft;
}

MeshData MakeBackdrop(std::string_view kind, float innerRadius, float height) {
  innerRadius = std::max(innerRadius, 10.0f);
  height = std::max(height, 0.0f);
  const float outerRadius = innerRadius * 1.7f;
  constexpr int kAround = 192, kOut = 14;
  const bool mountains = kind == "mountains", dunes = kind == "dunes", mesas = kind == "mesas";
  // Waves with whole numbers of periods around the ring.
  auto wave = [](float theta, float t, int k, float phase, float drift) {
    return std::sin(static_cast<float>(k) * theta + phase + drift * t);
  };
  auto heightAt = [&](int ix, int iz) {
    const float theta = static_cast<float>(ix) * 2.0f * platform::kPi / kAround;
    const float t = static_cast<float>(iz) / kOut;  // 0 inner edge, 1 outer
    float n;
    if (mountains) {
      // 1 - |sin| has a sharp crest at each zero crossing, which makes ridges. The weights add up
      // to 1, keeping n within 0 .. 1, and pow needs a base that is not negative.
      n = 0.5f * (1.0f - std::abs(wave(theta, t, 7, 0.3f, 2.0f))) + 0.3f * (1.0f - std::abs(wave(theta, t, 17, 1.1f, 4.0f))) +
          0.2f * (0.5f + 0.5f * wave(theta, t, 37, 2.0f, 6.0f));
      n = std::pow(n, 1.6f);
    } else if (dunes) {
      n = 0.5f + 0.3f * wave(theta, t, 9, 0.7f, 5.0f) + 0.2f * wave(theta, t, 23, 0.2f, 9.0f);
    } else {
      n = 0.5f + 0.25f * wave(theta, t, 5, 0.3f, 1.5f) + 0.15f * wave(theta, t, 13, 1.7f, 3.0f) +
          0.1f * wave(theta, t, 29, 0.9f, 5.0f);
    }
    // Mesas reshape the hill waves: below 0.42 is flat ground, and above about 0.56 the first
    // factor is full, leaving steep walls between. The second steps the tops: n = 0.5 gives 0.56 *
    // 0.9 = 0.504.
    if (mesas) n = std::clamp((n - 0.42f) * 7.0f, 0.0f, 1.0f) * (0.85f + 0.15f * std::floor(n * 3.0f) / 3.0f);
    const float rise = platform::SmoothStep(0.0f, 1.0f, std::min(t / (mesas ? 0.25f : 0.55f), 1.0f));
    // At the inner edge `rise` is 0, so y is -0.4. The added 0.4 cancels that offset at full rise,
    // so the tops reach `height`, or half of it for dunes.
    return -0.4f + (height * (dunes ? 0.5f : 1.0f) + 0.4f) * rise * std::clamp(n, 0.0f, 1.0f);
  };
  MeshData ring;
  // With unit cells and a zero origin, x and z hold the column and row numbers, which the loop
  // below turns into angle and radius.
  detail::AddGrid(ring, kAround, kOut, 1.0f, 1.0f, 0.0f, 0.0f, heightAt);
  for (MeshVertex& v : ring.vertices) {
    const float theta = v.position.x * 2.0f * platform::kPi / kAround;
    const float r = innerRadius + (outerRadius - innerRadius) * v.position.z / kOut;
    // Sine for x and cosine for z keep the grid's orientation; swapping them would mirror the ring
    // and turn its faces down.
    v.position = {r * std::sin(theta), v.position.y, r * std::cos(theta)};
  }
  // Must follow the bending, since the normals depend on the final positions.
  SmoothNormals(ring);
  return ring;
}

}  // namespace app
