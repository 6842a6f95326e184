#pragma once
// AabbTree: the broad phase of queries (rays, overlaps, the character controller). A dynamic
// bounding-volume tree of "fat" boxes (each leaf's box is its collider's bounds grown by a margin and
// stretched ahead along its motion), so a collider that moves a little keeps its leaf. Insertion picks
// the sibling by surface-area cost and the tree is kept balanced by rotations, after the dynamic tree of
// Box2D.
//
// A leaf that leaves its fat box gets a new one in place: its ancestors only grow to take it in (a few
// box comparisons, no change of shape), and the leaf goes on a queue of stale leaves. Optimize re-inserts
// a bounded number of them per call, oldest first, which tightens the boxes again, so a herd walking in
// step costs a little every step instead of a burst of re-insertions and a rebuild now and then. A leaf
// that jumps clear of its old box is re-inserted at once.
//
// What a query reports does not depend on the tree's shape: Query visits every leaf whose fat box
// touches the box and Raycast every leaf whose fat box the ray meets within its limit (the callers put
// the results in a fixed order). Queries visit only such leaves. Single-threaded; nothing here knows what
// a collider is.
#include <cstdint>
#include <vector>

#include "platform/physics/bounds.h"

namespace platform {

class AabbTree {
 public:
  static constexpr float kMargin = 0.1f;  // world units added on every side of a leaf's box

  // Adds a leaf for `bounds` carrying `user`; returns its proxy id.
  int Insert(const Bounds& bounds, int32_t user);
  void Remove(int proxy);
  // Updates a leaf to new bounds; nothing happens while they stay inside its fat box. Otherwise the leaf
  // gets a new fat box, stretched ahead by `displacement` (the expected motion per step): in place when
  // it overlaps the old one (the leaf turns stale), by re-insertion when it does not. True when the fat
  // box changed.
  bool Move(int proxy, const Bounds& bounds, const Vec3& displacement = {});
  // Re-inserts up to `budget` stale leaves, oldest first. Returns how many it re-inserted.
  int Optimize(int budget);
  [[nodiscard]] int StaleCount() const noexcept { return staleCount_; }
  // Rebuilds the inner nodes top-down (splitting at the median of the longest axis), which gives a
  // better tree than one grown leaf by leaf; proxy ids stay valid. Worth it after many insertions.
  void Rebuild();
  // Leaves inserted (new, or re-inserted after a jump) since the last rebuild (the world rebuilds when
  // these pile up).
  [[nodiscard]] int InsertsSinceRebuild() const noexcept { return insertsSinceRebuild_; }
  // Counts every change of what a query can report: a leaf added or removed, a leaf's fat box changed.
  // While it stays the same, every query gives the same answer (rebuilds and tidying do not count).
  [[nodiscard]] uint64_t LeafChanges() const noexcept { return leafChanges_; }
  [[nodiscard]] int32_t UserOf(int proxy) const noexcept { return nodes_[static_cast<size_t>(proxy)].user; }
  [[nodiscard]] const Bounds& FatBoundsOf(int proxy) const noexcept { return nodes_[static_cast<size_t>(proxy)].box; }
  [[nodiscard]] int Height() const noexcept { return root_ < 0 ? 0 : nodes_[static_cast<size_t>(root_)].height; }
  [[nodiscard]] int LeafCount() const noexcept { return leaves_; }

  // Calls fn(user) for every leaf whose fat box intersects `box`; fn returns false to stop.
  template <class Fn>
  void Query(const Bounds& box, Fn&& fn) const;
  // Walks the leaves along origin + t·dir, t in [0, maxT], nearest boxes first. fn(user, maxT) returns the
  // new limit: the hit distance to keep only nearer leaves, the same maxT to go on, or a negative value to
  // stop. dir need not be unit length; t is measured in its units.
  template <class Fn>
  void Raycast(const Vec3& origin, const Vec3& dir, float maxT, Fn&& fn) const;

 private:
  struct Node {
    Bounds box;
    int parent = -1;
    int child1 = -1, child2 = -1;
    int height = 0;  // 0 for leaves, -1 for free nodes
    int32_t user = -1;
    bool stale = false;  // a leaf waiting in staleQueue_ for re-insertion
    [[nodiscard]] bool IsLeaf() const noexcept { return child1 < 0; }
  };
  int Allocate();
  void Free(int node);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int Balance(int a);
  int BuildRange(int* leaves, int count);

  std::vector<Node> nodes_;
  int freeList_ = -1;
  int root_ = -1;
  int leaves_ = 0;
  int insertsSinceRebuild_ = 0;
  uint64_t leafChanges_ = 0;
  // Stale leaves, oldest first from staleHead_; an entry whose node is no longer stale is skipped.
  std::vector<int> staleQueue_;
  size_t staleHead_ = 0;
  int staleCount_ = 0;
  std::vector<int> buildLeaves_;           // Rebuild's scratch, kept between rebuilds
  struct RayItem {
    int node;
    float t;
  };
  mutable std::vector<int> stack_;         // traversal scratch (queries never nest)
  mutable std::vector<RayItem> rayStack_;
};

template <class Fn>
void AabbTree::Query(const Bounds& box, Fn&& fn) const {
  if (root_ < 0 || !nodes_[static_cast<size_t>(root_)].box.Intersects(box)) return;
  // Only nodes whose boxes touch the query are pushed (children are tested before they go on the
  // stack). A local stack keeps the walk in registers; a deeper tree spills into stack_.
  constexpr int kLocal = 128;
  int local[kLocal];
  int top = 0;
  stack_.clear();
  local[top++] = root_;
  while (top > 0 || !stack_.empty()) {
    int id;
    if (!stack_.empty()) {
      id = stack_.back();
      stack_.pop_back();
    } else {
      id = local[--top];
    }
    const Node& n = nodes_[static_cast<size_t>(id)];
    if (n.IsLeaf()) {
      if (!fn(n.user)) return;
      continue;
    }
    for (int c : {n.child1, n.child2}) {
      if (!nodes_[static_cast<size_t>(c)].box.Intersects(box)) continue;
      if (top < kLocal) local[top++] = c;
      else stack_.push_back(c);
    }
  }
}

template <class Fn>
void AabbTree::Raycast(const Vec3& origin, const Vec3& dir, float maxT, Fn&& fn) const {
  if (root_ < 0) return;
  const Vec3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
  float tEnter = 0.0f;
  if (!nodes_[static_cast<size_t>(root_)].box.IntersectRay(origin, inv, maxT, tEnter)) return;
  // The stack holds (node, entry distance); the nearer child is visited first so that a hit found early
  // shortens the ray for the rest of the walk.
  std::vector<RayItem>& stack = rayStack_;
  stack.clear();
  stack.push_back({root_, tEnter});
  while (!stack.empty()) {
    RayItem it = stack.back();
    stack.pop_back();
    if (it.t > maxT) continue;
    const Node& n = nodes_[static_cast<size_t>(it.node)];
    if (n.IsLeaf()) {
      float next = fn(n.user, maxT);
      if (next < 0.0f) return;
      maxT = next;
      continue;
    }
    float t1 = 0.0f, t2 = 0.0f;
    bool h1 = nodes_[static_cast<size_t>(n.child1)].box.IntersectRay(origin, inv, maxT, t1);
    bool h2 = nodes_[static_cast<size_t>(n.child2)].box.IntersectRay(origin, inv, maxT, t2);
    if (h1 && h2) {
      // Push the farther first so the nearer pops next.
      if (t1 <= t2) {
        stack.push_back({n.child2, t2});
        stack.push_back({n.child1, t1});
      } else {
        stack.push_back({n.child1, t1});
        stack.push_back({n.child2, t2});
      }
    } else if (h1) {
      stack.push_back({n.child1, t1});
    } else if (h2) {
      stack.push_back({n.child2, t2});
    }
  }
}

}  // namespace platform
