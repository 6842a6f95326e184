// The three rifles look different: their metal parts differ in length and build, their furniture in
// shape, and a skin's pattern changes the furniture's tones, not its shape.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/gfx/mesh_library.h"
#include "app/gfx/mesh_rifles.h"

namespace {

using app::MeshData;
using platform::Vec3;

struct Box3 {
  Vec3 lo, hi;
};
Box3 BoundsOf(const MeshData& m) {
  Box3 b;
  m.Bounds(b.lo, b.hi);
  return b;
}

TEST(RifleMeshes, EachRifleHasItsOwnLengthAndBuild) {
  struct Case {
    const char* name;
    float muzzleZ;  // where the barrel ends (the rig's muzzle point)
  };
  const Case cases[] = {{"rifle_hunter", 0.67f}, {"rifle_marksman", 0.82f}, {"rifle_tactical", 0.57f}};
  // Sets drop duplicates, so a size of 3 after the loop means that no two rifles share a value.
  std::set<size_t> vertexCounts;
  std::set<int> heights;
  for (const Case& c : cases) {
    std::optional<MeshData> metal = app::BuildNamedMesh(c.name);
    ASSERT_TRUE(metal.has_value()) << c.name;
    const Box3 b = BoundsOf(*metal);
    // The furthest z of the metal must match the muzzle within 0.005: for the hunter, 0.665 to
    // 0.675 passes.
    EXPECT_NEAR(b.hi.z, c.muzzleZ, 0.005f) << c.name;
    vertexCounts.insert(metal->vertices.size());
    // Heights are cut to whole thousandths, so 0.2104 and 0.2109 both count as 210.
    heights.insert(static_cast<int>((b.hi.y - b.lo.y) * 1000.0f));
  }
  EXPECT_EQ(vertexCounts.size(), 3u);
  EXPECT_EQ(heights.size(), 3u);
}

TEST(RifleMeshes, StocksDifferBetweenRiflesAndPatternsOnlyChangeTheTones) {
  std::set<size_t> stockCounts;
  for (const char* rifle : {"rifle_hunter_stock", "rifle_marksman_stock", "rifle_tactical_stock"}) {
    const MeshData plain = *app::BuildNamedMesh(rifle);
    stockCounts.insert(plain.vertices.size());
    std::set<std::string> toneSets;
    for (const char* pattern : {"plain", "camo", "tiger", "digital"}) {
      const std::string name = std::string(rifle) + ":" + pattern;
      std::optional<MeshData> skin = app::BuildNamedMesh(name);
      ASSERT_TRUE(skin.has_value()) << name;
      // This has to stop the test on a mismatch, because the loop below reads both vertex arrays
      // with one index.
      ASSERT_EQ(skin->vertices.size(), plain.vertices.size()) << name;
      for (size_t i = 0; i < plain.vertices.size(); ++i)
        ASSERT_EQ(skin->vertices[i].position, plain.vertices[i].position) << name;
      std::string tones;
      // Only red is compared, in steps of 0.05: 0.52 gives 10 and 0.58 gives 11. The digits are
      // joined in vertex order, so the string changes when a tone moves to another vertex.
      for (const app::MeshVertex& v : skin->vertices) tones += std::to_string(static_cast<int>(v.color.r * 20.0f));
      toneSets.insert(tones);
    }
    EXPECT_EQ(toneSets.size(), 4u) << rifle << ": two patterns paint alike";
  }
  EXPECT_EQ(stockCounts.size(), 3u);
}

TEST(RifleMeshes, UnknownRiflesAndPatternsGiveNothing) {
  // In order: no model, unknown model, a pattern on the metal part, an empty pattern, an unknown
  // pattern, and a missing underscore.
  for (const char* name : {"rifle_", "rifle_shotgun", "rifle_hunter:camo", "rifle_hunter_stock:", "rifle_hunter_stock:zebra",
                           "rifle_hunterstock"})
    EXPECT_FALSE(app::BuildNamedMesh(name).has_value()) << name;
}

}  // namespace
