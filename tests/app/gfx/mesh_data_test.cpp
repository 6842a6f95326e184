// Procedural meshes: every named mesh is well formed and faces outwards, the height field keeps its
// samples, and transforms keep faces the right way round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/gfx/mesh_library.h"
#include "app/gfx/mesh_nature.h"
#include "app/gfx/mesh_shapes.h"
#include "platform/core/log.h"

namespace {

using app::MeshData;
using platform::Vec3;

// The cross product is left unnormalised: its direction follows the winding and its length is
// twice the triangle's area, so callers can use it for both tests. Triangle 2 reads indices 6, 7
// and 8.
Vec3 FaceNormal(const MeshData& m, size_t tri) {
  const Vec3& a = m.vertices[m.indices[3 * tri]].position;
  const Vec3& b = m.vertices[m.indices[3 * tri + 1]].position;
  const Vec3& c = m.vertices[m.indices[3 * tri + 2]].position;
  return Vec3::Cross(b - a, c - a);
}

Vec3 Centroid(const MeshData& m, size_t tri) {
  return (m.vertices[m.indices[3 * tri]].position + m.vertices[m.indices[3 * tri + 1]].position +
          m.vertices[m.indices[3 * tri + 2]].position) / 3.0f;
}

// Indices in range, unit normals, no sliver triangles, and each face's winding agrees with its normals.
void ExpectWellFormed(const MeshData& m, const std::string& name) {
  // The order matters: the index range is proven before any index is used for a lookup. A failed
  // ASSERT leaves only this helper, so the calling test goes on.
  ASSERT_FALSE(m.Empty()) << name;
  ASSERT_EQ(m.indices.size() % 3, 0u) << name;
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << name;
  for (const app::MeshVertex& v : m.vertices) ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f) << name;
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    const Vec3 face = FaceNormal(m, t);
    // Checked before the face is normalised, since a direction cannot be taken from a triangle
    // without area.
    ASSERT_GT(face.Length(), 1e-7f) << name << " triangle " << t << " has no area";
    Vec3 sum;
    for (int k = 0; k < 3; ++k) sum += m.vertices[m.indices[3 * t + k]].normal;
    // Smooth shading can tilt corner normals away from the flat face, so only the sign of the
    // agreement is tested, not its size.
    ASSERT_GT(Vec3::Dot(face.Normalized(), sum.Normalized()), 0.0f) << name << " triangle " << t << " is wound backwards";
  }
}

// Every face of a closed shape looks away from the shape's middle.
void ExpectFacesOutward(const MeshData& m, const std::string& name) {
  Vec3 lo, hi;
  m.Bounds(lo, hi);
  // Comparing with the middle of the bounds works only for shapes whose every face can be seen
  // from there. For a unit box the face at x = 0.5 gives a positive product with its outward
  // normal, and reversed winding makes it negative.
  const Vec3 middle = (lo + hi) * 0.5f;
  for (size_t t = 0; t < m.TriangleCount(); ++t)
    ASSERT_GT(Vec3::Dot(FaceNormal(m, t), Centroid(m, t) - middle), 0.0f) << name << " triangle " << t;
}

TEST(NamedMeshes, EveryNameBuildsAWellFormedMesh) {
  for (std::string_view name : app::NamedMeshNames()) {
    std::optional<MeshData> mesh = app::BuildNamedMesh(name);
    ASSERT_TRUE(mesh.has_value()) << name;
    ExpectWellFormed(*mesh, std::string(name));
  }
}

TEST(NamedMeshes, ClosedShapesFaceOutwards) {
  for (const char* name : {"box", "sphere", "cylinder", "capsule", "cone", "rock", "rock:7"})
    ExpectFacesOutward(*app::BuildNamedMesh(name), name);
}

TEST(NamedMeshes, FlatMeshesFaceUp) {
  for (const char* name : {"plane", "water", "water:ice", "water:muddy", "terrain"}) {
    MeshData m = *app::BuildNamedMesh(name);
    // Only the sign of y counts, so the unnormalised normal will do and sloping ground passes as
    // well.
    for (size_t t = 0; t < m.TriangleCount(); ++t) ASSERT_GT(FaceNormal(m, t).y, 0.0f) << name;
  }
}

// The outward check for closed shapes does not suit these pillars: an upward ledge below
// mid-height would point towards the middle and fail. Walls are therefore compared with the
// vertical axis, and level faces by their height.
TEST(NamedMeshes, RockPillarsFaceAwayFromTheirAxisWithTheTopUpAndTheFootDown) {
  for (const char* name : {"butte", "butte:1", "butte:2", "butte:9"}) {
    const MeshData m = *app::BuildNamedMesh(name);
    Vec3 lo, hi;
    m.Bounds(lo, hi);
    // It stands in for a tall box: the unit box's height, about its width at the foot.
    EXPECT_NEAR(lo.y, -0.5f, 1e-4f) << name;
    EXPECT_NEAR(hi.y, 0.5f, 1e-4f) << name;
    EXPECT_GT(hi.x - lo.x, 0.8f) << name;
    EXPECT_LT(hi.x - lo.x, 1.5f) << name;
    float footWidth = 0.0f, topWidth = 0.0f;
    for (const app::MeshVertex& v : m.vertices) {
      // Distance from the vertical axis. The largest value in a thin band at each end gives a
      // radius, so a foot of 0.6 needs a top below 0.48.
      const float out = std::hypot(v.position.x, v.position.z);
      if (v.position.y < -0.49f) footWidth = std::max(footWidth, out);
      if (v.position.y > 0.49f) topWidth = std::max(topWidth, out);
    }
    EXPECT_LT(topWidth, 0.8f * footWidth) << name << " does not taper";
    for (size_t t = 0; t < m.TriangleCount(); ++t) {
      const Vec3 n = FaceNormal(m, t).Normalized(), c = Centroid(m, t);
      // An upward share above 0.98 means the face lies within about 11 degrees of level; anything
      // steeper is judged as a wall.
      if (std::abs(n.y) > 0.98f) {
        // The flat top faces up and the foot down; ledges between the strata face up too.
        if (c.y < -0.49f) ASSERT_LT(n.y, 0.0f) << name << " triangle " << t;
        else ASSERT_GT(n.y, 0.0f) << name << " triangle " << t;
      } else {
        // The height part is left out, so a leaning wall still passes as long as it faces away
        // from the axis.
        ASSERT_GT(n.x * c.x + n.z * c.z, 0.0f) << name << " triangle " << t << " faces into the pillar";
      }
    }
  }
  // Seeds give different pillars.
  EXPECT_NE(app::BuildNamedMesh("butte:1")->vertices[5].position.x, app::BuildNamedMesh("butte:2")->vertices[5].position.x);
}

TEST(NamedMeshes, UnknownNamesAndBadSeedsGiveNothing) {
  // Besides unknown names, this covers seeds that are empty, negative or not numbers, and box:3,
  // where a name valid on its own takes no seed.
  for (const char* name : {"", "boxx", "rock:", "rock:-1", "rock:abc", "box:3", "tree:2", "butte:", "butte:x"})
    EXPECT_FALSE(app::BuildNamedMesh(name).has_value()) << name;
}

TEST(NamedMeshes, PrimitivesHaveTheUsualSizes) {
  struct Case {
    const char* name;
    Vec3 size;
  };
  const Case cases[] = {{"box", {1, 1, 1}},      {"sphere", {1, 1, 1}}, {"cylinder", {1, 2, 1}},
                        {"capsule", {1, 2, 1}},  {"cone", {1, 1, 1}},   {"plane", {10, 0, 10}}};
  for (const Case& c : cases) {
    Vec3 lo, hi;
    app::BuildNamedMesh(c.name)->Bounds(lo, hi);
    const Vec3 size = hi - lo, centre = (hi + lo) * 0.5f;
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-2f) << c.name;
    // Each primitive is centred on the origin, so a box spans -0.5 to 0.5 on every axis.
    EXPECT_NEAR(centre.Length(), 0.0f, 1e-2f) << c.name;
  }
}

TEST(Terrain, HasOneVertexPerSampleAtItsHeight) {
  const int sx = 5, sz = 4;
  const float cell = 2.0f;
  std::vector<float> heights;
  for (int z = 0; z < sz; ++z)
    for (int x = 0; x < sx; ++x) heights.push_back(0.5f * cell * static_cast<float>(x));  // rises 0.5 per metre along X
  MeshData m = app::MakeTerrain(sx, sz, cell, heights);
  ExpectWellFormed(m, "terrain");
  ASSERT_EQ(m.vertices.size(), static_cast<size_t>(sx * sz));
  // Every grid cell is split into two triangles: 2 * 4 * 3 = 24.
  EXPECT_EQ(m.TriangleCount(), static_cast<size_t>(2 * (sx - 1) * (sz - 1)));
  // Samples are stored row by row along X, so this is vertex 2 * 5 + 3 = 13, placed at x = 3 * 2
  // and z = 2 * 2 with height 3.
  const app::MeshVertex& v = m.vertices[2 * sx + 3];  // sample x = 3, z = 2
  EXPECT_FLOAT_EQ(v.position.x, 6.0f);
  EXPECT_FLOAT_EQ(v.position.z, 4.0f);
  EXPECT_FLOAT_EQ(v.position.y, heights[2 * sx + 3]);
  // A surface rising 0.5 per unit of X has the normal (-0.5, 1, 0). The slope is uniform, so
  // vertices on the border must have it too.
  const Vec3 expected = Vec3{-0.5f, 1.0f, 0.0f}.Normalized();
  for (const app::MeshVertex& p : m.vertices) EXPECT_NEAR(Vec3::Dot(p.normal, expected), 1.0f, 1e-5f);
}

TEST(Terrain, BadHeightFieldIsReportedAndGivesNoMesh) {
  std::vector<std::string> logged;
  auto previous = platform::SetLogSink([&](platform::LogLevel, const std::string& line) { logged.push_back(line); });
  // The three bad fields are 8 heights for 9 samples, a grid only one sample wide, and a cell size
  // of zero. Each must log exactly one line.
  EXPECT_TRUE(app::MakeTerrain(3, 3, 1.0f, std::vector<float>(8, 0.0f)).Empty());
  EXPECT_TRUE(app::MakeTerrain(1, 3, 1.0f, std::vector<float>(3, 0.0f)).Empty());
  EXPECT_TRUE(app::MakeTerrain(3, 3, 0.0f, std::vector<float>(9, 0.0f)).Empty());
  // The sink refers to the local vector, so the old one has to be back before this test returns.
  // The checks above are EXPECTs, which do not return early and skip this.
  platform::SetLogSink(previous);
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("8 heights"), std::string::npos) << logged[0];
}

TEST(Rock, SameSeedSameRockOtherSeedOtherRock) {
  MeshData a = app::MakeRock(3), b = app::MakeRock(3), c = app::MakeRock(4);
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  for (size_t i = 0; i < a.vertices.size(); ++i) ASSERT_EQ(a.vertices[i].position, b.vertices[i].position);
  bool differs = false;
  // Different seeds may give different vertex counts, so the loop stops at the shorter list; one
  // differing position is enough.
  for (size_t i = 0; i < a.vertices.size() && i < c.vertices.size(); ++i)
    differs = differs || !(a.vertices[i].position == c.vertices[i].position);
  EXPECT_TRUE(differs);
}

TEST(Tree, StandsOnTheOriginWithItsCrownAboveTheTrunk) {
  app::TreeShape shape;
  MeshData tree = app::MakeTree(shape);
  Vec3 lo, hi;
  tree.Bounds(lo, hi);
  EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hi.y, shape.trunkHeight + shape.crownHeight, 1e-3f);
  EXPECT_NEAR(hi.x - lo.x, 2.0f * shape.crownRadius, 0.05f);
}

TEST(MeshAppend, MirroringTransformKeepsFacesOutward) {
  MeshData mirrored;
  // Scaling X by -1 mirrors the box and would turn every triangle inside out, so Append has to
  // reverse the winding to keep it in step with the normals.
  mirrored.Append(app::MakeBox(), platform::Mat4::Scale({-1, 2, 1}));
  ExpectWellFormed(mirrored, "mirrored box");
  ExpectFacesOutward(mirrored, "mirrored box");
}

TEST(MeshAppend, NonUniformScaleKeepsNormalsPerpendicularToFaces) {
  MeshData squashed;
  // Normals cannot simply be scaled like positions. A face along (1, -1, 0) becomes (3, -0.5, 0);
  // its normal (1, 1, 0) must become (1/3, 2, 0) to stay perpendicular, since 1 - 1 = 0, whereas
  // (3, 0.5, 0) would give 8.75.
  squashed.Append(app::MakeSphere(), platform::Mat4::Scale({3, 0.5f, 1}));
  // Every seventh triangle is a sample, and the 0.8 limit leaves room for a smooth corner normal
  // to differ from its flat face.
  for (size_t t = 0; t < squashed.TriangleCount(); t += 7) {
    const Vec3 face = FaceNormal(squashed, t).Normalized();
    const Vec3 n = squashed.vertices[squashed.indices[3 * t]].normal;
    EXPECT_GT(Vec3::Dot(face, n), 0.8f) << t;
  }
}

}  // namespace
