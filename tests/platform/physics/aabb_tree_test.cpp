// The broad-phase tree: whatever its shape after walks, jumps, removals, tidying and rebuilds, a query
// finds exactly the leaves whose fat boxes it touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/aabb_tree.h"

namespace {

using namespace platform;

// Checks a tree of moving boxes against a plain list of the same boxes. Each Leaf mirrors one
// entry: its index is the user value that queries report, and its proxy is the tree's handle, or
// -1 while it is out of the tree. The first test changes both sides together at random and
// compares query results with a pass over the list. The second uses a fixed grid and reads the
// tree's counters to see when a moved leaf is re-inserted. The tree stores fat boxes, larger than
// the exact ones, so expectations are built from those.
struct Leaf {
  int proxy = -1;
  Vec3 at;
  Vec3 half;
  Vec3 velocity;
};

// The exact box, from centre and half extents; the tree's own box must contain it.
Bounds BoxOf(const Leaf& l) { return Bounds{l.at - l.half, l.at + l.half}; }

// The order of hits depends on the tree's shape, so they are sorted before comparing. Duplicates
// are kept, so a leaf reported twice fails the comparison.
std::vector<int32_t> Sorted(std::vector<int32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Every query of the tree against a pass over all live leaves' fat boxes.
void ExpectSameAsBruteForce(const AabbTree& tree, const std::vector<Leaf>& leaves, Random& rng, int round) {
  for (int q = 0; q < 20; ++q) {
    const Vec3 c{rng.Range(-60.0f, 60.0f), rng.Range(-5.0f, 5.0f), rng.Range(-60.0f, 60.0f)};
    const Vec3 h{rng.Range(0.5f, 12.0f), rng.Range(0.5f, 6.0f), rng.Range(0.5f, 12.0f)};
    const Bounds box{c - h, c + h};
    std::vector<int32_t> found, expected;
    // Returning true lets the query go on, so that all hits are collected and not just the first.
    tree.Query(box, [&](int32_t user) {
      found.push_back(user);
      return true;
    });
    for (size_t i = 0; i < leaves.size(); ++i)
      if (leaves[i].proxy >= 0 && tree.FatBoundsOf(leaves[i].proxy).Intersects(box))
        expected.push_back(static_cast<int32_t>(i));
    ASSERT_EQ(Sorted(found), expected) << "box query " << q << " of round " << round;

    const Vec3 o{rng.Range(-70.0f, 70.0f), rng.Range(-3.0f, 3.0f), rng.Range(-70.0f, 70.0f)};
    const Vec3 d = Vec3{rng.Range(-1.0f, 1.0f), rng.Range(-0.1f, 0.1f), rng.Range(-1.0f, 1.0f)}.Normalized();
    const float maxT = rng.Range(10.0f, 150.0f);
    const Vec3 inv{1.0f / d.x, 1.0f / d.y, 1.0f / d.z};
    found.clear();
    expected.clear();
    // Handing the limit back unchanged keeps the ray at full length. A shorter one would cut off
    // leaves farther along that the plain pass still expects.
    tree.Raycast(o, d, maxT, [&](int32_t user, float limit) {
      found.push_back(user);
      return limit;
    });
    for (size_t i = 0; i < leaves.size(); ++i) {
      float t = 0.0f;
      if (leaves[i].proxy >= 0 && tree.FatBoundsOf(leaves[i].proxy).IntersectRay(o, inv, maxT, t))
        expected.push_back(static_cast<int32_t>(i));
    }
    ASSERT_EQ(Sorted(found), expected) << "ray " << q << " of round " << round;
  }
}

TEST(AabbTree, FindsWhatABruteForcePassFindsThroughWalksJumpsRemovalsTidyingAndRebuilds) {
  // A fixed seed drives both the motion and the queries, so a failing round can be repeated.
  Random rng(11);
  AabbTree tree;
  std::vector<Leaf> leaves(400);
  auto place = [&](Leaf& l) {
    l.at = {rng.Range(-50.0f, 50.0f), rng.Range(-2.0f, 2.0f), rng.Range(-50.0f, 50.0f)};
    l.half = {rng.Range(0.1f, 2.0f), rng.Range(0.1f, 1.5f), rng.Range(0.1f, 2.0f)};
    l.velocity = {rng.Range(-0.08f, 0.08f), rng.Range(-0.01f, 0.01f), rng.Range(-0.08f, 0.08f)};
  };
  for (size_t i = 0; i < leaves.size(); ++i) {
    place(leaves[i]);
    leaves[i].proxy = tree.Insert(BoxOf(leaves[i]), static_cast<int32_t>(i));
  }
  tree.Rebuild();
  // Round -1 marks the check made before any movement.
  ExpectSameAsBruteForce(tree, leaves, rng, -1);
  for (int round = 0; round < 300; ++round) {
    for (size_t i = 0; i < leaves.size(); ++i) {
      Leaf& l = leaves[i];
      // One roll decides the leaf's fate. In the tree, 0 and 1 remove it, 2 and 3 make it jump,
      // and from 4 up it walks, turning first if below 30. Out of the tree, a roll below 20 brings
      // it back.
      const int roll = rng.Range(0, 1000);
      if (l.proxy < 0) {
        if (roll < 20) {  // back in the world somewhere
          place(l);
          // The handle is taken anew, since the one from before the removal is no longer valid.
          l.proxy = tree.Insert(BoxOf(l), static_cast<int32_t>(i));
        }
      } else if (roll < 2) {
        tree.Remove(l.proxy);
        l.proxy = -1;
      } else if (roll < 4) {  // a jump across the field
        l.at = {rng.Range(-50.0f, 50.0f), l.at.y, rng.Range(-50.0f, 50.0f)};
        tree.Move(l.proxy, BoxOf(l));
      } else {  // a walk, now and then turning
        // A quarter turn about the vertical axis that keeps the speed: (0.08, y, 0) becomes (0, y,
        // 0.08).
        if (roll < 30) l.velocity = {-l.velocity.z, l.velocity.y, l.velocity.x};
        l.at += l.velocity;
        // Unlike the jump, a walk also passes its displacement for this step.
        tree.Move(l.proxy, BoxOf(l), l.velocity);
      }
    }
    // Every seventh round passes 0 in place of 8, so both kinds of call are mixed in with the
    // moves.
    tree.Optimize(round % 7 == 0 ? 0 : 8);
    if (round == 150) tree.Rebuild();
    // Checked every round, because queries depend on it: a leaf that sticks out of its fat box
    // could be missed where it sticks out.
    for (const Leaf& l : leaves) {
      if (l.proxy >= 0) {
        ASSERT_TRUE(tree.FatBoundsOf(l.proxy).Contains(BoxOf(l))) << "round " << round;
      }
    }
    // The full comparison visits every leaf for each of 40 queries, so it runs only every 25th
    // round and after the last.
    if (round % 25 == 0 || round == 299) ExpectSameAsBruteForce(tree, leaves, rng, round);
  }
  int live = 0;
  for (const Leaf& l : leaves) live += l.proxy >= 0 ? 1 : 0;
  EXPECT_EQ(tree.LeafCount(), live);
}

TEST(AabbTree, AWalkingLeafKeepsItsPlaceUntilTidiedAndAJumpingOneIsReinsertedAtOnce) {
  AabbTree tree;
  std::vector<int> proxies;
  for (int i = 0; i < 64; ++i) {
    // An 8 by 8 grid of unit boxes 4 apart: leaf 9 is centred at (4, 0, 4), leaf 10 at (8, 0, 4)
    // and leaf 20 at (16, 0, 8).
    const Vec3 at{static_cast<float>(i % 8) * 4.0f, 0.0f, static_cast<float>(i / 8) * 4.0f};
    proxies.push_back(tree.Insert(Bounds{at - Vec3{0.5f, 0.5f, 0.5f}, at + Vec3{0.5f, 0.5f, 0.5f}}, i));
  }
  // Sets the insert count back to zero, so that later counts show only what Move re-inserts.
  tree.Rebuild();
  ASSERT_EQ(tree.InsertsSinceRebuild(), 0);
  // A step just past the margin: a new fat box in place, nothing re-inserted yet.
  EXPECT_TRUE(tree.Move(proxies[9], Bounds{Vec3{3.8f, -0.5f, 3.5f}, Vec3{4.8f, 0.5f, 4.5f}}, Vec3{0.3f, 0, 0}));
  // Leaf 9 shifted by 0.3, from 3.5 to 3.8. Its place in the tree is now out of date, which is
  // what the stale count tracks.
  EXPECT_EQ(tree.StaleCount(), 1);
  EXPECT_EQ(tree.InsertsSinceRebuild(), 0);
  // Another 0.1 fits in the fat box just made, so false means that nothing in the tree changed.
  EXPECT_FALSE(tree.Move(proxies[9], Bounds{Vec3{3.9f, -0.5f, 3.5f}, Vec3{4.9f, 0.5f, 4.5f}}));  // still inside
  // A removed stale leaf is forgotten by the tidying.
  EXPECT_TRUE(tree.Move(proxies[10], Bounds{Vec3{7.8f, -0.5f, 3.5f}, Vec3{8.8f, 0.5f, 4.5f}}));
  EXPECT_EQ(tree.StaleCount(), 2);
  tree.Remove(proxies[10]);
  EXPECT_EQ(tree.StaleCount(), 1);
  // Up to 8 leaves may be tidied, but only leaf 9 is left, so the call returns 1.
  EXPECT_EQ(tree.Optimize(8), 1);
  EXPECT_EQ(tree.StaleCount(), 0);
  // A jump far from its box: re-inserted now, nothing left to tidy.
  EXPECT_TRUE(tree.Move(proxies[20], Bounds{Vec3{100, 0, 100}, Vec3{101, 1, 101}}));
  EXPECT_EQ(tree.InsertsSinceRebuild(), 1);
  EXPECT_EQ(tree.StaleCount(), 0);
  // Counts the hits, since the check inside the callback would also pass if it were never called.
  int seen = 0;
  tree.Query(Bounds{Vec3{99, 0, 99}, Vec3{102, 2, 102}}, [&](int32_t user) {
    EXPECT_EQ(user, 20);
    ++seen;
    return true;
  });
  EXPECT_EQ(seen, 1);
}

}  // namespace
